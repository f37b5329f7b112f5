#include "platform/UrlGate.h"

#include <cctype>

namespace {
// The scheme of `url` in lower case, or "" when it has none.
std::string SchemeOf(const std::string& url) {
  const auto colon = url.find(':');
  if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0]))) return {};
  std::string scheme;
  for (std::size_t i = 0; i < colon; ++i) {
    const unsigned char c = static_cast<unsigned char>(url[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return {};
    scheme += static_cast<char>(std::tolower(c));
  }
  return scheme;
}
}  // namespace

bool UrlGate::IsOpenable(const std::string& url) {
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;
  const std::string scheme = SchemeOf(url);
  if (scheme != "http" && scheme != "https" && scheme != "market") return false;
  // "<scheme>://" and then at least one character that is not another slash.
  const std::size_t rest = scheme.size() + 3;
  return url.compare(scheme.size(), 3, "://") == 0 && url.size() > rest && url[rest] != '/';
}
