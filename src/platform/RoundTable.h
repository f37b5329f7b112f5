#pragma once
// RoundTable: a round table on a rug, centred on its object's position, which the window frames
// its main camera on and draws among the figures by depth. The scene assembly attaches it to the
// root of each table environment (GameContent::EnvironmentTemplate).
#include "platform/Component.h"

class RoundTable : public Component {};
