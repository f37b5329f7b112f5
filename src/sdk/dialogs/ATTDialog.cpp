/*
 * Builds the consent explanation layer and chooses which of its two panels to show. Prefab creates
 * both panels inactive and stores them in the component; Start activates one of them once the
 * layer runs.
 */
#include "sdk/dialogs/ATTDialog.h"

#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Object.h"
#include "platform/Trace.h"
#include "sdk/dialogs/DialogLayout.h"
#include "sdk/hub/Zentrova.h"

void ATTDialog::OnEnable() { Trace::Write("screen", {{"name", "ATT"}}); }

// The choice is made once, so a later rotation does not swap the panels. The chosen panel stays
// active when the layer closes and is there again on reopening.
void ATTDialog::Start() {
  bool upright = Application::Current().Orientation() == ScreenOrientation::Portrait;
  if (Object* panel = upright ? portrait : landscape) panel->SetActive(true);
}

void ATTDialog::OKClicked() {
  if (Zentrova* hub = Zentrova::Instance()) hub->log("Showing ATT Dialog.");
}

Template ATTDialog::Prefab() {
  return [](Object* parent) {
    Object* root = DialogLayout::Layer("ATTDialog", parent);
    auto* dialog = root->AddComponent<ATTDialog>();
    auto panel = [&](const char* name, Vec2 box) {
      Object* p = DialogLayout::Panel(root, name, box);
      Object* content = p->Find("Box");
      DialogLayout::Label(content, "Title", "Your data, your choice", {0, box.y / 2 - 100}, {box.x - 80, 90}, 52);
      DialogLayout::Label(content, "Message",
                          "Allowing tracking lets us show ads that suit you and keeps the game free.",
                          {0, 20}, {box.x - 100, 220}, 34);
      // The handler captures the dialog pointer by value because it runs long after this function
      // has returned. In the 900 high box the button sits at -450 + 110 = -340.
      DialogLayout::CaptionedButton(content, "OK", "OK", {0, -box.y / 2 + 110}, {360, 110})->AddListener([dialog] {
        dialog->OKClicked();
        dialog->GetObject()->SetActive(false);
      });
      return p;
    };
    dialog->portrait = panel("Portrait", {800, 900});
    dialog->landscape = panel("Landscape", {1100, 620});
    root->SetActive(false);
    return root;
  };
}
