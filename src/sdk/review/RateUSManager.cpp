/*
 * The bottom button's caption doubles as the panel's state: OnEnable resets it to "Not Now", a
 * star click makes it "Submit", and closing compares it with kSubmitLabel to decide whether a
 * rating counts. Changing the caption elsewhere would therefore change what closing records.
 */
#include "sdk/review/RateUSManager.h"

#include <string>

#include "platform/Button.h"
#include "platform/Object.h"
#include "platform/Text.h"
#include "platform/Trace.h"
#include "sdk/hub/Zentrova.h"

void RateUSManager::OnEnable() {
  for (Object* star : filledStars)
    if (star) star->SetActive(false);
  if (NotNowBtn) Subscribe(NotNowBtn->OnClick(), &RateUSManager::closeButtonPressed);
  if (NotNowButtonTxt) NotNowButtonTxt->SetText(kNotNowLabel);
  Trace::Write("screen", {{"name", "RateUs"}});
}

void RateUSManager::onRateClicked(std::int32_t index) {
  mIndex = index;
  // Index 3 lights slots 0, 1 and 2; a lower choice made later clears the stars above it.
  for (std::size_t i = 0; i < filledStars.size(); ++i)
    if (filledStars[i]) filledStars[i]->SetActive(static_cast<std::int32_t>(i) < index);
  if (NotNowButtonTxt) NotNowButtonTxt->SetText(kSubmitLabel);
}

void RateUSManager::closeButtonPressed() {
  bool submitted = NotNowButtonTxt && NotNowButtonTxt->GetText() == kSubmitLabel;
  if (GetObject()) GetObject()->SetActive(false);
  if (parentObj) parentObj->SetActive(false);
  if (!submitted) return;
  Zentrova* hub = Zentrova::Instance();
  if (!hub) return;
  hub->logEvent("UserRatedInGame");
  hub->setUserReviewValue(1);
  if (mIndex >= 4) {
    hub->openReviewDialogByGoogle();
    hub->logEvent("GoodRatingGiven");
  } else {
    hub->logEvent("BadRatingGiven");
  }
}
