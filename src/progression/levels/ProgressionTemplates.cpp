/*
 * Builds object trees in code for the level setup and the match-making screen. Each function only
 * captures its arguments and returns a closure; the objects appear when that closure is called
 * with a parent. MatchMaking stores the closure from JoinRow in its manager, which later builds
 * one row from it per joining seat. The captured asset pointers are not owned, while the sound
 * clips are shared and kept alive by the closures.
 */
#include "progression/levels/ProgressionTemplates.h"

#include <cassert>
#include <string>

#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/SpriteAtlas.h"
#include "platform/Text.h"
#include "platform/UiBuild.h"
#include "progression/levels/Level_Manager.h"
#include "progression/online/Multiplayer_Connect_Manager.h"
#include "progression/online/Multiplayer_Stats_Info.h"

namespace {
using UiBuild::Label;
using UiBuild::Place;

}  // namespace

Template ProgressionTemplates::LevelManager(GameSetting* gs, Character_Container_Asset* cc,
                                            Level_Container_Asset* lc, Object* winScreen) {
  return [gs, cc, lc, winScreen](Object* parent) {
    Object* root = Object::Create("LevelManager", parent);
    auto* manager = root->AddComponent<Level_Manager>();
    manager->_GameSetting = gs;
    manager->_Character_Container = cc;
    manager->_Level_Container = lc;
    // The lookup happens when the template is built, so the win screen must already have its
    // Dialogue/Next child by then; a null winScreen skips the binding.
    Object* next = winScreen ? winScreen->Find("Dialogue/Next") : nullptr;
    auto* button = next ? next->GetComponent<Button>() : nullptr;
    assert((!winScreen || button) && "the win screen has no Dialogue/Next button");
    // The listener holds a bare pointer to manager, so the button must not be pressed after the
    // manager is gone.
    if (button) button->AddListener([manager] { manager->NextBtn(); });
    return root;
  };
}

Template ProgressionTemplates::JoinRow(Clip playerSound, Clip opponentSound) {
  return [playerSound, opponentSound](Object* parent) {
    SpriteAtlas::Register(PlayerJoinSprite, {90, 90});
    SpriteAtlas::Register(OpponentJoinSprite, {90, 90});
    Object* row = Object::Create("Row", parent);
    auto* rect = Place(row, {0.5f, 1}, {900, 100});
    // A top-edge pivot makes the anchored position describe the row's top, so the offsets 0, -110,
    // -220 that AddRow assigns stack the rows downwards.
    rect->pivot = {0.5f, 1};
    auto* info = row->AddComponent<Multiplayer_Stats_Info>();
    info->_AudioSource = row->AddComponent<AudioSource>();
    info->_PlayerSound = playerSound;
    info->_OpponentSound = opponentSound;
    info->_PlayerSprite = PlayerJoinSprite;
    info->_OpponentSprite = OpponentJoinSprite;
    // The rows stand on the panel's dark card.
    info->_NumberText = Label("Number", row, {0.06f, 0.5f}, {90, 90}, "");
    info->_NumberText->SetColor(Color{0.8f, 0.85f, 0.95f, 1});
    Object* picture = Object::Create("Picture", row);
    Place(picture, {0.18f, 0.5f}, {90, 90});
    info->_Image = picture->AddComponent<Image>();
    info->_Image->raycastTarget = false;
    Object* figure = Object::Create("Figure", picture);
    Place(figure, {0.5f, 0.5f}, {90, 90});
    info->_Figure = figure->AddComponent<Image>();
    info->_Figure->raycastTarget = false;
    info->_NameText = Label("Name", row, {0.6f, 0.5f}, {620, 90}, "");
    info->_NameText->alignment = TextAnchor::MiddleLeft;
    info->_NameText->SetColor(Color::White());
    return row;
  };
}

Template ProgressionTemplates::MatchMaking(GameSetting* gs, Character_Container_Asset* cc,
                                           Level_Container_Asset* lc, Clip playerSound,
                                           Clip opponentSound) {
  return [gs, cc, lc, playerSound, opponentSound](Object* parent) {
    Object* root = Object::Create("MatchMaking", parent);
    root->AddComponent<Canvas>()->sortingOrder = 30;
    auto* manager = root->AddComponent<Multiplayer_Connect_Manager>();
    manager->_GameSetting = gs;
    manager->_Character_Container = cc;
    manager->_Level_Container = lc;
    manager->_Prefab = JoinRow(playerSound, opponentSound);

    // The table shows dimly behind the panel, filling as players join; the texts stand on a
    // card of their own.
    Object* panel = Object::Create("Panel", root);
    panel->AddComponent<RectTransform>()->Stretch();
    panel->AddComponent<Image>()->color = Color{0.05f, 0.05f, 0.1f, 0.9f};
    Object* card = Object::Create("Card", panel);
    Place(card, {0.5f, 0.55f}, {1100, 880});
    card->AddComponent<Image>()->color = Color{0.12f, 0.16f, 0.3f, 0.96f};
    Label("Title", panel, {0.5f, 0.88f}, {1000, 120}, "Finding players", 72)->SetColor(Color::White());
    // The starting text matches CountdownSeconds and is overwritten on the first counted frame.
    manager->_TimeText = Label("Time", panel, {0.5f, 0.76f}, {200, 120}, "6", 96);
    manager->_TimeText->SetColor(Color{1, 0.85f, 0.25f, 1});
    Object* rows = Object::Create("Rows", panel);
    // Room for five rows: at the default spacing of 110 the height is 550, and the last row, 100
    // tall, spans 440 to 540. Keep the 5 in step with TableSize.
    Place(rows, {0.5f, 0.4f}, {900, 5 * manager->_RowSpacing});
    manager->_Connection_Button_Parent = rows;
    manager->_MainParent = panel;
    // Only the panel is hidden; the root stays active so that the manager can enable, subscribe
    // and later show the panel from ConnectIt.
    panel->SetActive(false);
    return root;
  };
}
