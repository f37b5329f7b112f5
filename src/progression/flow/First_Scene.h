#pragma once
// First_Scene: a scene's loader. When it first runs it fills `_FillBar` over `Delay` seconds of
// game time and then loads `SceneName`; a Delay of 0 loads at once without touching the bar. The
// start-up loader (FirstScene) also sets the frame rate and raises the master volume; any other
// loader asks for the banner first.
//
// On a launch whose first-level tutorial is still pending (the stored flag, read through
// `_GameSetting`), the start-up loader with a RemoteValuesWait waits for the game's remote
// values before it loads: the remote tutorial switch decides the first match, and the values
// come some seconds after the loader starts. It loads once they are in and `Delay` has passed,
// or after RemoteValuesWait seconds from its start without them; its bar fills over that limit
// and is full when the scene loads. Every other launch loads after `Delay`.
#include <string>

#include "platform/Component.h"
#include "platform/Pending.h"
#include "platform/Routine.h"

class GameSetting;
class Image;

class First_Scene : public Component {
public:
  bool FirstScene = false;
  float Delay = 0;  // seconds
  Image* _FillBar = nullptr;  // may be left unset: the load is then only timed
  std::string SceneName = "GamePlay";
  RoutineHandle SceneCor;  // the pending load
  float RemoteValuesWait = 0;  // seconds; 0: never waits for the remote values
  GameSetting* _GameSetting = nullptr;  // may be left unset: the loader never waits then
  RoutineHandle ValuesCor;  // the load that follows the remote values' arrival

protected:
  void Start() override;

private:
  void LoadScene(float time);
  void StopSceneCor();
  Routine LoadAfter(float time);
  bool WaitsForRemoteValues() const;
  void LoadWithRemoteValues();
  Routine LoadOnceArrived(Pending<bool> arrived);
  void FillBar(float seconds);
  void Load();
};
