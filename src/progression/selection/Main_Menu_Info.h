#pragma once
// Main_Menu_Info: the main menu's coin balance and level, read from the save data each time the
// menu's canvas comes to the front (the first time, and after the selection screen closed with
// perhaps a purchase made). A component of the menu's root; the menu template wires it.
#include "platform/Component.h"

class Canvas;
class GameSetting;
class Text;

class Main_Menu_Info : public Component {
public:
  GameSetting* _GameSetting = nullptr;
  Canvas* _Canvas = nullptr;  // the menu's
  Text* _CurrencyText = nullptr;
  Text* _LevelText = nullptr;

  void Refresh();

protected:
  void Update() override;

private:
  bool shown_ = false;  // the canvas was enabled at the last frame
};
