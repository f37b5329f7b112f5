#pragma once
// UrlOpener: hands an address to the desktop's opener (xdg-open) for the window run; the
// application stand-in calls it when its script asks for real opening. Only what UrlGate lets
// through goes out, and the opener is started directly (fork and exec, no
// shell), in a grandchild that is not waited for, so the game never blocks on a browser.
#include <string>

class UrlOpener {
public:
  // Starts the opener for `url`. Refused addresses and failures to start log an error and
  // return false.
  static bool Open(const std::string& url);
};
