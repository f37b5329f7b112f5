#pragma once
// Marker: the turn arrow, drawn while its object is active over the Figure whose `markerAnchor`
// is nearest its position: pointing down at that figure from above, or sideways at its face
// where the arrow would reach into the bunting or over another figure's face; it bobs with game
// time. The game attaches it to the round engine's arrow (MatchTemplates::Arrow) and moves the
// object to the anchor of the seat whose turn it is.
#include "platform/Component.h"

class Marker : public Component {};
