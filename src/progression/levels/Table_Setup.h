#pragma once
// Table_Setup: the two steps shared by the single-player level setup (Level_Manager) and the
// online match (Multiplayer_Connect_Manager) before they seat a table.
#include "platform/Template.h"

class Character_Container_Asset;
class Environment_Info;

namespace Table_Setup {
// Copies `environment` into the scene as a root at the origin, unrotated and unscaled, and
// returns its Environment_Info.
Environment_Info* PlaceEnvironment(const Template& environment);

// Sets MyPlayer on the character with `storedId` and clears it on every other one. A stored Id
// outside the character table (a store written by another build, or damaged) would index past
// the table: it is read as the first character, with an error line. Returns the Id marked.
int MarkSelectedCharacter(const Character_Container_Asset& cc, int storedId);
}  // namespace Table_Setup
