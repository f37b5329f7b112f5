/*
 * Builds the button hidden, connects its click in Start, and from then on lets Update match its
 * visibility to the hub's answer.
 */
#include "progression/selection/Privacy_Options_Button.h"

#include "platform/Button.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/UiBuild.h"
#include "platform/UiPaths.h"
#include "sdk/hub/Zentrova.h"

Template Privacy_Options_Button::Prefab() {
  return [](Object* parent) {
    auto* self = parent->AddComponent<Privacy_Options_Button>();
    self->_Button = UiBuild::MakeButton(UiPaths::MainMenu::kPrivacyBtn, parent, {1, 1}, {380, 110}, "Privacy",
                                        {-230, -220});
    self->_Button->GetObject()->SetActive(false);
    return self->_Button->GetObject();
  };
}

void Privacy_Options_Button::Start() {
  if (_Button) _Button->AddListener([this] { Open(); });
}

void Privacy_Options_Button::Update() {
  if (!_Button) return;
  Zentrova* hub = Zentrova::Instance();
  // Without a hub the answer is false, so the button stays hidden.
  bool wanted = hub && hub->isPrivacyOptionsRequired();
  // Calls SetActive only on a change, not on every frame.
  if (_Button->GetObject()->ActiveSelf() != wanted) _Button->GetObject()->SetActive(wanted);
}

void Privacy_Options_Button::Open() {
  // The hub is looked up again at the click instead of being kept from Update.
  if (Zentrova* hub = Zentrova::InstanceOrLog("Privacy options: there is no Zentrova hub; the form cannot open."))
    hub->showPrivacyOptionsForm();
}
