#include "services/AdOnScreen.h"

#include <utility>

AdOnScreen AdOnScreen::FullScreenAd(std::string network, AdKind kind, std::string placement, double length,
                                    double elapsed) {
  AdOnScreen ad;
  ad.network = std::move(network);
  ad.kind = kind;
  ad.placement = std::move(placement);
  ad.secondsLeft = length - elapsed;
  ad.closable = ad.Rewarded() || elapsed >= kSkipSeconds;
  return ad;
}
