#pragma once
// NoInternetDialog: the dialog the hub's connectivity gate activates (the hub's NoInternetDialog
// object). Each time it is activated it shows the panel for the screen orientation: `landscape`
// in landscape left, `portrait` otherwise. Its buttons call retry(), which hides that panel and
// the dialog once the network is back, so a later refusal shows the dialog again, and quite(),
// which reports the quit and ends the app.
#include "platform/Component.h"
#include "platform/Template.h"

class Object;

class NoInternetDialog : public Component {
public:
  Object* landscape = nullptr;
  Object* portrait = nullptr;

  void quite();
  void retry();

  // An inactive "NoInternetDialog" layer with the two panels, each with "Box/Retry" and
  // "Box/Quit" buttons.
  static Template Prefab();

protected:
  void OnEnable() override;

private:
  Object* PanelForOrientation() const;
};
