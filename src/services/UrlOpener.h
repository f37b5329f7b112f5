#pragma once
// UrlOpener: hands an address to the desktop's opener (xdg-open) for the window run; the
// application stand-in calls it when its script asks for real opening. Only http, https and
// the store's "market" addresses go out, and the opener is started directly (fork and exec, no
// shell), in a grandchild that is not waited for, so the game never blocks on a browser.
#include <string>

class UrlOpener {
public:
  // Whether `url` has a scheme we hand to the opener.
  static bool IsAllowed(const std::string& url);
  // Starts the opener for `url`. Refused addresses and failures to start log an error and
  // return false.
  static bool Open(const std::string& url);
};
