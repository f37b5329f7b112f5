#include "match/MatchTemplates.h"

#include <cassert>
#include <string>

#include "match/Button_Row.h"
#include "match/Chapak_Follow_Manager.h"
#include "match/Camera_Manager.h"
#include "match/Character_Info.h"
#include "match/Character_Sound_Handler.h"
#include "match/GamePlay_UI_Manager.h"
#include "match/Lose_Manager.h"
#include "match/Pause_Manager.h"
#include "match/Stats_Info.h"
#include "match/Win_Manager.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Figure.h"
#include "platform/IconSprite.h"
#include "platform/Image.h"
#include "platform/Marker.h"
#include "platform/NameTag.h"
#include "platform/Object.h"
#include "platform/Outline.h"
#include "platform/ParticleSystem.h"
#include "platform/RectTransform.h"
#include "platform/SpriteAtlas.h"
#include "platform/Text.h"
#include "platform/UiBuild.h"
#include "platform/UiPaths.h"

namespace {
using UiBuild::Label;
using UiBuild::MakeButton;
using UiBuild::Place;

// The outcome screens' row of buttons, as a share of the screen's height: clear of the tallest
// banner ad the networks pin along the bottom edge (54 dp, 162 px) with room for the shadow, and
// below the fail screen's ranking.
constexpr float kButtonRowY = 0.225f;
// The lowest edge of the match's controls, in pixels of the 1080-pixel high screen: above the
// band a banner may cover, with room for a button's shadow.
constexpr float kControlsFloor = UiBuild::kBannerBand * 1080 + 20;
// Centre heights of a control of height `h` standing on that floor: from the screen's bottom
// edge, and from its middle (the decision panel's slots).
constexpr float OnFloor(float h) { return kControlsFloor + h / 2; }
constexpr float OnFloorFromMiddle(float h) { return OnFloor(h) - 540; }

Object* Panel(const char* name, Object* parent, bool stretch = true) {
  Object* o = Object::Create(name, parent);
  auto* r = o->AddComponent<RectTransform>();
  if (stretch) r->Stretch();
  return o;
}

Canvas* MakeCanvas(Object* o, int order) {
  auto* c = o->AddComponent<Canvas>();
  c->sortingOrder = order;
  return c;
}

Object* Required(Object* root, const char* path) {
  Object* o = root ? root->Find(path) : nullptr;
  assert(o && "the object is part of the HUD template");
  return o;
}
}  // namespace

Template MatchTemplates::WordButton(int index, const char* caption) {
  return [index, caption](Object* parent) {
    const std::string name = UiPaths::MatchHud::WordName(index);
    return MakeButton(name.c_str(), parent, {0.5f, 0.5f}, {420, 140}, caption)->GetObject();
  };
}

Template MatchTemplates::Slot(const char* name) {
  return [name](Object* parent) {
    Object* o = Object::Create(name, parent);
    Place(o, {0.5f, 0.5f}, {420, 140});
    return o;
  };
}

Template MatchTemplates::Countdown() {
  return [](Object* parent) {
    Object* o = Panel(UiPaths::MatchHud::kCountdown, parent);
    // A light backing: the digit reads on anything behind it (the front seat's dark hair).
    Object* backing = Object::Create("Backing", o);
    Place(backing, {0.5f, 0.5f}, {240, 260});
    auto* disc = backing->AddComponent<Image>();
    disc->color = Color{1, 1, 1, 0.85f};
    disc->raycastTarget = false;
    Label("Digit", o, {0.5f, 0.5f}, {300, 300}, "3", 200);
    o->SetActive(false);
    return o;
  };
}

Template MatchTemplates::HintControl() {
  return [](Object* parent) {
    Button* b = MakeButton(UiPaths::MatchHud::kHint, parent, {1, 0}, {180, 180}, "Hint", {-120, OnFloor(180)});
    Label("Count", b->GetObject(), {1, 1}, {70, 70}, "", 36);
    Object* badge = Object::Create("AdBadge", b->GetObject());
    Place(badge, {0, 1}, {70, 70});
    badge->AddComponent<Image>()->sprite = IconSprite::RewardedBadge;
    badge->SetActive(false);
    return b->GetObject();
  };
}

