#pragma once
// Guide_Manager: holds the pages of a guide, the index of the one shown and its tap-to-continue
// control. No flow of the game opens the guide or advances it, so its first run and
// TapToContinueBtn() (bound to the control) leave everything as it is.
#include <vector>

#include "platform/Component.h"

class GameSetting;
class Object;

class Guide_Manager : public Component {
public:
  Object* _Parent = nullptr;
  std::vector<Object*> Guide_Pages;
  Object* TapToContinueButton = nullptr;
  GameSetting* _GameSetting = nullptr;
  bool EnableTutorial = false;
  int Index = 0;

  void TapToContinueBtn() {}

protected:
  void Start() override {}
};
