#pragma once
// UrlGate: the one rule for which addresses the game hands to the outside to open: http, https
// and the store's "market" addresses, written "<scheme>://<something>", with no control
// character or space anywhere. The cross-promotion button asks it before asking the platform,
// and the desktop opener asks it again before starting anything.
#include <string>

class UrlGate {
public:
  static bool IsOpenable(const std::string& url);
};