Template MatchTemplates::Hud(GameSetting* gs) {
  return [gs](Object* parent) {
    Object* root = Object::Create(UiPaths::MatchHud::kScreen, parent);
    MakeCanvas(root, 10);
    auto* ui = root->AddComponent<GamePlay_UI_Manager>();
    ui->_GameSetting = gs;
    ui->_AudioSource = root->AddComponent<AudioSource>();

    Object* panel = Panel(UiPaths::MatchHud::kPanel, root);
    ui->_ScoreText = Label("Score", panel, {0.1f, 0.93f}, {300, 80}, "0");
    ui->_CurrencyText = Label("Currency", panel, {0.9f, 0.93f}, {300, 80}, "0");
    UiBuild::AddCoinIcon(ui->_CurrencyText);
    ui->_HightestScoreParent = Object::Create("HightestScore", panel);
    Place(ui->_HightestScoreParent, {0.1f, 0.85f}, {300, 80});
    ui->_HightestScoreText =
        Label("Value", ui->_HightestScoreParent, {0.5f, 0.5f}, {300, 80}, "0");
    // The online HUD's two figures say what they count; each caption goes with its figure.
    Label("Caption", ui->_ScoreText->GetObject(), {0.5f, 0.5f}, {160, 60}, "Score", 30, {130, 0});
    Label("Caption", ui->_HightestScoreParent, {0.5f, 0.5f}, {160, 60}, "Best", 30, {130, 0});
    // A level shows its level and round where an online match shows its score and best score
    // (the two never show together): the top middle stays free for the far seats' bubbles.
    ui->_LevelText = Label("Level", panel, {0.1f, 0.93f}, {300, 80}, "");
    ui->_RoundText = Label("Round", panel, {0.1f, 0.85f}, {300, 80}, "");
    Object* hint = HintControl()(panel);
    ui->_HintParent = hint;
    ui->_HintButton = {hint->GetComponent<Button>()};
    ui->_HintCountText = hint->Find("Count")->GetComponent<Text>();
    ui->_HintAdParent = hint->Find("AdBadge");
    ui->_HintButton[0]->AddListener([ui] { ui->HintButton(); });
    // Bottom left, above a banner: clear of the figures along the top and of the hint.
    MakeButton(UiPaths::MatchHud::kPause, panel, {0, 0}, {150, 150}, "II", {110, OnFloor(150)});

    Object* decision = Panel("Decision", root);
    ui->_Dialogue = decision;
    ui->_ButtonParent1 = Slot("Slot1")(decision);
    // The word buttons stand on the floor of the controls, above a banner.
    const float slotY = OnFloorFromMiddle(140);
    ui->_ButtonParent1->GetComponent<RectTransform>()->anchoredPosition = {-260, slotY};
    ui->_ButtonParent2 = Slot("Slot2")(decision);
    ui->_ButtonParent2->GetComponent<RectTransform>()->anchoredPosition = {260, slotY};
    ui->_CenterButton = Slot("Center")(decision);
    ui->_CenterButton->GetComponent<RectTransform>()->anchoredPosition = {0, slotY};
    const char* captions[] = {"1 Machli", "Pani Mai Gai", "Chapak"};
    for (int i = 0; i < 3; ++i) {
      Object* word = WordButton(i, captions[i])(decision);
      auto* button = word->GetComponent<Button>();
      button->AddListener([ui, i] { ui->DecisionBtn(i); });
      ui->_Stage_Buttons.push_back(button);
      word->SetActive(false);
    }
    ui->_Stage1_Button_Text = decision->Find("Word0/Caption")->GetComponent<Text>();
    decision->SetActive(false);

    ui->_CountingParent = Countdown()(root);
    ui->_CountText = ui->_CountingParent->Find("Digit")->GetComponent<Text>();
    return root;
  };
}

Template MatchTemplates::PausePanel(Object* hud) {
  return [hud](Object* parent) {
    Object* root = Object::Create(UiPaths::PausePanel::kScreen, parent);
    MakeCanvas(root, PauseOrder);
    auto* pause = root->AddComponent<Pause_Manager>();
    Object* panel = Panel("Panel", root);
    // Dark and catching presses: nothing of the match is pressed while it waits.
    panel->AddComponent<Image>()->color = Color{0, 0, 0, 0.8f};
    Label("Title", panel, {0.5f, 0.7f}, {800, 120}, "Paused", 96)->SetColor(Color::White());
    MakeButton(UiPaths::PausePanel::kResume, panel, {0.5f, 0.5f}, {420, 140}, "Resume", {0, 20})
        ->AddListener([pause] { pause->Resume(); });
    MakeButton(UiPaths::PausePanel::kHome, panel, {0.5f, 0.5f}, {420, 140}, "Home", {0, -160})
        ->AddListener([pause] { pause->Home(); });
    panel->SetActive(false);
    pause->_Panel = panel;
    const std::string pauseButton = UiPaths::Path({UiPaths::MatchHud::kPanel, UiPaths::MatchHud::kPause});
    Required(hud, pauseButton.c_str())->GetComponent<Button>()->AddListener([pause] { pause->Pause(); });
    return root;
  };
}

