/*
 * Simulates players joining an online table, then hands the table over to start the match.
 * ConnectIt seats and names everyone at once, hides the seats and launches timed routines; each
 * JoinStep reveals one seat through AddRow, and the last step of the chain calls Done. The
 * countdown in Update runs beside this and only drives the text; the two agree because both derive
 * from CountdownSeconds. The menu button placement is independent of the match.
 */
#include "progression/online/Multiplayer_Connect_Manager.h"

#include <cassert>
#include <string>
#include <vector>

#include "core/GameSetting.h"
#include "match/Character_Asset.h"
#include "match/Character_Info.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "progression/levels/Character_Container_Asset.h"
#include "progression/levels/Environment_Info.h"
#include "progression/save/GameKeys_Asset.h"
#include "progression/levels/Level_Container_Asset.h"
#include "progression/online/Multiplayer_Stats_Info.h"
#include "progression/levels/Table_Setup.h"
#include "sdk/remote/ByteBrewRemoteConfig.h"

void Multiplayer_Connect_Manager::ConnectIt() {
  assert(_Character_Container && _Level_Container && _GameSetting && _GameSetting->_GameKeys &&
         _MainParent && _Connection_Button_Parent && _Prefab &&
         "Multiplayer_Connect_Manager is not wired");
  _Character_Container->RandomizeNames();
  _MainParent->SetActive(true);
  _time = CountdownSeconds;
  // The upper bound is exclusive, so this gives 1 or 2.
  const int count = Random::Range(1, 3);
  StartTime = true;

  Environment_Info* environment =
      Table_Setup::PlaceEnvironment(_Level_Container->MultiplayerEnvirnment);
  Table_Setup::MarkSelectedCharacter(*_Character_Container,
                                     _GameSetting->_GameKeys->Get_CharacterSelected());
  list = environment->CreateCharacters(TableSize, *_Character_Container);
  assert(static_cast<int>(list.size()) == TableSize && "the online table needs a layout of five seats");
  NameSeats();
  // A seat is taken when its row announces it.
  for (Character_Info* seated : list) seated->GetObject()->SetActive(false);

  // Only the chained rows share the countdown: with count 1 four rows wait 1.5 s each, with count
  // 2 three rows wait 2 s each, 6 s in both cases.
  const float T = CountdownSeconds / static_cast<float>(TableSize - count);
  // Quick steps run side by side outside ProgressCor, so with two of them seat 1 may join before
  // seat 0; both are due before the chain's first wait of at least 1.5 s ends.
  for (int i = 0; i < count; ++i) Progress(i, TableSize, T, true, {}, false);
  Progress(count, TableSize, T, false, [this] { Done(); }, true);

  auto& scoreUi = Static_Events::Of(Context()).GamePlay_UI.UpdateScoreUI;
  if (scoreUi.SubscriberCount() > 0) scoreUi.Raise(0);
}

void Multiplayer_Connect_Manager::Progress(int index, int totalCount, float time, bool Quick,
                                           std::function<void()> final, bool repeat) {
  if (repeat) {
    StopRoutine(ProgressCor);
    ProgressCor = StartRoutine(JoinStep(index, totalCount, time, Quick, std::move(final), true));
  } else {
    StartRoutine(JoinStep(index, totalCount, time, Quick, std::move(final), false));
  }
}

Routine Multiplayer_Connect_Manager::JoinStep(int index, int totalCount, float time, bool quick,
                                              std::function<void()> final, bool repeat) {
  co_await Wait(quick ? Random::Range(0.05f, 0.5f) : time);
  AddRow(index);
  if (!repeat) co_return;
  ++index;
  if (index < totalCount) {
    // This call stops the routine it is made from, since ProgressCor names this chain; final is
    // therefore passed as a copy and nothing more is done after it.
    Progress(index, totalCount, time, false, final, true);
    co_return;
  }
  if (final) {
    co_await Wait(1);
    final();
  }
}

void Multiplayer_Connect_Manager::NameSeats() {
  // The seat index picks from either list, so characters with _Male set at seats 0 and 2 take male
  // names 0 and 2, and no entry is used twice; each list needs up to TableSize names.
  for (std::size_t index = 0; index < list.size(); ++index) {
    Character_Asset* C = list[index]->Get_CharacterData();
    const std::vector<std::string>& names =
        C->_Male ? _Character_Container->_MaleNames : _Character_Container->_FemaleNames;
    assert(index < names.size() && "a name list holds fewer names than the online table has seats");
    C->_Name = names[index];
    list[index]->RefreshNameTag();
  }
}

void Multiplayer_Connect_Manager::AddRow(int index) {
  assert(index >= 0 && index < static_cast<int>(list.size()) &&
         "join row for a seat that is not at the table");
  Character_Info* seated = list[static_cast<std::size_t>(index)];
  Character_Asset* C = seated->Get_CharacterData();

  seated->GetObject()->SetActive(true);
  Object* row = Instantiate(_Prefab, _Connection_Button_Parent);
  auto* info = row ? row->GetComponent<Multiplayer_Stats_Info>() : nullptr;
  assert(info && "a join row template must carry Multiplayer_Stats_Info");
  info->Initialization(C, index + 1, seated->IsPlayer());
  row->SetParent(_Connection_Button_Parent);
  row->SetLocalPosition(Vec3::Zero());
  row->SetLocalEulerAngles(Vec3::Zero());
  row->SetLocalScale(Vec3::One());
  if (auto* rect = row->GetComponent<RectTransform>())
    rect->anchoredPosition = {0, -static_cast<float>(row->SiblingIndex()) * _RowSpacing};
}

void Multiplayer_Connect_Manager::Done() {
  // Nothing here clears the flag, so one component starts one match at most.
  if (doneBool) return;
  doneBool = true;
  StartTime = false;
  Static_Events::Of(Context()).LevelManagerEvents.PlayBtn.Raise(list);
  _MainParent->SetActive(false);
}

void Multiplayer_Connect_Manager::Update() {
  if (!StartTime) return;
  _time -= Time::DeltaTime();
  // The cast drops the fraction: 5.98 shows 5, and a last value just below zero shows 0.
  if (_TimeText) _TimeText->SetText(std::to_string(static_cast<int>(_time)));
  if (_time <= 0) StartTime = false;
}

void Multiplayer_Connect_Manager::PlaceModeButtons() {
  if (!_MultiplayerModeBtn || !_LevelModeBtn || !_Position1 || !_Position2) return;
  // The remote switch is read once and kept in the game settings, so a later placement after a
  // scene reload keeps the same button order even if the remote value has changed.
  if (_GameSetting && !_GameSetting->MenuLevelModeFirst)
    _GameSetting->MenuLevelModeFirst = ByteBrewRemoteConfig::Value("Mode") != 0;
  const bool levelModeFirst =
      _GameSetting ? *_GameSetting->MenuLevelModeFirst : ByteBrewRemoteConfig::Value("Mode") != 0;
  RectTransform* first = levelModeFirst ? _Position2 : _Position1;
  RectTransform* second = levelModeFirst ? _Position1 : _Position2;
  _MultiplayerModeBtn->anchoredPosition = first->anchoredPosition;
  _LevelModeBtn->anchoredPosition = second->anchoredPosition;
}

void Multiplayer_Connect_Manager::OnEnable() {
  Subscribe(Static_Events::Of(Context()).Multiplayer_Connect.ConnectIt, &Multiplayer_Connect_Manager::ConnectIt);
  PlaceModeButtons();
}
