#pragma once
// ScreenWatcher: a component of the gameplay scene that writes a `screen` trace event each time
// the screen in front changes between the main menu, the character selection screen, the
// match-making panel and the match. The outcome screens write their own events; while one owns
// the screen nothing is written here. Tools (and the window's screenshot hook) read these events
// to know what a player is looking at.
#include <string>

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

  // The screen in front now: "Menu", "Selection", "MatchMaking", "Match", or "" for none of them.
  std::string Current() const;

protected:
  void Update() override;

private:
  std::string last_;
};
