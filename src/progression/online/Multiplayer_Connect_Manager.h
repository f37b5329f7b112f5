#pragma once
// Multiplayer_Connect_Manager: stages the simulated online match. On Multiplayer_Connect.ConnectIt
// (raised by the character selection screen in online mode) it seats a table of five on the
// online environment, shows the match-making panel with its countdown from 6 and one join row per
// seat, the first one or two almost at once and the others one by one, and starts the match
// through LevelManagerEvents.PlayBtn one second after the last row. A seat shows at the table
// from the moment its row announces it, so the table behind the panel fills as players join.
// When it becomes active it also places the main menu's two mode buttons as the remote mode
// switch says, in the order the run's first placement chose (GameSetting::MenuLevelModeFirst).
#include <functional>

#include "core/Static_Events.h"
#include "platform/Component.h"
#include "platform/Template.h"

class Character_Container_Asset;
class GameSetting;
class Level_Container_Asset;
class Object;
class RectTransform;
class Text;

class Multiplayer_Connect_Manager : public Component {
public:
  static constexpr int TableSize = 5;
  static constexpr float CountdownSeconds = 6;

  Template _Prefab;  // one join row, carrying Multiplayer_Stats_Info
  Object* _MainParent = nullptr;
  Text* _TimeText = nullptr;
  Object* _Connection_Button_Parent = nullptr;
  GameSetting* _GameSetting = nullptr;
  Character_Container_Asset* _Character_Container = nullptr;
  Level_Container_Asset* _Level_Container = nullptr;
  // The main menu's buttons and the two slots they take; placement is skipped while unset.
  RectTransform* _MultiplayerModeBtn = nullptr;
  RectTransform* _LevelModeBtn = nullptr;
  RectTransform* _Position1 = nullptr;
  RectTransform* _Position2 = nullptr;
  // Rows stack downwards from the top of _Connection_Button_Parent in the order they join, this
  // far apart (canvas units); rows without a RectTransform are left where they are.
  float _RowSpacing = 110;

  bool StartTime = false;
  float _time = 0;
  CharacterList list;
  RoutineHandle ProgressCor;
  bool doneBool = false;

  // Starts match-making: seats the online table and schedules the join rows and the start.
  virtual void ConnectIt();
  // Starts one join step for seat `index` of `totalCount`: a quick step waits a random
  // 0.05..0.5 s, any other `time` s. A repeating step replaces the running chain and, after its
  // row, chains the next seat; after the last seat it waits 1 s and runs `final` (may be empty).
  void Progress(int index, int totalCount, float time, bool Quick, std::function<void()> final,
                bool repeat);
  // Starts the match once: stops the countdown, raises PlayBtn with the table, hides the panel.
  void Done();

protected:
  void OnEnable() override;
  // Runs the countdown while StartTime is set.
  void Update() override;

private:
  Routine JoinStep(int index, int totalCount, float time, bool quick, std::function<void()> final,
                   bool repeat);
  // Gives each seat its name for the whole match, before the first row joins: the join list,
  // the name tags, the bubbles and the ranking all show it.
  void NameSeats();
  void AddRow(int index);
  void PlaceModeButtons();
};
