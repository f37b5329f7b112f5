#pragma once
// NameTag: marks a world-space Text as the tag of the Figure above it in the hierarchy: the
// window draws the text on a rounded panel, gold when `highlighted` (the player's own), or,
// while `speaking`, in a bigger speech bubble whose tail hangs towards the figure and which
// grows away from the seats behind it. A world Text without a NameTag is drawn as a plain white
// tag. The game attaches it with the seat's tag (MatchTemplates::Seat) and sets `speaking`
// whenever the tag shows a message rather than the seat's name.
#include "platform/Component.h"

class NameTag : public Component {
public:
  bool speaking = false;
  bool highlighted = false;
};
