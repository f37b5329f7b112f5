#include "content/AdOverlay.h"

#include <cmath>
#include <string>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Color.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/RunContext.h"
#include "platform/Text.h"
#include "platform/UiPaths.h"
#include "services/AdMobStandIn.h"
#include "services/MaxStandIn.h"

namespace {
Text* Label(Object* parent, const char* name, Vec2 position, Vec2 size, int fontSize, Color color) {
  Object* object = Object::Create(name, parent);
  auto* rect = object->AddComponent<RectTransform>();
  rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
  rect->anchoredPosition = position;
  rect->sizeDelta = size;
  auto* text = object->AddComponent<Text>();
  text->SetFontSize(fontSize);
  text->SetColor(color);
  return text;
}

std::string Title(const AdOnScreen& ad) {
  return std::string(ad.network == "max" ? "MAX" : "AdMob") + " " + AdKindName(ad.kind);
}
}  // namespace

AdOverlay* AdOverlay::Create(AdMobStandIn& admob, MaxStandIn& max) {
  Object* root = Object::Create(UiPaths::AdOverlay::kScreen);
  Object::DontDestroyOnLoad(root);
  auto* overlay = root->AddComponent<AdOverlay>();
  overlay->admob_ = &admob;
  overlay->max_ = &max;
  overlay->context_ = &RunContext::Current();
  overlay->context_->adOverlay = overlay;
  overlay->Build();
  return overlay;
}

AdOverlay::~AdOverlay() {
  if (context_ && context_->adOverlay == this) context_->adOverlay = nullptr;
}

void AdOverlay::Build() {
  // The canvas is switched off, not the object, so Update keeps watching the networks.
  Object* root = GetObject();
  canvas_ = root->AddComponent<Canvas>();
  canvas_->sortingOrder = kSortingOrder;
  canvas_->SetEnabled(false);

  // Opaque and catching presses: nothing of the game is seen or pressed behind a full-screen ad.
  Object* backdrop = Object::Create("Backdrop", root);
  backdrop->AddComponent<RectTransform>()->Stretch();
  backdrop->AddComponent<Image>()->color = Color{0.08f, 0.09f, 0.14f, 1};

  title_ = Label(root, "Title", {0, 220}, {1600, 120}, 84, Color::White());
  placement_ = Label(root, "Placement", {0, 90}, {1600, 80}, 52, Color{0.8f, 0.85f, 0.95f, 1});
  countdown_ = Label(root, "Countdown", {0, -40}, {600, 120}, 96, Color{0.95f, 0.75f, 0.2f, 1});
  Text* note = Label(root, UiPaths::AdOverlay::kRewardNote, {0, -150}, {1600, 70}, 40, Color{0.8f, 0.85f, 0.95f, 1});
  note->SetText("Watch to the end to earn the reward");
  rewardNote_ = note->GetObject();

  Object* close = Object::Create(UiPaths::AdOverlay::kClose, root);
  auto* rect = close->AddComponent<RectTransform>();
  rect->anchorMin = rect->anchorMax = {1, 1};
  rect->anchoredPosition = {-170, -80};
  rect->sizeDelta = {260, 100};
  close->AddComponent<Image>()->color = Color{0.85f, 0.25f, 0.25f, 1};
  close_ = close->AddComponent<Button>();
  close_->AddListener([this] { Close(); });
  Text* caption = Label(close, "Caption", {0, 0}, {260, 100}, 44, Color::White());
  caption->SetText("Close");

}

std::vector<AdOnScreen> AdOverlay::OnScreen() const {
  std::vector<AdOnScreen> ads = admob_->OnScreen();
  std::vector<AdOnScreen> more = max_->OnScreen();
  ads.insert(ads.end(), more.begin(), more.end());
  return ads;
}

// Without building the list: the banners before each network's full-screen ad never are one.
bool AdOverlay::FullScreenAd(AdOnScreen& ad) const {
  return (admob_->FullScreenOnScreen(ad) && ad.FullScreen()) || (max_->FullScreenOnScreen(ad) && ad.FullScreen());
}

void AdOverlay::Update() { Refresh(); }

void AdOverlay::Refresh() {
  if (!FullScreenAd(now_)) {
    shown_.reset();
    secondsLeft_ = 0;
    if (canvas_->Enabled()) canvas_->SetEnabled(false);
    return;
  }
  const AdOnScreen& now = now_;
  const bool same = shown_ && shown_->network == now.network && shown_->kind == now.kind &&
                    shown_->placement == now.placement;
  shown_ = now;
  if (!same) {
    title_->SetText(Title(now));
    placement_->SetText(now.placement.empty() ? "" : "Placement: " + now.placement);
    rewardNote_->SetActive(now.Rewarded());
    canvas_->SetEnabled(true);
  }
  const int seconds = now.secondsLeft > 0 ? static_cast<int>(std::ceil(now.secondsLeft)) : 0;
  if (seconds != secondsLeft_ || !same) countdown_->SetText(std::to_string(seconds));
  secondsLeft_ = seconds;
  close_->SetInteractable(now.closable);
}

void AdOverlay::Close() {
  if (!shown_) return;
  // The viewer closes what the overlay shows: early while its countdown showed seconds left.
  const bool early = secondsLeft_ > 0;
  const bool max = shown_->network == "max";
  shown_.reset();
  canvas_->SetEnabled(false);
  // The networks call the game back from inside these; the overlay is done with the ad first.
  if (max)
    early ? max_->CloseEarly() : max_->WatchToEnd();
  else
    early ? admob_->CloseEarly() : admob_->WatchToEnd();
}
