/*
 * Builds the object trees of the main menu, the selection page and the selection screen, and wires
 * their components. Each public function returns a builder that creates nothing until it is called
 * with a parent. The menu has to be built before the selection screen, which takes the menu's
 * canvas and attaches listeners to its mode buttons. The page builder is handed to the selection
 * manager, which runs it once per character.
 */
#include "progression/selection/SelectionTemplates.h"

#include <cassert>
#include <string>
#include <string_view>

#include "match/Character_Asset.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/IconSprite.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/ScrollSnap.h"
#include "platform/SpriteAtlas.h"
#include "platform/Text.h"
#include "platform/UiBuild.h"
#include "platform/UiPaths.h"
#include "progression/levels/Character_Container_Asset.h"
#include "progression/selection/Main_Menu_Info.h"
#include "progression/selection/Player_Selection_Info.h"
#include "progression/selection/Player_Selection_Manager.h"
#include "progression/selection/Privacy_Options_Button.h"

// The menu's paths end in the names the bot finds the mode buttons by.
static_assert(std::string_view(SelectionTemplates::MultiplayerModeBtnPath)
                  .ends_with(UiPaths::MainMenu::kMultiplayerModeBtn));
static_assert(std::string_view(SelectionTemplates::LevelModeBtnPath).ends_with(UiPaths::MainMenu::kLevelModeBtn));

namespace {
using UiBuild::Label;
using UiBuild::MakeButton;
using UiBuild::Place;

constexpr Vec2 kPageSize{900, 800};
// Also the size registered for a pose sprite that the atlas does not know.
constexpr Vec2 kPoseSize{500, 700};
// Shared by the mode buttons and the lower button row, and registered as the size of unknown price
// sprites.
constexpr Vec2 kWideButton{420, 140};
// Heights as shares of the screen: the pages, and the row of buttons under them, which stays
// clear of a banner ad along the bottom edge.
constexpr float kPagesY = 0.6f;
constexpr float kButtonRowY = 0.235f;

Object* Backdrop(Object* parent, Color color) {
  Object* o = Object::Create("Background", parent);
  o->AddComponent<RectTransform>()->Stretch();
  o->AddComponent<Image>()->color = color;
  return o;
}

// Relies on MakeButton giving the button a child named "Caption" that carries a Text, so pass only
// buttons made there.
Text* CaptionOf(Button* b) { return b->GetObject()->Find("Caption")->GetComponent<Text>(); }

void RegisterIfUnknown(const std::string& sprite, Vec2 size) {
  // An entry the atlas already has keeps its own size, and an empty name is not registered.
  if (!sprite.empty() && !SpriteAtlas::Size(sprite)) SpriteAtlas::Register(sprite, size);
}

Button* ButtonAt(Object* root, const char* path) {
  // A null root, a wrong path and an object without a Button all end in the same assert, so a
  // renamed menu object shows up while the screen is being built.
  Object* o = root ? root->Find(path) : nullptr;
  Button* b = o ? o->GetComponent<Button>() : nullptr;
  assert(b && "the button is part of the main menu template");
  return b;
}
}  // namespace

Template SelectionTemplates::MainMenu(GameSetting* gs) {
  // The builder keeps only the pointer, so the game settings must outlive it and the menu it
  // creates.
  return [gs](Object* parent) {
    Object* root = Object::Create(UiPaths::MainMenu::kScreen, parent);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = MainMenuOrder;
    Backdrop(root, Color{0.15f, 0.35f, 0.55f, 1});
    Label("Title", root, {0.5f, 0.8f}, {1000, 200}, "Chapak", 140);
    // Top left, as the match's HUD shows them; the right-hand corner holds the menu's buttons.
    auto* info = root->AddComponent<Main_Menu_Info>();
    // Wired here because Refresh asserts on the settings and both labels the first time the canvas
    // is seen enabled.
    info->_GameSetting = gs;
    info->_Canvas = canvas;
    info->_LevelText = Label("Level", root, {0, 1}, {300, 80}, "", 56, {200, -80});
    info->_LevelText->SetColor(Color::White());
    info->_CurrencyText = Label("Currency", root, {0, 1}, {250, 80}, "", 48, {215, -170});
    info->_CurrencyText->SetColor(Color{1, 0.85f, 0.25f, 1});
    UiBuild::AddCoinIcon(info->_CurrencyText);
    Object* modes = Object::Create("ModeButtons", root);
    modes->AddComponent<RectTransform>()->Stretch();
    // The position markers and the buttons share these offsets, so they must change together. The
    // centres are 200 apart and the buttons 140 high, which leaves a gap of 60.
    const Vec2 first{0, -60};
    const Vec2 second{0, -260};
    Place(Object::Create("Position1", modes), {0.5f, 0.5f}, kWideButton, first);
    Place(Object::Create("Position2", modes), {0.5f, 0.5f}, kWideButton, second);
    MakeButton(UiPaths::MainMenu::kMultiplayerModeBtn, modes, {0.5f, 0.5f}, kWideButton, "Online", first);
    MakeButton(UiPaths::MainMenu::kLevelModeBtn, modes, {0.5f, 0.5f}, kWideButton, "Levels", second);
    MakeButton("HowToPlayBtn", root, {1, 1}, {380, 110}, "How to play", {-230, -90});
    // Run at once on the root, so its component lands on the root itself. Its button is 130 below
    // "How to play" (-220 against -90), which leaves 20 between two buttons 110 high.
    Privacy_Options_Button::Prefab()(root);
    return root;
  };
}

