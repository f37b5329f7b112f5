/*
 * Turns a table size and the character table into seated scene objects. CreateCharacters first
 * asks SeatingOrder for a list of characters, then pairs it index by index with the chosen seat
 * layout, copying each character's template under its seat. The player mark must be set
 * beforehand, because SeatingOrder finds the player through it.
 */
#include "progression/levels/Environment_Info.h"

#include <algorithm>
#include <cassert>

#include "core/GameSetting.h"
#include "match/Character_Asset.h"
#include "match/Character_Info.h"
#include "platform/Object.h"
#include "progression/levels/Character_Container_Asset.h"
#include "progression/save/GameKeys_Asset.h"
#include "sdk/remote/ByteBrewRemoteConfig.h"

namespace {
constexpr float kSeatedAccuracy = 0.95f;
}  // namespace

std::vector<Character_Asset*> Environment_Info::SeatingOrder(int length, const Character_Container_Asset& cc) const {
  assert(_GameSetting && _GameSetting->_GameKeys && "Environment_Info needs the game keys");
  std::vector<Character_Asset*> order = cc.Characters();
  auto isPlayer = [](const Character_Asset* asset) { return asset->MyPlayer; };
  auto player = std::find_if(order.begin(), order.end(), isPlayer);
  Character_Asset* P = player != order.end() ? *player : nullptr;

  // Container order survives only while the tutorial key is below 1 and the remote value is
  // non-zero; when both tests pass the list is shuffled twice, which is still a uniform order.
  if (_GameSetting->_GameKeys->Get_Tutorial() >= 1) Character_Container_Asset::Shuffle(order);
  if (ByteBrewRemoteConfig::Value("Tutorial") == 0) Character_Container_Asset::Shuffle(order);

  const auto seated = static_cast<std::ptrdiff_t>(std::clamp(length, 0, static_cast<int>(order.size())));
  // With five characters, length 3 and the player at index 4, P goes in at index 2 and pushes that
  // character to 3. The list then holds the player twice, but the second entry, now at 5, lies
  // beyond the seats that get filled.
  if (P && length >= 1 && std::none_of(order.begin(), order.begin() + seated, isPlayer))
    order.insert(order.begin() + std::min<std::ptrdiff_t>(length - 1, static_cast<std::ptrdiff_t>(order.size())), P);
  return order;
}

const std::vector<Object*>& Environment_Info::Seats(int length) const {
  // Returned by reference, so the empty list has to outlive the call.
  static const std::vector<Object*> none;
  if (length < 1 || length > static_cast<int>(_Positions.size())) return none;
  return _Positions[static_cast<std::size_t>(length - 1)]._positions;
}

std::vector<Character_Info*> Environment_Info::CreateCharacters(int length, const Character_Container_Asset& cc) {
  const std::vector<Character_Asset*> order = SeatingOrder(length, cc);
  const std::vector<Object*>& seats = Seats(length);
  assert(!seats.empty() && "no seat layout for this table size");

  std::vector<Character_Info*> seated;
  for (std::size_t i = 0; i < order.size() && static_cast<int>(i) < length && i < seats.size(); ++i) {
    Character_Asset* asset = order[i];
    Object* character = Instantiate(asset->Prefab, seats[i]);
    auto* info = character ? character->GetComponent<Character_Info>() : nullptr;
    assert(info && "a character template must carry Character_Info");
    info->Initialize(asset->MyPlayer, asset, kSeatedAccuracy);
    character->SetParent(seats[i]);
    character->SetLocalPosition(Vec3::Zero());
    character->SetLocalEulerAngles(Vec3::Zero());
    character->SetLocalScale(Vec3::One());
    seated.push_back(info);
  }
  return seated;
}
