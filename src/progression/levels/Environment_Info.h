#pragma once
// Environment_Info: sits on the root of a table environment and knows its seat layouts, one per
// table size (_Positions[n-1] seats a table of n). The level setup and the online match call
// CreateCharacters to seat a table once the environment has been copied into the scene.
#include <vector>

#include "platform/Component.h"
#include "progression/levels/DataPosition.h"

class Character_Asset;
class Character_Container_Asset;
class Character_Info;
class GameSetting;

class Environment_Info : public Component {
public:
  std::vector<DataPosition> _Positions;
  GameSetting* _GameSetting = nullptr;

  // Seats `length` characters of `cc` on the layout for that table size and returns them in
  // seat order (fewer when the layout has fewer seats). The player's character (the one marked
  // MyPlayer) is always among them, in the last seat when the order left it out. The order is
  // shuffled unless the first-level tutorial is pending and switched on remotely.
  std::vector<Character_Info*> CreateCharacters(int length, const Character_Container_Asset& cc);

  // The working order of seating: the characters of `cc`, shuffled as above, with the player
  // inserted at `length`-1 when the first `length` left them out. Only the first `length` sit.
  std::vector<Character_Asset*> SeatingOrder(int length, const Character_Container_Asset& cc) const;

  // The seats of the layout for a table of `length`; empty when there is none.
  const std::vector<Object*>& Seats(int length) const;
};