// The template leaves the pose sprite and the price empty; Initialization fills them once the
// character is known.
Template SelectionTemplates::Page(GameSetting* gs) {
  return [gs](Object* parent) {
    Object* page = Object::Create("Page", parent);
    Place(page, {0.5f, 0.5f}, kPageSize);
    auto* info = page->AddComponent<Player_Selection_Info>();
    info->_GameSetting = gs;
    Object* pose = Object::Create("Pose", page);
    Place(pose, {0.5f, 0.55f}, kPoseSize);
    info->_Image = pose->AddComponent<Image>();
    // The picture takes no pointer input, so it does not block what lies beneath it.
    info->_Image->raycastTarget = false;
    // The price label is made a child of this object, so when ShowLock hides the mark on an
    // unlocked page, the price disappears with it.
    info->_LockMark = Object::Create("Lock", page);
    Place(info->_LockMark, {0.5f, 0.5f}, {200, 200});
    auto* lock = info->_LockMark->AddComponent<Image>();
    lock->sprite = LockSprite;
    lock->raycastTarget = false;
    // The price's digits begin at the middle, so the coin and the digits together sit centred.
    info->_PriceText = Label("Price", info->_LockMark, {0.5f, 0}, {200, 60}, "", 40, {100, -40});
    UiBuild::AddCoinIcon(info->_PriceText);
    return page;
  };
}

