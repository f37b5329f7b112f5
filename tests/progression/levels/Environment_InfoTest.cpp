/*
 * Checks who sits at a table and where: container order for a pending tutorial that is switched on
 * remotely, otherwise a shuffle that still guarantees the player a seat. Table builds the
 * characters, the seat layouts and the settings they share. Tests mark the player, seed the
 * engine's generator and call CreateCharacters, and some repeat the same draws to predict the
 * order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/GameSetting.h"
#include "engine/Engine.h"
#include "match/Character_Info.h"
#include "platform/Object.h"
#include "progression/levels/Character_Container_Asset.h"
#include "progression/levels/Environment_Info.h"
#include "progression/save/GameKeys_Asset.h"
#include "sdk/remote/ByteBrewRemoteConfig.h"

namespace {

struct Table {
  Engine engine;
  GameKeys_Asset keys;
  GameSetting gs;
  Character_Container_Asset cc;
  Environment_Info* env = nullptr;

  // Element i of `seatsPerSize` is the seat count of the layout for a table of i + 1 characters,
  // so the default gives every size from 1 to 6 its full number of seats.
  explicit Table(int characters, std::vector<int> seatsPerSize = {1, 2, 3, 4, 5, 6}) {
    gs._GameKeys = &keys;
    for (int id = 1; id <= characters; ++id) {
      auto asset = std::make_unique<Character_Asset>();
      asset->Id = id;
      asset->_Name = "C" + std::to_string(id);
      // The lambda keeps the address of this Table and is called during seating, so a Table must
      // stay where it was constructed.
      asset->Prefab = [this](Object* parent) {
        Object* o = Object::Create("Character", parent);
        o->AddComponent<Character_Info>()->_GameSetting = &gs;
        return o;
      };
      cc._CharactersPrefab.push_back(std::move(asset));
    }
    Object* root = Object::Create("Environment");
    env = root->AddComponent<Environment_Info>();
    env->_GameSetting = &gs;
    for (int seats : seatsPerSize) {
      DataPosition layout;
      for (int k = 0; k < seats; ++k) {
        Object* seat = Object::Create("Seat" + std::to_string(k), root);
        // Seats differ in x, so a character placed on the wrong seat would also show a wrong
        // position.
        seat->SetLocalPosition({float(k), 0, 0});
        layout._positions.push_back(seat);
      }
      env->_Positions.push_back(layout);
    }
  }

  // Tests that skip this call run without a remote switch, which leads to the shuffled order.
  void RemoteTutorial(const char* value) {
    Object::Create("Remote")->AddComponent<ByteBrewRemoteConfig>()->Tutorial = value;
  }

  static std::vector<int> Ids(const std::vector<Character_Info*>& seated) {
    std::vector<int> out;
    for (auto* c : seated) out.push_back(c->Get_CharacterData()->Id);
    return out;
  }
};

TEST(Environment_Info, PendingTutorialWithRemoteSwitchOnSeatsInContainerOrderWhateverTheSeed) {
  for (std::uint64_t seed : {1u, 7u, 99u}) {
    Table t(6);
    t.engine.Rng().Seed(seed);
    t.RemoteTutorial("1");
    t.cc.MarkPlayer(2);
    auto seated = t.env->CreateCharacters(3, t.cc);
    EXPECT_EQ(Table::Ids(seated), (std::vector<int>{1, 2, 3})) << "seed " << seed;
    EXPECT_TRUE(seated[1]->IsPlayer());
    EXPECT_FALSE(seated[0]->IsPlayer());
  }
}

TEST(Environment_Info, PlayerLeftOutByTheShuffleTakesTheLastSeat) {
  // Find a seed whose shuffle puts the player (Id 5) outside the first three, then check the
  // table is those first two plus the player.
  for (std::uint64_t seed = 1; seed < 200; ++seed) {
    Table t(6);
    t.cc.MarkPlayer(5);
    t.engine.Rng().Seed(seed);
    std::vector<Character_Asset*> order = t.env->SeatingOrder(3, t.cc);
    // SeatingOrder has used up draws, so the generator goes back to the seed before the shuffle is
    // repeated by hand.
    t.engine.Rng().Seed(seed);
    std::vector<Character_Asset*> shuffled = t.cc.Characters();
    Character_Container_Asset::Shuffle(shuffled);
    // Here the shuffle already seats the player, so nothing is replaced and the seed is of no use.
    if (shuffled[0]->Id == 5 || shuffled[1]->Id == 5 || shuffled[2]->Id == 5) continue;
    // Seven entries for six characters: the player is inserted at index 2, the last of three
    // seats, instead of being swapped in.
    ASSERT_EQ(order.size(), 7u);
    EXPECT_EQ(order[0], shuffled[0]);
    EXPECT_EQ(order[1], shuffled[1]);
    EXPECT_EQ(order[2]->Id, 5);
    t.engine.Rng().Seed(seed);
    auto seated = t.env->CreateCharacters(3, t.cc);
    ASSERT_EQ(seated.size(), 3u);
    EXPECT_EQ(seated[2]->Get_CharacterData()->Id, 5);
    EXPECT_TRUE(seated[2]->IsPlayer());
    return;
  }
  FAIL() << "no seed left the player out";
}

TEST(Environment_Info, CompletedTutorialAlwaysSeatsThePlayer) {
  for (std::uint64_t seed = 1; seed < 40; ++seed) {
    Table t(8);
    t.keys.Set_Tutorial(1);
    t.RemoteTutorial("1");
    t.engine.Rng().Seed(seed);
    // Id 8 is last in the container, so plain container order would leave the player out of four
    // seats. The stored tutorial flag must therefore win over the remote switch.
    t.cc.MarkPlayer(8);
    auto ids = Table::Ids(t.env->CreateCharacters(4, t.cc));
    ASSERT_EQ(ids.size(), 4u);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 8), 1) << "seed " << seed;
  }
}

TEST(Environment_Info, ALayoutWithFewerSeatsSeatsOnlyThatMany) {
  // The third layout, used for three characters, has just two seats, so the third character in
  // order gets none.
  Table t(6, {1, 2, 2});
  t.RemoteTutorial("1");
  t.cc.MarkPlayer(1);
  auto seated = t.env->CreateCharacters(3, t.cc);
  EXPECT_EQ(Table::Ids(seated), (std::vector<int>{1, 2}));
}

TEST(Environment_Info, CharactersSitExactlyOnTheirSeats) {
  Table t(4);
  t.cc.MarkPlayer(1);
  auto seated = t.env->CreateCharacters(4, t.cc);
  const auto& seats = t.env->Seats(4);
  ASSERT_EQ(seated.size(), 4u);
  for (std::size_t i = 0; i < seated.size(); ++i) {
    Object* o = seated[i]->GetObject();
    EXPECT_EQ(o->Parent(), seats[i]);
    EXPECT_EQ(o->LocalPosition(), Vec3::Zero());
    EXPECT_EQ(o->LocalScale(), Vec3::One());
    EXPECT_EQ(o->Position(), seats[i]->Position());
  }
}

}  // namespace
