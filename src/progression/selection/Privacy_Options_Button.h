#pragma once
// Privacy_Options_Button: the main menu's "Privacy" button, the entry point the consent service
// asks for where the player's consent is required, through which the player changes an earlier
// answer. The button is shown only while the hub says privacy options are required (looked at
// every frame, since the answer comes with the consent update) and opens the SDK's privacy
// options form. Built into the main menu by its own Prefab.
#include "platform/Component.h"
#include "platform/Template.h"

class Button;

class Privacy_Options_Button : public Component {
public:
  Button* _Button = nullptr;

  // Builds into the main menu's root `parent`: the button UiPaths::MainMenu::kPrivacyBtn at the
  // top right, under "How to play", hidden until needed, and this component on `parent` itself
  // (so it keeps running while the button is hidden). Returns the button's object.
  static Template Prefab();

  // Bound to the button.
  void Open();

protected:
  void Start() override;
  void Update() override;
};