Template SelectionTemplates::PlayerSelection(GameSetting* gs, Character_Container_Asset* cc,
                                             Object* mainMenu, Object* hud) {
  return [gs, cc, mainMenu, hud](Object* parent) {
    // The HUD is not required here: without it _GamePlayCanvas stays null, and the manager's Show
    // helper skips it when play starts.
    assert(gs && cc && mainMenu && "the selection screen needs its data and the main menu");
    RegisterIfUnknown(PriceEnableSprite, kWideButton);
    RegisterIfUnknown(PriceDisableSprite, kWideButton);
    // Registered before any page exists, because Initialization sizes each picture from its
    // sprite.
    for (const Character_Asset* ch : cc->Characters()) RegisterIfUnknown(ch->CharacterPoseSprite, kPoseSize);

    Object* root = Object::Create(UiPaths::PlayerSelection::kScreen, parent);
    auto* canvas = root->AddComponent<Canvas>();
    // The screen exists from the start but lies behind the menu until OpenPlayerSelection raises
    // its order.
    canvas->sortingOrder = Player_Selection_Manager::BehindOrder;
    auto* m = root->AddComponent<Player_Selection_Manager>();
    m->_GameSetting = gs;
    m->_Character_Container = cc;
    // Creates only the builder; the pages themselves are made in the manager's Awake, under
    // _Parent.
    m->_Prefab = Page(gs);
    m->_PlayerSelectionDialogue = canvas;
    // The menu object must carry its Canvas on the root, as the MainMenu template arranges.
    m->_MainMenuCanvas = mainMenu->GetComponent<Canvas>();
    m->_GamePlayCanvas = hud ? hud->GetComponent<Canvas>() : nullptr;
    // The HUD waits hidden behind the menus until play starts; only its Canvas is switched off,
    // so its components keep their bus subscriptions for the match that play starts.
    if (m->_GamePlayCanvas) m->_GamePlayCanvas->SetEnabled(false);
    m->_AudioSource = root->AddComponent<AudioSource>();
    m->_PriceEnableSprite = PriceEnableSprite;
    m->_PriceDisableSprite = PriceDisableSprite;

    Backdrop(root, Color{0.2f, 0.2f, 0.3f, 1});
    MakeButton("Close", root, {0, 1}, {160, 160}, "X", {110, -110})
        ->AddListener([m] { m->CloseButton(); });
    m->_CurrencyText = Label("Currency", root, {1, 1}, {300, 80}, "0", 48, {-200, -80});
    m->_CurrencyText->SetColor(Color{1, 0.85f, 0.25f, 1});
    UiBuild::AddCoinIcon(m->_CurrencyText);

    Object* snapObject = Object::Create("Snap", root);
    Place(snapObject, {0.5f, kPagesY}, kPageSize);
    auto* snap = snapObject->AddComponent<ScrollSnap>();
    // A screen's width apart: only the shown page is on the screen, so no neighbour covers the
    // close button or is cut at an edge; the arrows say there are more.
    snap->pageSpacing = canvas->referenceResolution.Get().x;
    Object* content = Object::Create("Content", snapObject);
    Place(content, {0.5f, 0.5f}, kPageSize);
    snap->content = content;
    m->_Snap = snap;
    // The same object is the scroll view's content and the parent of the pages, so the pages that
    // Awake creates are the ones being scrolled.
    m->_Parent = content;
    // The index argument is dropped because PageChange asks the scroll view for its current page.
    snap->AddPageChangedListener([m](int) { m->PageChange(); });

    // The arrows stand outside the page: centred 560 from the middle and 140 wide, they begin at
    // 490, while the page ends at 450.
    Button* previous =
        MakeButton(UiPaths::PlayerSelection::kPrevious, root, {0.5f, kPagesY}, {140, 140}, "<", {-560, 0});
    snap->SetPreviousButton(previous);
    // The manager keeps this button because ScrollToSelected clicks it, so the opening scroll
    // takes the same path as the player's own presses.
    m->_RightBtn = MakeButton(UiPaths::PlayerSelection::kNext, root, {0.5f, kPagesY}, {140, 140}, ">", {560, 0});
    snap->SetNextButton(m->_RightBtn);
    // A loudspeaker: the button plays one of the character's lines.
    Button* voice = MakeButton("Voice", root, {0.5f, kPagesY}, {120, 120}, "", {380, 300});
    voice->AddListener([m] { m->PlayRandomVoice(); });
    Object* speaker = Object::Create("Speaker", voice->GetObject());
    Place(speaker, {0.5f, 0.5f}, {84, 84});
    auto* speakerMark = speaker->AddComponent<Image>();
    speakerMark->sprite = IconSprite::Speaker;
    speakerMark->color = Color{0.15f, 0.15f, 0.2f, 1};
    // The icon lies on top of the button and must let the press through to it.
    speakerMark->raycastTarget = false;

    m->_NameText = Label("Name", root, {0.5f, 0.38f}, {600, 80}, "", 64);
    m->_TypeText = Label("Type", root, {0.5f, 0.33f}, {600, 60}, "", 40);
    m->_NameText->SetColor(Color::White());
    m->_TypeText->SetColor(Color{0.8f, 0.85f, 1, 1});

    // Select, Price and the video button share one position. Update_ shows exactly one of them for
    // a page, so they must not be made visible independently.
    m->_SelectButton = MakeButton("Select", root, {0.5f, kButtonRowY}, kWideButton, "Select", {-300, 0});
    m->_SelectButton->AddListener([m] { m->SelectBtn(); });
    m->_SelectButtonText = CaptionOf(m->_SelectButton);
    m->_PriceButton = MakeButton("Price", root, {0.5f, kButtonRowY}, kWideButton, "", {-300, 0});
    m->_PriceButton->AddListener([m] { m->BuyBtn(); });
    m->_PriceButtonText = CaptionOf(m->_PriceButton);
    // The button reads "Buy (coin) 15": the digits begin at its centre, the coin just left of
    // them, the word in the left part.
    auto* priceRect = m->_PriceButtonText->GetObject()->GetComponent<RectTransform>();
    // Half the button's width is 210, and moving the centre right by a quarter, 105, makes the
    // caption's box run from the button's middle to its right edge.
    priceRect->sizeDelta = {kWideButton.x / 2, kWideButton.y};
    priceRect->anchoredPosition = {kWideButton.x / 4, 0};
    UiBuild::AddCoinIcon(m->_PriceButtonText);
    // At -140 and 130 wide, the word covers -205 to -75, inside the button's left edge at -210,
    // and leaves 75 before the middle for the coin.
    Label("Buy", m->_PriceButton->GetObject(), {0.5f, 0.5f}, {130, kWideButton.y}, "Buy", 46, {-140, 0});
    // The manager swaps this image's sprite between the enabled and disabled look as the balance
    // allows.
    m->_PriceButtonImage = m->_PriceButton->GetComponent<Image>();
    m->_RVButton =
        MakeButton(UiPaths::PlayerSelection::kRV, root, {0.5f, kButtonRowY}, kWideButton, "Unlock (Ad)", {-300, 0});
    m->_RVButton->AddListener([m] { m->RVBtn(); });
    m->_NextButton =
        MakeButton(UiPaths::PlayerSelection::kPlay, root, {0.5f, kButtonRowY}, kWideButton, "Play", {300, 0});
    m->_NextButton->AddListener([m] { m->PlayBtn(); });

    m->_ScoreParent = Object::Create("ScoreParent", root);
    Place(m->_ScoreParent, {0.5f, 0.93f}, {600, 80});
    Label("Caption", m->_ScoreParent, {0.5f, 0.5f}, {600, 80}, "Online Match", 48);
    // Hidden at first; OpenPlayerSelection shows it for an online match and hides it for levels.
    m->_ScoreParent->SetActive(false);

    // These two buttons belong to the menu, not to this screen, and their listeners hold a bare
    // pointer to the manager, so the screen must live as long as the menu can be pressed.
    ButtonAt(mainMenu, MultiplayerModeBtnPath)->AddListener([m] { m->OpenPlayerMultiplayerButton(); });
    ButtonAt(mainMenu, LevelModeBtnPath)->AddListener([m] { m->OpenPlayerSinglePlayerButton(); });
    return root;
  };
}
