#include "platform/Button.h"

void Button::AddListener(Handler handler) {
  if (handler) handlers_.push_back(std::move(handler));
}

void Button::RemoveAllListeners() { handlers_.clear(); }

bool Button::Click() {
  if (!interactable_ || !IsActiveAndEnabled()) return false;
  // A copy, because a handler may change the list or destroy this button.
  std::vector<Handler> handlers = handlers_;
  for (auto& h : handlers) h();
  return true;
}
