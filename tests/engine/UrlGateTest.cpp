#include <gtest/gtest.h>

#include "platform/UrlGate.h"

// The cross-promotion button and the desktop opener ask the same gate, so an address one
// refuses the other never sees.
TEST(UrlGate, OnlyWebAndStoreAddressesAreOpenable) {
  struct Case {
    const char* url;
    bool openable;
  };
  const Case cases[] = {
      {"https://play.example/x", true},    {"HTTP://play.example/x", true},   {"market://details?id=a", true},
      {"file:///etc/passwd", false},       {"javascript:alert(1)", false},    {"-n", false},
      {"--help=https://x", false},         {"https://x/\ny", false},          {"", false},
      {"ssh://host", false},               {":https//x", false},              {"https:--help", false},
      {"a b", false},                      {"https://a b", false},            {"https://", false},
      {"https:///etc/passwd", false},      {"market:details", false},         {"https://x\x1b[2J", false},
      {"https://x\x7f", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(UrlGate::IsOpenable(c.url), c.openable);
  }
}
