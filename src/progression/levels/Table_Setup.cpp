/*
 * Prepares the scene and the character table for seating: one function copies in an environment,
 * the other settles which character is the player. Both must run before CreateCharacters, which
 * needs the environment's component and the player mark.
 */
#include "progression/levels/Table_Setup.h"

#include <cassert>
#include <string>

#include "platform/Log.h"
#include "platform/Object.h"
#include "progression/levels/Character_Container_Asset.h"
#include "progression/levels/Environment_Info.h"

Environment_Info* Table_Setup::PlaceEnvironment(const Template& environment) {
  assert(environment && "no environment template");
  Object* root = Instantiate(environment);
  assert(root && "the environment template built nothing");
  root->SetPosition(Vec3::Zero());
  root->SetRotation(Quat::Identity());
  root->SetLocalScale(Vec3::One());
  auto* info = root->GetComponent<Environment_Info>();
  assert(info && "an environment template must carry Environment_Info on its root");
  return info;
}

int Table_Setup::MarkSelectedCharacter(const Character_Container_Asset& cc, int storedId) {
  const int count = static_cast<int>(cc._CharactersPrefab.size());
  assert(count > 0 && "the character table is empty");
  int id = storedId;
  // In a table of 5, stored Ids 0 and 6 both become 1, so ById inside MarkPlayer gets an Id it can
  // index.
  if (id < 1 || id > count) {
    Log::Error("Stored selected character Id " + std::to_string(storedId) +
               " is outside the character table (1.." + std::to_string(count) +
               "); the first character is seated as the player.");
    id = 1;
  }
  cc.MarkPlayer(id);
  return id;
}
