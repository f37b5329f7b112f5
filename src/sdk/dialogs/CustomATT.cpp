/*
 * Builds a two-panel explanation layer whose button does nothing but close it. Prefab stores the
 * inactive panels in the component, and Start activates one of them when the layer first runs.
 */
#include "sdk/dialogs/CustomATT.h"

#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Object.h"
#include "platform/Trace.h"
#include "sdk/dialogs/DialogLayout.h"

void CustomATT::OnEnable() { Trace::Write("screen", {{"name", "CustomATT"}}); }

// Every orientation other than LandscapeLeft gets the portrait panel, whereas ATTDialog falls back
// to its landscape one.
void CustomATT::Start() {
  bool landscapeLeft = Application::Current().Orientation() == ScreenOrientation::LandscapeLeft;
  if (Object* panel = landscapeLeft ? landscape : portait) panel->SetActive(true);
}

Template CustomATT::Prefab() {
  return [](Object* parent) {
    Object* root = DialogLayout::Layer("CustomATT", parent);
    auto* dialog = root->AddComponent<CustomATT>();
    auto panel = [&](const char* name, Vec2 box) {
      Object* p = DialogLayout::Panel(root, name, box);
      Object* content = p->Find("Box");
      DialogLayout::Label(content, "Title", "Better ads for you", {0, box.y / 2 - 100}, {box.x - 80, 90}, 52);
      DialogLayout::Label(content, "Message", "On the next screen you can allow tracking for ads that suit you.",
                          {0, 20}, {box.x - 100, 220}, 34);
      // Only the layer is deactivated. The panel picked by Start stays active beneath it, so
      // activating the layer again shows the same panel without another choice.
      DialogLayout::CaptionedButton(content, "Continue", "Continue", {0, -box.y / 2 + 110}, {360, 110})
          ->AddListener([root] { root->SetActive(false); });
      return p;
    };
    dialog->portait = panel("Portrait", {800, 900});
    dialog->landscape = panel("Landscape", {1100, 620});
    root->SetActive(false);
    return root;
  };
}
