#pragma once
// First_Scene: a scene's loader. When it first runs it fills `_FillBar` over `Delay` seconds of
// game time and then loads `SceneName`; a Delay of 0 loads at once without touching the bar. The
// start-up loader (FirstScene) also sets the frame rate and raises the master volume; any other
// loader asks for the banner first.
#include <string>

#include "platform/Component.h"
#include "platform/Routine.h"

class Image;

class First_Scene : public Component {
public:
  bool FirstScene = false;
  float Delay = 0;  // seconds
  Image* _FillBar = nullptr;  // may be left unset: the load is then only timed
  std::string SceneName = "GamePlay";
  RoutineHandle SceneCor;  // the pending load

protected:
  void Start() override;

private:
  void LoadScene(float time);
  void StopSceneCor();
  Routine LoadAfter(float time);
};
