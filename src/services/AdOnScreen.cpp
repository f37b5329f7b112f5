#include "services/AdOnScreen.h"

#include <utility>

AdOnScreen AdOnScreen::FullScreenAd(std::string network, AdKind kind, std::string placement, double length,
                                    double elapsed) {
  AdOnScreen ad;
  ad.SetFullScreenAd(network, kind, placement, length, elapsed);
  return ad;
}

void AdOnScreen::SetFullScreenAd(std::string_view networkName, AdKind format, std::string_view shownFor,
                                 double length, double elapsed) {
  const AdOnScreen blank;
  network.assign(networkName);
  kind = format;
  placement.assign(shownFor);
  position.clear();
  anchorX = blank.anchorX, anchorY = blank.anchorY;
  width = blank.width, height = blank.height;
  secondsLeft = length - elapsed;
  closable = Rewarded() || elapsed >= kSkipSeconds;
}
