#include "progression/flow/First_Scene.h"

#include <algorithm>
#include <string>

#include "core/GameSetting.h"
#include "core/Static_Events.h"
#include "platform/Application.h"
#include "platform/AudioListener.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/Tweens.h"
#include "progression/save/GameKeys_Asset.h"
#include "sdk/remote/ByteBrewRemoteConfig.h"

void First_Scene::Start() {
  if (FirstScene) {
    Application::Current().SetTargetFrameRate(60);
    AudioListener::SetVolume(std::clamp(AudioListener::Volume() * 2, 0.0f, 1.0f));
  } else {
    Static_Events::Of(Context()).AdsEvents.ShowBanner.Raise();
  }
  if (WaitsForRemoteValues()) {
    LoadWithRemoteValues();
    return;
  }
  LoadScene(Delay);
}

void First_Scene::LoadScene(float time) {
  StopSceneCor();
  if (time == 0) {
    SceneManager::LoadScene(SceneName);
    return;
  }
  FillBar(time);
  SceneCor = StartRoutine(LoadAfter(time));
}

void First_Scene::StopSceneCor() { StopRoutine(SceneCor); }

Routine First_Scene::LoadAfter(float time) {
  co_await Wait(time);
  SceneCor = {};
  if (ValuesCor) {
    StopRoutine(ValuesCor);
    Log::Debug("Loader: the game's remote values did not come within " + std::to_string(static_cast<int>(time)) +
               " s; loading \"" + SceneName + "\" without them.");
  }
  Load();
}

bool First_Scene::WaitsForRemoteValues() const {
  if (!FirstScene || RemoteValuesWait <= 0 || !_GameSetting || !_GameSetting->_GameKeys) return false;
  const ByteBrewRemoteConfig* remote = ByteBrewRemoteConfig::instance();
  return remote && !remote->ValuesArrived.Arrived() && _GameSetting->_GameKeys->Get_Tutorial() <= 0;
}

void First_Scene::LoadWithRemoteValues() {
  StopSceneCor();
  const float limit = std::max(RemoteValuesWait, Delay);
  FillBar(limit);
  SceneCor = StartRoutine(LoadAfter(limit));
  ValuesCor = StartRoutine(LoadOnceArrived(ByteBrewRemoteConfig::instance()->ValuesArrived));
}

Routine First_Scene::LoadOnceArrived(Pending<bool> arrived) {
  const double started = Time::GameTime();
  co_await arrived;
  const double left = Delay - (Time::GameTime() - started);
  if (left > 0) co_await Wait(left);
  ValuesCor = {};
  StopSceneCor();
  Load();
}

void First_Scene::FillBar(float seconds) {
  if (!_FillBar) return;
  // Killed rather than paused: a paused fill left behind would fight the new one if resumed.
  Tweens::KillAll(_FillBar->GetObject());
  _FillBar->SetFillAmount(0);
  Tweens::Fill(_FillBar, 1, seconds).SetEase(Ease::Linear);
}

void First_Scene::Load() {
  if (_FillBar) {
    Tweens::KillAll(_FillBar->GetObject());
    _FillBar->SetFillAmount(1);
  }
  SceneManager::LoadScene(SceneName);
}
