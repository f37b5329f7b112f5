/*
 * Checks that progression data falls back to a default that is then stored, and that level numbers
 * outside the table use its nearest row.
 */
#include <gtest/gtest.h>

#include "core/GameSetting.h"
#include "engine/Engine.h"
#include "progression/save/GameKeys_Asset.h"
#include "progression/levels/Level_Container_Asset.h"

namespace {

TEST(Level_Container_Asset, GetProgressionDataStoresTheDefaultOnlyWhenNoneIsStored) {
  Engine engine;
  GameKeys_Asset keys;
  GameSetting gs;
  gs._GameKeys = &keys;
  Level_Container_Asset container;
  container._GameSetting = &gs;
  container.Default_Progression_Save_Data = {2, 5};

  EXPECT_FALSE(keys.ProgressSaveData_HasKey());
  EXPECT_EQ(container.Get_Progression_Data(), (Progression_Save_Data{2, 5}));
  // Reading the default has also written it to the keys, which is why the first check comes before
  // the first read.
  EXPECT_EQ(keys.GetProgressSaveData(), (Progression_Save_Data{2, 5}));

  keys.SetProgressSaveData({7, 3});
  EXPECT_EQ(container.Get_Progression_Data(), (Progression_Save_Data{7, 3}));
  EXPECT_EQ(keys.GetProgressSaveData(), (Progression_Save_Data{7, 3}));
}

TEST(Level_Container_Asset, LevelsPastTheTableReuseTheLastOne) {
  Level_Container_Asset container;
  container.Levels = {{3, 2}, {4, 3}, {5, 6}};
  struct Case { int level; int machli; };
  // Level n uses row n - 1, held within the table: 7 takes the third row (6) and 0 the first (2).
  for (Case c : {Case{1, 2}, Case{2, 3}, Case{3, 6}, Case{7, 6}, Case{0, 2}})
    EXPECT_EQ(container.LevelData(c.level).MachliCount, c.machli) << "level " << c.level;
}

}  // namespace
