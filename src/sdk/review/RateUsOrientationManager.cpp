/*
 * Builds the rating dialog as a template and, on each activation, turns on the panel that fits the
 * screen. Prefab makes one inactive root with two panels from the same lambda, each with its own
 * RateUSManager, star buttons and bottom button. A star click runs from EmptyStarModel to the
 * manager of its own panel, so the two panels share no rating.
 */
#include "sdk/review/RateUsOrientationManager.h"

#include <string>

#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/IconSprite.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/UiPaths.h"
#include "sdk/dialogs/DialogLayout.h"
#include "sdk/review/EmptyStarModel.h"
#include "sdk/review/RateUSManager.h"

void RateUsOrientationManager::OnEnable() {
  ScreenOrientation orientation = Application::Current().Orientation();
  bool portrait = orientation == ScreenOrientation::Portrait || orientation == ScreenOrientation::PortraitUpsideDown;
  if (Object* dialog = portrait ? PortraitDialog : LandscapeDialog) dialog->SetActive(true);
}

Template RateUsOrientationManager::Prefab() {
  return [](Object* parent) {
    Object* root = DialogLayout::Layer(UiPaths::RateUsDialog::kScreen, parent);
    auto* manager = root->AddComponent<RateUsOrientationManager>();
    auto panel = [&](const char* name, Vec2 box, float starSize) {
      Object* p = DialogLayout::Panel(root, name, box);
      Object* content = p->Find("Box");
      auto* rate = p->AddComponent<RateUSManager>();
      // Closing either panel thus also deactivates the root, and the next activation runs OnEnable
      // again and picks the panel for the orientation of that moment.
      rate->parentObj = root;
      DialogLayout::Label(content, "Title", "Enjoying the game?", {0, box.y / 2 - 100}, {box.x - 80, 90}, 56);
      for (int i = 1; i <= UiPaths::RateUsDialog::kStarCount; ++i) {
        // Star 3 sits in the centre. With starSize 130 the step is 150, so star 1 lands at x =
        // -300 and star 5 at 300.
        float x = (static_cast<float>(i) - 3) * (starSize + 20);
        Button* star = DialogLayout::CaptionedButton(content, UiPaths::RateUsDialog::StarName(i), "", {x, 40},
                                                     {starSize, starSize});
        auto* outline = star->GetComponent<Image>();
        outline->sprite = IconSprite::StarOutline;
        outline->color = Color{0.95f, 0.7f, 0.1f, 1};
        auto* model = star->GetObject()->AddComponent<EmptyStarModel>();
        model->manager = rate;
        model->currentIndex = i;
        Object* filled = Object::Create("Filled", star->GetObject());
        filled->AddComponent<RectTransform>()->Stretch();
        auto* fill = filled->AddComponent<Image>();
        fill->sprite = IconSprite::StarFilled;
        fill->color = Color{1, 0.8f, 0.1f, 1};
        // The filled star covers the whole button, so it is kept out of hit testing and the click
        // goes to the button's own image.
        fill->raycastTarget = false;
        // Pushed in rating order: the overlay of star i lands in slot i - 1, which
        // RateUSManager::onRateClicked relies on when it fills the first `index` slots.
        rate->filledStars.push_back(filled);
      }
      Button* notNow = DialogLayout::CaptionedButton(content, UiPaths::RateUsDialog::kNotNow,
                                                     RateUSManager::kNotNowLabel, {0, -box.y / 2 + 110}, {360, 110});
      rate->NotNowBtn = notNow;
      rate->NotNowButtonTxt = notNow->GetObject()->Find("Caption")->GetComponent<Text>();
      return p;
    };
    manager->LandscapeDialog = panel("Landscape", {1100, 620}, 130);
    manager->PortraitDialog = panel("Portrait", {800, 900}, 110);
    root->SetActive(false);
    return root;
  };
}
