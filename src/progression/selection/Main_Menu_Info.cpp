/*
 * Copies the stored balance and level into two labels whenever Update sees the canvas go from
 * hidden to shown.
 */
#include "progression/selection/Main_Menu_Info.h"

#include <cassert>
#include <string>

#include "core/GameSetting.h"
#include "platform/Canvas.h"
#include "platform/Text.h"
#include "progression/save/GameKeys_Asset.h"

void Main_Menu_Info::Refresh() {
  assert(_GameSetting && _GameSetting->_GameKeys && _CurrencyText && _LevelText && "the menu's figures are wired");
  const GameKeys_Asset& keys = *_GameSetting->_GameKeys;
  _CurrencyText->SetText(std::to_string(keys.Get_Currency()));
  _LevelText->SetText("Level " + std::to_string(keys.Get_LevelNumber()));
}

void Main_Menu_Info::Update() {
  const bool shown = !_Canvas || _Canvas->Enabled();
  // Since shown_ starts false, the first visible frame refreshes too; without a canvas that
  // happens once.
  if (shown && !shown_) Refresh();
  shown_ = shown;
}
