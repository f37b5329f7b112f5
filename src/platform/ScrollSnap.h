#pragma once
// ScrollSnap: a paged scroll view that comes to rest on one page. The pages are the children of
// `content` (an object with a RectTransform), laid side by side `pageSpacing` canvas units apart
// (0: the width, or height, of this object's own RectTransform). The view shows page p when
// content's anchored position is -p * spacing along the scroll axis (horizontal: pages run to
// the right; vertical: downwards).
//
// GoToPage moves the content there over `snapDuration` real seconds (or at once); the
// page-changed listeners hear the new index as soon as the current page changes. The window
// front end feeds swipes through Drag/EndDrag; on release the view snaps to the nearest page,
// or one page on when a drag of `swipeThreshold` pages did not reach the next page's half.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Signal.h"
#include "platform/Tween.h"

class Button;
class RectTransform;

class ScrollSnap : public Component {
public:
  using PageListener = std::function<void(int page)>;

  Object* content = nullptr;
  bool horizontal = true;
  float pageSpacing = 0;
  float snapDuration = 0.25f;
  float swipeThreshold = 0.15f;

  int PageCount() const;
  int CurrentPage() const { return current_; }
  float Spacing() const;

  // Clamps `page` to the pages there are; does nothing without pages.
  void GoToPage(int page, bool instant = false);
  void NextScreen();
  void PreviousScreen();

  // Wires a button to NextScreen / PreviousScreen. The wiring is inert once this view is gone.
  // Each frame the button is made interactable only while there is a page in its direction, so
  // it shows disabled at the first and the last page; it lives in this view's scene.
  void SetNextButton(Button* button);
  void SetPreviousButton(Button* button);

  // Adds `listener` for as long as this view lives; an empty one is ignored.
  void AddPageChangedListener(PageListener listener);

  // Moves the content by `delta` canvas units (the part along the scroll axis counts).
  void Drag(Vec2 delta);
  void EndDrag();
  bool IsDragging() const { return dragging_; }
  bool IsSnapping() const { return snap_.IsActive(); }

  // Lays the pages out again (done each frame while anything it depends on has changed, as
  // Object::UiStamp says; call after adding pages to see them at once).
  void Layout();

protected:
  void Start() override;
  void Update() override;
  void OnDisable() override;

private:
  RectTransform* ContentRect() const;
  Vec2 PositionFor(int page) const;
  void SetCurrent(int page);
  void Wire(Button* button, int step);
  void RefreshButtons();

  int current_ = 0;
  Button* next_ = nullptr;
  Button* previous_ = nullptr;
  bool dragging_ = false;
  int dragStartPage_ = 0;
  float dragged_ = 0;
  Tween snap_;
  Signal<int> pageChanged_;
  // What the last Layout was worked out from, the UI stamp it left included.
  struct LaidOut {
    std::uint64_t stamp = 0;
    const Object* content = nullptr;
    bool horizontal = true;
    float pageSpacing = 0;
    bool operator==(const LaidOut&) const = default;
  };
  LaidOut laidOut_;
  std::vector<Connection> listeners_;  // dropped before pageChanged_
};
