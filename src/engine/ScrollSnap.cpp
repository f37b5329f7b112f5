#include "platform/ScrollSnap.h"

#include <algorithm>
#include <cmath>

#include "platform/Button.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/Tweens.h"

RectTransform* ScrollSnap::ContentRect() const {
  return content ? content->GetComponent<RectTransform>() : nullptr;
}

int ScrollSnap::PageCount() const { return content ? static_cast<int>(content->ChildCount()) : 0; }

float ScrollSnap::Spacing() const {
  if (pageSpacing > 0) return pageSpacing;
  auto* own = GetComponent<RectTransform>();
  if (!own) return 0;
  Rect r = own->LocalRect();
  return horizontal ? r.width : r.height;
}

Vec2 ScrollSnap::PositionFor(int page) const {
  Vec2 at = ContentRect()->anchoredPosition;
  float offset = static_cast<float>(page) * Spacing();
  if (horizontal) return {-offset, at.y};
  return {at.x, offset};
}

void ScrollSnap::Layout() {
  if (!content) return;
  // Nothing the layout is worked out from has changed: the pages are where it put them.
  if (laidOut_ == LaidOut{Object::UiStamp(), content, horizontal, pageSpacing}) return;
  float spacing = Spacing();
  for (std::size_t i = 0; i < content->ChildCount(); ++i) {
    auto* page = content->Child(i)->GetComponent<RectTransform>();
    if (!page) continue;
    float offset = static_cast<float>(i) * spacing;
    Vec2 at = page->anchoredPosition;
    if (horizontal) at.x = offset;
    else at.y = -offset;
    page->anchoredPosition = at;
  }
  laidOut_ = {Object::UiStamp(), content, horizontal, pageSpacing};
}

void ScrollSnap::SetCurrent(int page) {
  if (page == current_) return;
  current_ = page;
  RefreshButtons();
  pageChanged_.Raise(page);
}

void ScrollSnap::GoToPage(int page, bool instant) {
  RectTransform* rect = ContentRect();
  int count = PageCount();
  if (!rect || count == 0) return;
  page = std::clamp(page, 0, count - 1);
  Layout();
  snap_.Kill();
  dragging_ = false;
  Vec2 target = PositionFor(page);
  if (instant || snapDuration <= 0 || !IsActiveAndEnabled()) {
    rect->anchoredPosition = target;
  } else {
    snap_ = Tweens::AnchorPos(rect, target, snapDuration).SetEase(Ease::OutCubic).SetUpdate(true);
  }
  SetCurrent(page);
}

void ScrollSnap::NextScreen() { GoToPage(current_ + 1); }

void ScrollSnap::PreviousScreen() { GoToPage(current_ - 1); }

void ScrollSnap::Wire(Button* button, int step) {
  if (!button) return;
  button->AddListener(Guard([this, step] {
    if (step > 0)
      NextScreen();
    else
      PreviousScreen();
  }));
}

void ScrollSnap::SetNextButton(Button* button) {
  Wire(button, +1);
  next_ = button;
}

void ScrollSnap::SetPreviousButton(Button* button) {
  Wire(button, -1);
  previous_ = button;
}

void ScrollSnap::RefreshButtons() {
  if (previous_) previous_->SetInteractable(current_ > 0);
  if (next_) next_->SetInteractable(current_ < PageCount() - 1);
}

void ScrollSnap::AddPageChangedListener(PageListener listener) {
  if (listener) listeners_.push_back(pageChanged_.Connect(std::move(listener)));
}

void ScrollSnap::Drag(Vec2 delta) {
  RectTransform* rect = ContentRect();
  if (!rect || PageCount() == 0) return;
  if (!dragging_) {
    snap_.Kill();
    dragging_ = true;
    dragStartPage_ = current_;
    dragged_ = 0;
  }
  float along = horizontal ? delta.x : delta.y;
  dragged_ += along;
  Vec2 at = rect->anchoredPosition;
  if (horizontal) at.x += along;
  else at.y += along;
  rect->anchoredPosition = at;
}

void ScrollSnap::EndDrag() {
  RectTransform* rect = ContentRect();
  if (!dragging_ || !rect) return;
  dragging_ = false;
  float spacing = Spacing();
  if (spacing <= 0) {
    GoToPage(current_);
    return;
  }
  // Pages run right (horizontal) or down (vertical): content moves the other way to show them.
  float pos = horizontal ? -rect->anchoredPosition.Get().x : rect->anchoredPosition.Get().y;
  int nearest = static_cast<int>(std::lround(pos / spacing));
  // Content moving left (horizontal) or up (vertical) brings the next page in.
  float towardsNext = horizontal ? -dragged_ : dragged_;
  if (nearest == dragStartPage_ && std::abs(dragged_) >= swipeThreshold * spacing)
    nearest += towardsNext > 0 ? 1 : -1;
  GoToPage(nearest);
}

void ScrollSnap::Start() { GoToPage(current_, true); }

void ScrollSnap::Update() {
  Layout();
  RefreshButtons();
}

void ScrollSnap::OnDisable() {
  // A snap cut short lands on its page, so the view shows the page it reports.
  if (snap_.IsActive() || dragging_) {
    snap_.Kill();
    dragging_ = false;
    if (RectTransform* rect = ContentRect(); rect && PageCount() > 0) rect->anchoredPosition = PositionFor(current_);
  }
}
