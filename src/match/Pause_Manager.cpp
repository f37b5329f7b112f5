#include "match/Pause_Manager.h"

#include <cassert>

#include "platform/Object.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"

bool Pause_Manager::IsOpen() const { return _Panel && _Panel->ActiveSelf(); }

void Pause_Manager::Pause() {
  assert(_Panel && "the pause manager is wired to its panel");
  if (IsOpen()) return;
  _Panel->SetActive(true);
  Time::SetTimeScale(0);
}

void Pause_Manager::Resume() {
  if (!IsOpen()) return;
  _Panel->SetActive(false);
  Time::SetTimeScale(1);
}

void Pause_Manager::Home() {
  Resume();
  SceneManager::LoadScene("GamePlay");
}

void Pause_Manager::OnDisable() {
  if (IsOpen()) Time::SetTimeScale(1);
}
