#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/SavedMute.h"
#include "content/GameData.h"
#include "engine/Engine.h"
#include "frontend/InputRouter.h"
#include "platform/AudioListener.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"

namespace {

// A HUD-like canvas: word buttons placed left, right or centre, a hint and a close button.
class InputRouterTest : public testing::Test {
protected:
  void SetUp() override {
    Canvas::SetScreenSize({1920, 1080});
    root = Object::Create("MatchHud");
    root->AddComponent<Canvas>();
    panel = Object::Create("Panel", root);
    panel->AddComponent<RectTransform>()->Stretch();
    decision = Object::Create("Decision", root);
    decision->AddComponent<RectTransform>()->Stretch();
  }
  void TearDown() override { AudioListener::SetVolume(1); }

  Button* Add(const std::string& name, Object* parent, float x) {
    Object* o = Object::Create(name, parent);
    auto* r = o->AddComponent<RectTransform>();
    r->anchoredPosition = {x, -300};
    r->sizeDelta = {400, 140};
    o->AddComponent<Image>();
    auto* b = o->AddComponent<Button>();
    b->AddListener([this, name] { pressed.push_back(name); });
    return b;
  }

  Engine engine;
  Object* root = nullptr;
  Object* panel = nullptr;
  Object* decision = nullptr;
  std::vector<std::string> pressed;
  InputRouter input{SavedMute()};
};

TEST_F(InputRouterTest, KeysPressTheOfferedWordOnTheirSide) {
  // The right-hand word is Word0 here: the sides follow the screen, not the names.
  Add("Word1", decision, -260);
  Add("Word0", decision, 260);
  struct Case { SDL_Keycode key; const char* expected; };
  for (Case c : {Case{SDLK_LEFT, "Word1"}, Case{SDLK_1, "Word1"}, Case{SDLK_RIGHT, "Word0"}, Case{SDLK_2, "Word0"}}) {
    pressed.clear();
    EXPECT_TRUE(input.Key(c.key)) << c.key;
    EXPECT_EQ(pressed, std::vector<std::string>{c.expected}) << c.key;
  }
  // Two words are offered: there is no single centre word to say.
  pressed.clear();
  EXPECT_FALSE(input.Key(SDLK_SPACE));
  EXPECT_TRUE(pressed.empty());
}

TEST_F(InputRouterTest, SpaceAndEnterPressTheSingleCentreWord) {
  Add("Word2", decision, 0);
  for (SDL_Keycode key : {SDLK_SPACE, SDLK_RETURN}) {
    pressed.clear();
    EXPECT_TRUE(input.Key(key));
    EXPECT_EQ(pressed, std::vector<std::string>{"Word2"});
  }
  EXPECT_FALSE(input.Key(SDLK_LEFT));
}

TEST_F(InputRouterTest, KeysNeverPressHiddenDisabledOrCoveredButtons) {
  Button* hint = Add("Hint", panel, 700);
  Add("Word0", decision, -260)->SetInteractable(false);
  Add("Word1", decision, 260);
  hint->SetInteractable(false);
  EXPECT_FALSE(input.Key(SDLK_h));
  // A guided turn: both words are shown, only the right one is pressable. The keys name the
  // buttons by their place on screen, so Left names the greyed-out one and does nothing.
  EXPECT_FALSE(input.Key(SDLK_LEFT)) << "the left word is not interactable";
  EXPECT_FALSE(input.Key(SDLK_SPACE)) << "two words are shown, none is the single centre word";
  EXPECT_TRUE(input.Key(SDLK_RIGHT));
  EXPECT_TRUE(input.Key(SDLK_2));
  EXPECT_EQ(pressed, (std::vector<std::string>{"Word1", "Word1"}));

  hint->SetInteractable(true);
  pressed.clear();
  EXPECT_TRUE(input.Key(SDLK_h));
  EXPECT_EQ(pressed, std::vector<std::string>{"Hint"});

  // A full-screen panel on a canvas in front covers everything.
  Object* front = Object::Create("Dialog");
  front->AddComponent<Canvas>()->sortingOrder = 50;
  Object* cover = Object::Create("Cover", front);
  cover->AddComponent<RectTransform>()->Stretch();
  cover->AddComponent<Image>();
  pressed.clear();
  EXPECT_FALSE(input.Key(SDLK_h));
  EXPECT_FALSE(input.Key(SDLK_SPACE));
  EXPECT_TRUE(pressed.empty());

  // Its close button is what Esc presses.
  Add("CloseButton", cover, 0);
  EXPECT_TRUE(input.Key(SDLK_ESCAPE));
  EXPECT_EQ(pressed, std::vector<std::string>{"CloseButton"});
}

TEST_F(InputRouterTest, EscPressesOnlyBackLikeButtons) {
  Add("Next", panel, 0);
  EXPECT_FALSE(input.Key(SDLK_ESCAPE));
  Add("Back", panel, 500);
  EXPECT_TRUE(input.Key(SDLK_ESCAPE));
  EXPECT_EQ(pressed, std::vector<std::string>{"Back"});
}

TEST_F(InputRouterTest, EscPausesTheMatchAndResumesIt) {
  Button* pause = Add("Pause", panel, -700);
  EXPECT_TRUE(input.Key(SDLK_ESCAPE));
  pause->SetInteractable(false);
  Add("Resume", panel, 700);
  EXPECT_TRUE(input.Key(SDLK_ESCAPE));
  EXPECT_EQ(pressed, (std::vector<std::string>{"Pause", "Resume"}));
}

TEST_F(InputRouterTest, MuteRestoresTheVolumeItTookAway) {
  AudioListener::SetVolume(0.4f);
  input.Key(SDLK_m);
  EXPECT_EQ(AudioListener::Volume(), 0);
  input.Key(SDLK_m);
  EXPECT_FLOAT_EQ(AudioListener::Volume(), 0.4f);
}

// The choice is the player's for the next launch too: a router made over the same store (the
// next run's window) starts muted, and one made after unmuting does not.
TEST_F(InputRouterTest, TheMuteChoiceIsKeptForTheNextLaunch) {
  input.Key(SDLK_m);
  EXPECT_EQ(GameData::Get().Keys.Get_SoundMuted(), 1);
  AudioListener::SetVolume(1);
  InputRouter nextLaunch{SavedMute()};
  EXPECT_EQ(AudioListener::Volume(), 0);
  nextLaunch.Key(SDLK_m);
  EXPECT_EQ(AudioListener::Volume(), 1);
  InputRouter third{SavedMute()};
  EXPECT_EQ(AudioListener::Volume(), 1);
}

TEST_F(InputRouterTest, PointerPressReachesTheButtonUnderIt) {
  Add("Word0", decision, -260);
  // Centre of the canvas (960, 540) offset by (-260, -300).
  EXPECT_TRUE(input.Press({700, 240}));
  EXPECT_FALSE(input.Press({1500, 240}));
  EXPECT_EQ(pressed, std::vector<std::string>{"Word0"});
}

}  // namespace
