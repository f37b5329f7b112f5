#include "progression/First_Scene.h"

#include <algorithm>

#include "core/Static_Events.h"
#include "platform/Application.h"
#include "platform/AudioListener.h"
#include "platform/Image.h"
#include "platform/SceneManager.h"
#include "platform/Tweens.h"

void First_Scene::Start() {
  if (FirstScene) {
    Application::Current().SetTargetFrameRate(60);
    AudioListener::SetVolume(std::clamp(AudioListener::Volume() * 2, 0.0f, 1.0f));
  } else {
    Static_Events::Get().AdsEvents.ShowBanner.Raise();
  }
  LoadScene(Delay);
}

void First_Scene::LoadScene(float time) {
  StopSceneCor();
  if (time == 0) {
    SceneManager::LoadScene(SceneName);
    return;
  }
  if (_FillBar) {
    // Killed rather than paused: a paused fill left behind would fight the new one if resumed.
    Tweens::KillAll(_FillBar->GetObject());
    _FillBar->SetFillAmount(0);
    Tweens::Fill(_FillBar, 1, time).SetEase(Ease::Linear);
  }
  SceneCor = StartRoutine(LoadAfter(time));
}

void First_Scene::StopSceneCor() { StopRoutine(SceneCor); }

Routine First_Scene::LoadAfter(float time) {
  co_await Wait(time);
  SceneCor = {};
  SceneManager::LoadScene(SceneName);
}
