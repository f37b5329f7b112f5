#include <gtest/gtest.h>

#include "core/GamePlayManager.h"
#include "core/GameSetting.h"
#include "core/Sound_Asset.h"
#include "core/Static_Events.h"
#include "engine/Engine.h"
#include "platform/AudioSource.h"
#include "platform/Object.h"
#include "progression/save/GameKeys_Asset.h"

namespace {

struct BannerCounter {
  int shown = 0;
  void Show() { ++shown; }
};

TEST(GamePlayManager, LoadingTheGameplaySceneResetsTheRoundButKeepsTheRequestFlags) {
  Engine engine;
  GameKeys_Asset keys;
  GameSetting setting;
  setting._GameKeys = &keys;
  setting.IsMultiplayer = true;
  setting.TotalCountLimit = 5;
  setting.Mode = GameSetting::Mode_::Win;
  setting.PlayDirectLevelMode = true;
  BannerCounter banner;
  Static_Events::Get().AdsEvents.ShowBanner.Subscribe(&banner, &BannerCounter::Show);

  SceneManager::Register("GamePlay", [&] {
    Object::Create("GamePlayManager")->AddComponent<GamePlayManager>()->_GameSetting = &setting;
  });
  SceneManager::LoadScene("GamePlay");
  Static_Events::Get().AdsEvents.ShowBanner.Unsubscribe(&banner, &BannerCounter::Show);

  EXPECT_FALSE(setting.IsMultiplayer);
  EXPECT_EQ(setting.TotalCountLimit, 0);
  EXPECT_TRUE(setting.IsGamePlayMode());
  EXPECT_TRUE(setting.PlayDirectLevelMode);
  EXPECT_EQ(banner.shown, 1);
  EXPECT_EQ(keys.Get_CharacterLock(1), 1) << "the version rule ran";
}

TEST(GameSetting, IsDecisionOnlyWhileAnOutcomeOwnsTheScreen) {
  using M = GameSetting::Mode_;
  struct Case {
    M mode;
    bool decision;
    bool gameplay;
  };
  for (Case c : {Case{M::GamePlay, false, true}, Case{M::Busy, false, false}, Case{M::Win, true, false},
                 Case{M::Fail, true, false}}) {
    GameSetting s;
    s.SetMode(c.mode);
    EXPECT_EQ(s.IsDecision(), c.decision) << static_cast<int>(c.mode);
    EXPECT_EQ(s.IsGamePlayMode(), c.gameplay) << static_cast<int>(c.mode);
  }
}

TEST(Sound_Asset, PlaysOnTheGivenPlayerAndIgnoresMissingPlayerOrClip) {
  Engine engine;
  Sound_Asset sounds;
  sounds.ButtonSound = AudioClip::Make("button", 0.2);
  auto* player = Object::Create("ui")->AddComponent<AudioSource>();
  auto other = AudioClip::Make("music", 10);
  player->clip = other;
  player->Play();

  Sound_Asset empty;
  empty.PlayHintSound(player);  // no clip: the player is left as it was
  EXPECT_EQ(player->clip, other);
  EXPECT_TRUE(player->IsPlaying());
  sounds.PlayButtonSound(nullptr);  // no player: nothing happens

  sounds.PlayButtonSound(player);
  EXPECT_EQ(player->clip, sounds.ButtonSound);
  EXPECT_TRUE(player->IsPlaying());
  engine.Run(0.3, 0.1f);
  EXPECT_FALSE(player->IsPlaying());
}

}  // namespace
