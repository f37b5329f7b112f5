#pragma once
// Button: a control with click handlers. Click() is the one input path: the window front end
// calls it for a pointer press that hits the button (see UiQuery), bots and tests call it
// directly. Handlers run in the order they were added.
#include <functional>
#include <vector>

#include "platform/Component.h"

class Button : public Component {
public:
  using Handler = std::function<void()>;

  void AddListener(Handler handler);
  void RemoveAllListeners();
  std::size_t ListenerCount() const { return handlers_.size(); }

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }

  // Runs the handlers present when the click began, if the button is interactable, active in
  // the hierarchy and enabled; returns whether it did. Handlers may add or remove handlers and
  // destroy the button.
  bool Click();

private:
  std::vector<Handler> handlers_;
  bool interactable_ = true;
};
