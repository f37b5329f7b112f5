#include "progression/tutorials/How_To_Play_Card.h"

#include <cassert>

#include "core/GameSetting.h"
#include "platform/Object.h"
#include "platform/Time.h"
#include "progression/save/GameKeys_Asset.h"

bool How_To_Play_Card::IsOpen() const { return _Card && _Card->ActiveSelf(); }

void How_To_Play_Card::Start() {
  assert(_GameSetting && _GameSetting->_GameKeys && _Card && "the card is wired to the game state and its panel");
  if (_GameSetting->_GameKeys->Get_GuideTutorial() == 0) Open();
}

void How_To_Play_Card::Open() {
  if (IsOpen()) return;
  _Card->SetActive(true);
  Time::SetTimeScale(0);
}

void How_To_Play_Card::Close() {
  if (!IsOpen()) return;
  _Card->SetActive(false);
  Time::SetTimeScale(1);
  if (_GameSetting->_GameKeys->Get_GuideTutorial() == 0) _GameSetting->_GameKeys->Set_GuideTutorial(1);
}

void How_To_Play_Card::OnDisable() {
  if (IsOpen()) Time::SetTimeScale(1);
}
