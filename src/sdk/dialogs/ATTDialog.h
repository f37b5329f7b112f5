#pragma once
// ATTDialog: the tracking-consent explanation dialog. When it first runs it shows `portrait`
// when the screen is exactly portrait and `landscape` otherwise, and it reports the "ATT"
// screen each time it appears. OKClicked() is bound to its button and only logs through the hub.
#include "platform/Component.h"
#include "platform/Template.h"

class Object;

class ATTDialog : public Component {
public:
  Object* portrait = nullptr;
  Object* landscape = nullptr;

  void OKClicked();

  // An inactive "ATTDialog" layer with "Portrait" and "Landscape" panels, each with a
  // "Box/OK" button that calls OKClicked and then closes the dialog.
  static Template Prefab();

protected:
  void OnEnable() override;
  void Start() override;
};