namespace {
// `sheet`: the opaque card (its centre height as a share of the screen, and its size) the
// screen's texts stand on, so no name tag of the table behind shows through them.
Object* OutcomeScreen(const char* name, Decision_Manager* m, Object* root, GameSetting* gs,
                      Object* hud, const char* title, float sheetY, Vec2 sheetSize) {
  MakeCanvas(root, 20);
  m->_GameSetting = gs;
  m->_DialogueName = name;
  m->_GamePlayDialogue = Required(hud, UiPaths::MatchHud::kPanel);
  m->HightestScoreParent = Required(hud, "Panel/HightestScore");
  m->_AudioSource = root->AddComponent<AudioSource>();
  Object* dialogue = Panel("Dialogue", root);
  dialogue->AddComponent<Image>()->color = Color{0, 0, 0, 0.8f};
  Object* sheet = Object::Create("Sheet", dialogue);
  Place(sheet, {0.5f, sheetY}, sheetSize);
  sheet->AddComponent<Image>()->color = Color{0.12f, 0.16f, 0.3f, 1};
  Label("Title", dialogue, {0.5f, 0.84f}, {800, 120}, title, 96)->SetColor(Color::White());
  m->_Dialogue = dialogue;
  // The balance's digits begin at the middle, so the coin and the digits together sit centred.
  m->_CurrencyText = Label("Currency", dialogue, {0.5f, 0.72f}, {400, 80}, "0", 48, {200, 0});
  m->_CurrencyText->SetColor(Color{1, 0.85f, 0.25f, 1});
  UiBuild::AddCoinIcon(m->_CurrencyText);
  // The buttons sit above the bottom edge, where a banner ad may be shown.
  // The caption says what the button costs: a rewarded video.
  Button* twice = MakeButton("Double", dialogue, {0.5f, kButtonRowY}, {420, 120}, "x2 (watch ad)", {-260, 0});
  twice->AddListener([m] { m->DoubleCurrencyRewardButton(); });
  m->_DoubleCurrencyButton = twice->GetObject();
  dialogue->SetActive(false);
  return dialogue;
}

// The row of `buttons` (under `dialogue`) stays centred as buttons go.
void CentredRow(Object* dialogue, std::initializer_list<const char*> buttons, float spacing) {
  auto* row = dialogue->AddComponent<Button_Row>();
  for (const char* name : buttons) row->Buttons.push_back(Required(dialogue, name));
  row->Spacing = spacing;
  row->Arrange();
}
}  // namespace

Template MatchTemplates::WinScreen(GameSetting* gs, Object* hud) {
  return [gs, hud](Object* parent) {
    Object* root = Object::Create(UiPaths::WinScreen::kScreen, parent);
    auto* m = root->AddComponent<Win_Manager>();
    Object* dialogue = OutcomeScreen("Win", m, root, gs, hud, "You Win", 0.78f, {1000, 330});
    MakeButton(UiPaths::WinScreen::kNext, dialogue, {0.5f, kButtonRowY}, {420, 120}, "Next", {260, 0});
    CentredRow(dialogue, {"Double", UiPaths::WinScreen::kNext}, 520);
    return root;
  };
}

Template MatchTemplates::FailScreen(GameSetting* gs, Object* hud) {
  return [gs, hud](Object* parent) {
    Object* root = Object::Create(UiPaths::FailScreen::kScreen, parent);
    auto* m = root->AddComponent<Lose_Manager>();
    // Below the top edge's "Sound off" mark of a muted window.
    Object* dialogue = OutcomeScreen("Fail", m, root, gs, hud, "Out!", 0.605f, {1000, 720});
    m->_ParentStats = Object::Create("Stats", dialogue);
    Place(m->_ParentStats, {0.5f, 0.47f}, {900, 400});
    m->_StatsPrefab = StatsRow();
    // Three buttons in the row: x2, Revive, Retry.
    m->_DoubleCurrencyButton->GetComponent<RectTransform>()->anchoredPosition = {-460, 0};
    MakeButton(UiPaths::FailScreen::kRevive, dialogue, {0.5f, kButtonRowY}, {420, 120}, "Revive")
        ->AddListener([m] { m->ReviveRewardedButton(); });
    MakeButton(UiPaths::FailScreen::kRetry, dialogue, {0.5f, kButtonRowY}, {420, 120}, "Retry", {460, 0})
        ->AddListener([m] { m->Retry(); });
    CentredRow(dialogue, {"Double", UiPaths::FailScreen::kRevive, UiPaths::FailScreen::kRetry}, 460);
    return root;
  };
}

