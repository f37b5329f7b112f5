#include "sdk/EmptyStarModel.h"

#include "platform/Button.h"
#include "platform/Object.h"
#include "sdk/RateUSManager.h"

void EmptyStarModel::OnEnable() {
  if (Button* button = GetComponent<Button>()) button->AddListener([this] { onRateClicked(); });
}

void EmptyStarModel::OnDisable() {
  if (Button* button = GetComponent<Button>()) button->RemoveAllListeners();
}

void EmptyStarModel::onRateClicked() {
  if (manager) manager->onRateClicked(currentIndex);
}
