#pragma once
// Button: a control with click handlers. Click() is the one input path: the window front end
// calls it for a pointer press that hits the button (see UiQuery), bots and tests call it
// directly. Handlers run in the order they were added.
//
// The templates that build a button wire it with AddListener: the button keeps those
// subscriptions for its whole life. A component that listens for a scope of its own connects to
// OnClick and keeps the Connection (Component::Subscribe while active, KeepUntilDestroyed).
#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/Signal.h"

class Button : public Component {
public:
  using Handler = std::function<void()>;

  // Adds `handler` for as long as the button lives; an empty one is ignored.
  void AddListener(Handler handler);
  // Drops the handlers AddListener added; subscriptions others hold to OnClick stay.
  void RemoveAllListeners() { listeners_.clear(); }
  // Every subscription the next click calls.
  std::size_t ListenerCount() const { return onClick_.SubscriberCount(); }
  Signal<>& OnClick() { return onClick_; }

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }

  // Runs the handlers present when the click began, if the button is interactable, active in
  // the hierarchy and enabled; returns whether it did. Handlers may add or remove handlers and
  // destroy the button: the click still runs every handler it began with.
  bool Click();

private:
  Signal<> onClick_;
  std::vector<Connection> listeners_;  // dropped before onClick_
  bool interactable_ = true;
};
