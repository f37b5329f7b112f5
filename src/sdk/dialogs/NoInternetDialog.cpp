/*
 * Shows a blocking dialog while the network is missing and lets the player retry or leave. Prefab
 * builds the panels and binds their buttons to retry() and quite(); OnEnable picks the panel on
 * each activation, so the dialog object itself must be deactivated and activated again for a fresh
 * choice.
 */
#include "sdk/dialogs/NoInternetDialog.h"

#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Object.h"
#include "platform/Trace.h"
#include "platform/UiPaths.h"
#include "sdk/dialogs/DialogLayout.h"
#include "sdk/hub/Zentrova.h"

Object* NoInternetDialog::PanelForOrientation() const {
  return Application::Current().Orientation() == ScreenOrientation::LandscapeLeft ? landscape : portrait;
}

void NoInternetDialog::OnEnable() {
  Trace::Write("screen", {{"name", "NoInternet"}});
  if (Object* panel = PanelForOrientation()) panel->SetActive(true);
}

// The event is logged before Quit, while the app is still running. Without a hub the app quits all
// the same.
void NoInternetDialog::quite() {
  if (Zentrova* hub = Zentrova::Instance()) hub->logEvent("AppQuitNoInternet");
  Application::Current().Quit();
}

void NoInternetDialog::retry() {
  if (Application::Current().InternetReachability() != NetworkReachability::NotReachable) {
    // The dialog goes too, so the gate's next refusal shows it again.
    if (Object* panel = PanelForOrientation()) panel->SetActive(false);
    GetObject()->SetActive(false);
    return;
  }
  // Still offline: the dialog stays open and the attempt is only reported, so the player can press
  // again.
  if (Zentrova* hub = Zentrova::Instance()) {
    hub->logEvent("RetryInternetCheck");
    hub->log("There is No Network Connection.");
  }
}

Template NoInternetDialog::Prefab() {
  return [](Object* parent) {
    Object* root = DialogLayout::Layer(UiPaths::NoInternetDialog::kScreen, parent);
    auto* dialog = root->AddComponent<NoInternetDialog>();
    // The button positions are passed in because the layouts differ. Landscape sets them side by
    // side: centres at -210 and 210 with a width of 360 leave a gap of 60. Portrait stacks them:
    // centres at -200 and -360 with a height of 120 leave a gap of 40.
    auto panel = [&](const char* name, Vec2 box, Vec2 retryAt, Vec2 quitAt) {
      Object* p = DialogLayout::Panel(root, name, box);
      Object* content = p->Find("Box");
      DialogLayout::Label(content, "Title", "No Internet Connection", {0, box.y / 2 - 110}, {box.x - 80, 90}, 56);
      DialogLayout::Label(content, "Message", "Please check your connection and try again.", {0, box.y / 2 - 240},
                          {box.x - 80, 120}, 36);
      DialogLayout::CaptionedButton(content, UiPaths::NoInternetDialog::kRetry, "Retry", retryAt, {360, 120})
          ->AddListener([dialog] { dialog->retry(); });
      DialogLayout::CaptionedButton(content, UiPaths::NoInternetDialog::kQuit, "Quit", quitAt, {360, 120})
          ->AddListener([dialog] { dialog->quite(); });
      return p;
    };
    dialog->landscape = panel("Landscape", {1100, 620}, {-210, -180}, {210, -180});
    dialog->portrait = panel("Portrait", {800, 1000}, {0, -200}, {0, -360});
    root->SetActive(false);
    return root;
  };
}
