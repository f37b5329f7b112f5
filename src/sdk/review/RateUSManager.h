#pragma once
// RateUSManager: the in-game rating panel inside the hub's RateUsDialog object. Star buttons
// (EmptyStarModel) set the rating; the bottom button reads "Not Now" until a star is chosen and
// "Submit" afterwards. Submitting records the rating for good ("userhasreviewed") and, with four
// stars or more, asks the hub for Google Play's review; "Not Now" records nothing.
#include <cstdint>
#include <vector>

#include "platform/Component.h"

class Button;
class Object;
class Text;

class RateUSManager : public Component {
public:
  static constexpr const char* kNotNowLabel = "Not Now";
  static constexpr const char* kSubmitLabel = "Submit";

  std::vector<Object*> filledStars;
  Text* NotNowButtonTxt = nullptr;
  Button* NotNowBtn = nullptr;
  Object* parentObj = nullptr;
  std::int32_t mIndex = 0;

  // Shows the first `index` filled stars and turns the bottom button into "Submit".
  void onRateClicked(std::int32_t index);
  // The bottom button: hides the dialog; with "Submit", records the rating.
  void closeButtonPressed();

protected:
  void OnEnable() override;
};
