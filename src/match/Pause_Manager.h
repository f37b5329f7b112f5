#pragma once
// Pause_Manager: the match's pause panel. The HUD's pause button (and Esc, through the window's
// input) opens it; while it is open game time stands still (time scale 0), so the countdown,
// the characters' turns and their speech wait. Resume closes it and lets time run again; Home
// goes back to the main menu by reloading the gameplay scene, as the fail screen's retry does,
// with no ad and no analytics event. One per
// gameplay scene, built with the HUD.
#include "platform/Component.h"

class Object;

class Pause_Manager : public Component {
public:
  Object* _Panel = nullptr;

  bool IsOpen() const;
  // Bound to the HUD's pause button. Does nothing while the panel is open.
  void Pause();
  // Bound to the panel's Resume button.
  void Resume();
  // Bound to the panel's Home button.
  void Home();

protected:
  // Time runs again should the scene go while the panel is open.
  void OnDisable() override;
};
