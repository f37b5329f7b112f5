/*
 * Forwards a click on this object's button, with the star's rating, to the panel's manager; with
 * no button or manager nothing happens.
 */
#include "sdk/review/EmptyStarModel.h"

#include "platform/Button.h"
#include "platform/Object.h"
#include "sdk/review/RateUSManager.h"

void EmptyStarModel::OnEnable() {
  if (Button* button = GetComponent<Button>()) Subscribe(button->OnClick(), &EmptyStarModel::onRateClicked);
}

void EmptyStarModel::onRateClicked() {
  if (manager) manager->onRateClicked(currentIndex);
}
