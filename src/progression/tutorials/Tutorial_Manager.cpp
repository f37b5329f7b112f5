#include "progression/tutorials/Tutorial_Manager.h"

#include <cassert>

#include "core/GameSetting.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "progression/save/GameKeys_Asset.h"

void Tutorial_Manager::Start() {
  assert(_GameSetting && _GameSetting->_GameKeys && _Hand && "the tutorial is wired to the game state and its pointer");
  if (_GameSetting->_GameKeys->Get_Tutorial() == 0) _Hand->GetObject()->SetActive(true);
}

void Tutorial_Manager::HandOff() {
  _GameSetting->_GameKeys->Set_Tutorial(1);
  _Hand->GetObject()->SetActive(false);
}

void Tutorial_Manager::Set_Hand(Vec2 pos, Object* parent, bool value, Vec3 _scale) {
  Object* hand = _Hand->GetObject();
  hand->SetActive(value);
  hand->SetParent(parent);
  _Hand->anchoredPosition = pos;
  hand->SetLocalScale(_scale);
}
