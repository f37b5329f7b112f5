#include "bridge/AdsManager.h"

#include "core/Static_Events.h"
#include "platform/Canvas.h"
#include "platform/Color.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/Trace.h"
#include "platform/Tweens.h"
#include "platform/UiBuild.h"
#include "sdk/hub/Zentrova.h"
#include "sdk/ads/BannerTypes.h"

namespace {
// In front of every screen of the game and the SDK's own dialogs.
constexpr int kOverlaySortingOrder = 1000;

Zentrova* HubOrLog(const char* request, const std::string& placement) {
  Zentrova* hub = Zentrova::Instance();
  if (!hub)
    Log::Error(std::string("AdsManager: no Zentrova hub; the ") + request + " \"" + placement +
               "\" is not requested.");
  return hub;
}
}  // namespace

Template AdsManager::Prefab() {
  return [](Object* parent) {
    Object* root = Object::Create("AdsManager", parent);
    auto* bridge = root->AddComponent<AdsManager>();

    Object* screen = Object::Create("AdLoadingScreen", root);
    screen->AddComponent<Canvas>()->sortingOrder = kOverlaySortingOrder;

    Object* overlay = Object::Create("Overlay", screen);
    overlay->AddComponent<RectTransform>()->Stretch();
    // Full-screen and catching presses, so nothing behind it is pressed while the ad loads.
    overlay->AddComponent<Image>()->color = Color{0, 0, 0, 0.8f};

    // The caption and the bar stand on an opaque box in the middle, so nothing of the screen
    // behind (a name, a figure) shows through them.
    Object* box = Object::Create("Box", screen);
    UiBuild::Place(box, {0.5f, 0.5f}, {1000, 260});
    box->AddComponent<Image>()->color = Color{0.12f, 0.12f, 0.18f, 1};
    UiBuild::Label("Caption", box, {0.5f, 0.68f}, {900, 100}, kLoadingCaption, 72)->SetColor(Color::White());
    Object* track = Object::Create("Track", box);
    UiBuild::Place(track, {0.5f, 0.3f}, {900, 48});
    track->AddComponent<Image>()->color = Color{0.3f, 0.3f, 0.38f, 1};
    Object* bar = Object::Create("FillBar", box);
    UiBuild::Place(bar, {0.5f, 0.3f}, {900, 48});
    auto* fill = bar->AddComponent<Image>();
    fill->color = Color{0.95f, 0.75f, 0.2f, 1};
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->raycastTarget = false;
    fill->SetFillAmount(0);

    screen->SetActive(false);
    bridge->_AdLoadingScreen = screen;
    bridge->_FillBar = fill;
    return root;
  };
}

void AdsManager::Awake() { Object::DontDestroyOnLoad(GetObject()); }

void AdsManager::OnEnable() {
  auto& ads = Static_Events::Of(Context()).AdsEvents;
  Subscribe(ads.ShowInstertitial, &AdsManager::ShowInstertitial);
  Subscribe(ads.ShowRewardedVideo, &AdsManager::ShowRewardedVideo);
  Subscribe(ads.ShowBanner, &AdsManager::ShowBanner);
}

void AdsManager::OnDisable() {
  // The pending show is dropped with the routines; the overlay must not stay up without it.
  LoadingCor = {};
  HideAdLoading();
}

void AdsManager::ShowInstertitial(const std::string& PlaceHolder) {
  Zentrova* hub = HubOrLog("interstitial", PlaceHolder);
  if (!hub) return;
  // In this order: the connectivity test (and its no-internet dialog) only once the interval
  // has passed.
  if (!hub->canShowInterBecauseOfTimeCheck()) return;
  if (!hub->isInternetAvailable()) return;
  if (!hub->isInterestitialAvailable()) return;
  ShowAdLoading(PlaceHolder);
}

void AdsManager::ShowAdLoading(const std::string& PlaceHolder) {
  // An interstitial is on its way: the SDK's app-open ads give way to it.
  if (Zentrova* hub = Zentrova::Instance()) hub->AdLoadingScreenUp = true;
  if (_AdLoadingScreen && !_AdLoadingScreen->ActiveSelf()) {
    _AdLoadingScreen->SetActive(true);
    Trace::Write("screen", {{"name", "AdLoading"}, {"placement", PlaceHolder}});
  }
  if (_FillBar) {
    fill_.Kill();
    _FillBar->SetFillAmount(0);
    fill_ = Tweens::Fill(_FillBar, 1, static_cast<float>(kLoadingSeconds)).SetEase(Ease::Linear);
  }
  Loading(kLoadingSeconds, PlaceHolder);
}

void AdsManager::HideAdLoading() {
  if (Zentrova* hub = Zentrova::Instance()) hub->AdLoadingScreenUp = false;
  fill_.Kill();
  if (_AdLoadingScreen) _AdLoadingScreen->SetActive(false);
}

void AdsManager::Loading(double time, const std::string& PlaceHolder) {
  StopRoutine(LoadingCor);
  LoadingCor = StartRoutine(LoadingRoutine(time, PlaceHolder));
}

Routine AdsManager::LoadingRoutine(double time, std::string PlaceHolder) {
  co_await Wait(time);
  if (Zentrova* hub = HubOrLog("interstitial", PlaceHolder)) hub->ShowInterestitial_(PlaceHolder, nullptr);
  co_await Wait(kHideAfterShowSeconds);
  LoadingCor = {};
  HideAdLoading();
  // Reported whether or not the SDK managed to show the ad.
  Static_Events::Of(Context()).AnalyticsEvents.InstertialPlacement.Raise(PlaceHolder);
}

void AdsManager::ShowRewardedVideo(const std::string& PlaceHolder, const std::function<void()>& _Action) {
  // Every rewarded button of the game asks here, so this line is the player's press, apart from
  // what the SDK then does with it (no show when no video is ready).
  Trace::Write("ad_request", {{"format", "rewarded"}, {"placement", PlaceHolder}});
  if (Zentrova* hub = HubOrLog("rewarded video", PlaceHolder)) hub->showRewardedVideoAds(PlaceHolder, _Action, nullptr);
}

void AdsManager::ShowBanner() {
  Zentrova* hub = HubOrLog("banner", kBannerPlacement);
  if (!hub || hub->BannerShown) return;
  // The game allows both kinds of banner, so the remote switches (isBannerCollapseable,
  // isBannerAdaptive) decide. The hub's stored options start false and are only ever set from
  // this request: passing them back would keep both switches from ever taking effect.
  hub->ShowBanner(kBannerPlacement, AdmobAdSize::Banner(), AdmobAdPosition::Bottom, MaxBannerPosition::BottomCenter,
                  true, true);
}
