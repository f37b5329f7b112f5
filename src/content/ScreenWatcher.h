#pragma once
// ScreenWatcher: a component of the gameplay scene that writes a `screen` trace event each time
// the screen in front changes between the main menu, the character selection screen, the
// match-making panel, the match, and the how-to-play card and the match's pause panel in front
// of them. The outcome screens write their own events; while one owns
// the screen nothing is written here. Tools (and the window's screenshot hook) read these events
// to know what a player is looking at.
#include <string_view>

#include "platform/Component.h"

class Canvas;
class GameSetting;
class Object;

class ScreenWatcher : public Component {
public:
  GameSetting* _GameSetting = nullptr;
  Canvas* MenuCanvas = nullptr;
  Canvas* SelectionCanvas = nullptr;
  Object* MatchMakingPanel = nullptr;
  Canvas* MatchCanvas = nullptr;
  Object* HowToPlayCard = nullptr;
  Object* PausePanel = nullptr;

  // The screen in front now: "HowToPlay", "Pause", "MatchMaking", "Selection", "Match", "Menu",
  // or "" for none of them.
  std::string_view Current() const;

protected:
  void Update() override;

private:
  std::string_view last_;  // the last of Current's names, told by its address
};
