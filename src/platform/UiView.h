#pragma once
// UiView: one look at the UI model, kept to be asked many times: the shown canvases front first
// and every raycast target on them with its rectangle in screen pixels, found in one walk down
// each canvas (the frames carried along, not asked of each element's ancestors). The rules for
// what is shown, what a press hits and which buttons it reaches are UiQuery's (see there); its
// static functions take a fresh look each time. A caller that asks every frame (the sim's bot)
// keeps one UiView, calls Look once a frame and asks it the rest: after the first looks it
// allocates nothing.
//
// What was seen holds until the next Look: anything that changes the UI model in between (a
// press that runs a button's handlers, a frame step) is not in it. A Look while Object::UiStamp
// has stood still keeps what the last one saw (the buttons' being interactable is asked anew).
#include <cstdint>
#include <vector>

#include "platform/Rect.h"
#include "platform/RectTransform.h"

class Button;
class Canvas;
class Object;

class UiView {
public:
  struct ButtonInfo {
    Button* button;
    Rect screenRect;
    int sortingOrder;
  };

  // Looks at the UI model as it is now.
  void Look();

  // The shown canvases, front first.
  const std::vector<Canvas*>& Canvases() const { return canvases_; }
  // The buttons of UiQuery::ClickableButtons / ShownButtons, as seen. The list is the view's,
  // valid until the next Look or the next ask of either.
  const std::vector<ButtonInfo>& ClickableButtons() { return Reachable(true); }
  const std::vector<ButtonInfo>& ShownButtons() { return Reachable(false); }
  // The button a press at `screenPoint` reaches, as seen (see UiQuery::HitTest).
  Button* HitTest(Vec2 screenPoint) const;
  // Presses at `screenPoint` on what was seen; returns whether a button's handlers ran.
  bool Press(Vec2 screenPoint) const;
  // How many looks walked the canvases (the others kept what the last walk saw). While it stands,
  // the objects seen have the names, parents and canvases they had.
  std::uint64_t Walks() const { return walks_; }

  // Puts the shown canvases of the UI model in `out`, front first.
  static void ShownCanvases(std::vector<Canvas*>& out);

private:
  // A raycast target as shown: its object, its canvas and its rectangle in screen pixels.
  struct Target {
    const Object* object;
    const Canvas* canvas;
    Rect rect;
  };

  void Walk(const Object* o, const Canvas* canvas, const RectTransform::Frame& placedIn, float scale);
  const std::vector<ButtonInfo>& Reachable(bool interactableOnly);
  // The button of the frontmost target at `p`, interactable or not.
  Button* ButtonAt(Vec2 p) const;

  std::vector<Canvas*> canvases_;
  std::vector<Target> targets_;  // frontmost first
  std::vector<ButtonInfo> buttons_;
  // The UI stamp and the run's list of canvases of the last walk.
  std::uint64_t seenAt_ = 0;
  const std::vector<Canvas*>* seenIn_ = nullptr;
  std::uint64_t walks_ = 0;
};
