#pragma once
// RateUsOrientationManager: on the hub's RateUsDialog object. Each time the dialog becomes
// active it shows the variant for the screen orientation: `PortraitDialog` in portrait and
// portrait upside down, `LandscapeDialog` otherwise; the other variant is left as it is. Each
// variant is a rating panel (RateUSManager), which reports the "RateUs" screen.
#include "platform/Component.h"
#include "platform/Template.h"

class Object;

class RateUsOrientationManager : public Component {
public:
  Object* LandscapeDialog = nullptr;
  Object* PortraitDialog = nullptr;

  // An inactive "RateUsDialog" layer with the "Landscape" and "Portrait" rating panels: five
  // star buttons "Box/Star1".."Box/Star5" (outline stars, each with a filled star "Filled" over
  // it) and "Box/NotNow".
  static Template Prefab();

protected:
  void OnEnable() override;
};
