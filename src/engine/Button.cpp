#include "platform/Button.h"

void Button::AddListener(Handler handler) {
  if (handler) listeners_.push_back(onClick_.Connect(std::move(handler)));
}

bool Button::Click() {
  if (!interactable_ || !IsActiveAndEnabled()) return false;
  // A handler may destroy this button: nothing of it is read after the raise.
  onClick_.Raise();
  return true;
}
