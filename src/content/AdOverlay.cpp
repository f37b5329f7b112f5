#include "content/AdOverlay.h"

#include <cmath>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Color.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/UiPaths.h"
#include "sdk/Zentrova.h"
#include "services/AdMobStandIn.h"
#include "services/MaxStandIn.h"

namespace {
AdOverlay* g_current = nullptr;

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

bool IsRewarded(AdKind kind) { return kind == AdKind::Rewarded || kind == AdKind::RewardedInterstitial; }

// The placement the hub was last asked to show for the format.
std::string PlacementOf(AdKind kind) {
  const Zentrova* hub = Zentrova::Instance();
  if (!hub) return "";
  switch (kind) {
    case AdKind::Interstitial: return hub->Placeholder_Inter;
    case AdKind::Rewarded: return hub->Placeholder_RV;
    case AdKind::RewardedInterstitial: return hub->Placeholder_RVInter;
    case AdKind::AppOpen: return hub->Placeholder_OpenAd;
    case AdKind::Banner:
    case AdKind::MedRect: break;
  }
  return "";
}
}  // namespace

AdOverlay* AdOverlay::Create(AdMobStandIn& admob, MaxStandIn& max) {
  Object* root = Object::Create(UiPaths::AdOverlay::kScreen);
  Object::DontDestroyOnLoad(root);
  auto* overlay = root->AddComponent<AdOverlay>();
  overlay->admob_ = &admob;
  overlay->max_ = &max;
  overlay->Build();
  g_current = overlay;
  return overlay;
}

AdOverlay* AdOverlay::Current() { return g_current; }

AdOverlay::~AdOverlay() {
  if (g_current == this) g_current = nullptr;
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

std::optional<AdOverlay::Shown> AdOverlay::Look() const {
  if (auto kind = admob_->ShowingKind()) return Shown{false, *kind, 0};
  if (auto kind = max_->ShowingKind()) return Shown{true, *kind, 0};
  return std::nullopt;
}

void AdOverlay::Update() { Refresh(); }

void AdOverlay::Refresh() {
  std::optional<Shown> now = Look();
  if (!now) {
    shown_.reset();
    secondsLeft_ = 0;
    if (canvas_->Enabled()) canvas_->SetEnabled(false);
    return;
  }
  const bool same = shown_ && shown_->max == now->max && shown_->kind == now->kind;
  if (!same) {
    now->since = Time::RealtimeSinceStartup();
    shown_ = now;
    const char* network = now->max ? "MAX" : "AdMob";
    title_->SetText(std::string(network) + " " + AdKindName(now->kind));
    const std::string placement = PlacementOf(now->kind);
    placement_->SetText(placement.empty() ? "" : "Placement: " + placement);
    rewardNote_->SetActive(IsRewarded(now->kind));
    canvas_->SetEnabled(true);
  }
  const AdsScenario::Network& script = shown_->max ? max_->script() : admob_->script();
  const double elapsed = Time::RealtimeSinceStartup() - shown_->since;
  const double left = script[shown_->kind].autoClose - elapsed;
  const int seconds = left > 0 ? static_cast<int>(std::ceil(left)) : 0;
  if (seconds != secondsLeft_ || !same) countdown_->SetText(std::to_string(seconds));
  secondsLeft_ = seconds;
  close_->SetInteractable(IsRewarded(shown_->kind) || elapsed >= kSkipSeconds);
}

void AdOverlay::Close() {
  if (!shown_) return;
  const bool early = secondsLeft_ > 0;
  const bool max = shown_->max;
  shown_.reset();
  canvas_->SetEnabled(false);
  // The networks call the game back from inside these; the overlay is done with the ad first.
  if (max)
    early ? max_->CloseEarly() : max_->WatchToEnd();
  else
    early ? admob_->CloseEarly() : admob_->WatchToEnd();
}