Template MatchTemplates::StatsRow() {
  return [](Object* parent) {
    SpriteAtlas::Register(PlayerRowSprite, {56, 56});
    SpriteAtlas::Register(AiRowSprite, {56, 56});
    Object* row = Object::Create("Row", parent);
    // A little less tall than Lose_Manager::kRowPitch, so the rows' backings stay apart.
    Place(row, {0.5f, 0.5f}, {900, 60});
    row->AddComponent<Image>()->color = Color{1, 1, 1, 0.12f};
    auto* info = row->AddComponent<Stats_Info>();
    info->_Player = PlayerRowSprite;
    info->_AI = AiRowSprite;
    Object* picture = Object::Create("Picture", row);
    Place(picture, {0.15f, 0.5f}, {56, 56});
    info->_Image = picture->AddComponent<Image>();
    Object* figure = Object::Create("Figure", picture);
    Place(figure, {0.5f, 0.5f}, {56, 56});
    info->_Figure = figure->AddComponent<Image>();
    info->_Figure->raycastTarget = false;
    info->_NumberText = Label("Number", row, {0.05f, 0.5f}, {80, 80}, "");
    info->_NameText = Label("Name", row, {0.45f, 0.5f}, {400, 80}, "");
    info->_AmountText = Label("Amount", row, {0.9f, 0.5f}, {150, 80}, "");
    // The rows stand on the outcome screen's dark backdrop.
    for (Text* label : {info->_NumberText, info->_NameText, info->_AmountText}) label->SetColor(Color::White());
    return row;
  };
}

Template MatchTemplates::Arrow() {
  return [](Object* parent) {
    Object* o = Object::Create("Arrow", parent);
    o->AddComponent<Marker>();
    o->SetActive(false);
    return o;
  };
}

Template MatchTemplates::Blast() {
  return [](Object* parent) {
    Object* o = Object::Create("Blast", parent);
    o->AddComponent<ParticleSystem>()->duration = 1.5f;
    o->SetActive(false);
    return o;
  };
}

Template MatchTemplates::RoundEngine(GameSetting* gs) {
  return [gs](Object* parent) {
    Object* root = Object::Create("RoundEngine", parent);
    auto* engine = root->AddComponent<Chapak_Follow_Manager>();
    engine->_GameSetting = gs;
    engine->_Arrow = Arrow()(root);
    engine->_Blast = Blast()(root)->GetComponent<ParticleSystem>();
    return root;
  };
}

Template MatchTemplates::CameraRig() {
  return [](Object* parent) {
    Object* o = Object::Create("MainCamera", parent);
    o->SetLocalPosition({0, 6, -8});
    o->SetLocalEulerAngles({35, 0, 0});
    auto* manager = o->AddComponent<Camera_Manager>();
    manager->_Camera = o->AddComponent<Camera>();
    return o;
  };
}

Template MatchTemplates::Seat(GameSetting* gs) {
  return [gs](Object* parent) {
    Object* root = Object::Create("Seat", parent);
    auto* info = root->AddComponent<Character_Info>();
    auto* voice = root->AddComponent<Character_Sound_Handler>();
    info->_GameSetting = gs;
    info->_Character_Sound_Handler = voice;
    info->_Animator = root->AddComponent<Animator>();
    voice->_CharacterInfo = info;
    voice->_GameSetting = gs;
    voice->_AudioSource = root->AddComponent<AudioSource>();

    Object* body = Object::Create("Body", root);
    auto* outline = body->AddComponent<Outline>();
    outline->SetEnabled(false);
    info->_Outlines = {outline};
    info->ArowPosition = Object::Create("ArrowAnchor", root);
    info->ArowPosition->SetLocalPosition({0, 2.2f, 0});
    info->_TextParent = Object::Create("NameTag", root);
    info->_TextParent->SetLocalPosition({0, 1.8f, 0});
    info->_Text = Object::Create("Text", info->_TextParent)->AddComponent<Text>();
    info->_NameTag = info->_Text->GetObject()->AddComponent<NameTag>();
    info->_Figure = root->AddComponent<Figure>();
    info->_Figure->animator = info->_Animator;
    info->_Figure->outline = outline;
    info->_Figure->markerAnchor = info->ArowPosition;
    return root;
  };
}
