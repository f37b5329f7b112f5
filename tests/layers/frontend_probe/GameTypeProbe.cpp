// Read by the frontend include check, never compiled: one refused include beside allowed ones.
#include "content/AdOverlay.h"
#include "match/Character_Info.h"
#include "platform/Figure.h"
