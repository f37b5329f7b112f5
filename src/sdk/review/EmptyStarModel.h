#pragma once
// EmptyStarModel: one star button of the rating panel. While active it listens to its own
// button's click and passes its rating (currentIndex, also the number of filled stars it shows)
// to the panel's RateUSManager.
#include <cstdint>

#include "platform/Component.h"

class RateUSManager;

class EmptyStarModel : public Component {
public:
  RateUSManager* manager = nullptr;
  std::int32_t currentIndex = 0;

  void onRateClicked();

protected:
  void OnEnable() override;
};
