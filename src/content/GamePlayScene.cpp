#include "content/GamePlayScene.h"

#include "content/ScreenWatcher.h"
#include "platform/Canvas.h"

#include <cassert>
#include <string_view>

#include "content/GameContent.h"
#include "content/GameData.h"
#include "content/ScreenWatcher.h"
#include "core/GamePlayManager.h"
#include "match/MatchTemplates.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/RunContext.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "progression/tweens/AssignMultiplePosition.h"
#include "progression/tweens/AssignMultipleScaleOnStart.h"
#include "progression/levels/Character_Container_Asset.h"
#include "progression/flow/FlowTemplates.h"
#include "progression/tutorials/How_To_Play_Card.h"
#include "progression/levels/Level_Container_Asset.h"
#include "progression/levels/Level_Manager.h"
#include "progression/online/Multiplayer_Connect_Manager.h"
#include "progression/selection/Player_Selection_Manager.h"
#include "progression/levels/ProgressionTemplates.h"
#include "progression/selection/SelectionTemplates.h"
#include "progression/tweens/TweenAnimationSystem.h"
#include "sdk/remote/ByteBrewRemoteConfig.h"
#include "sdk/promotion/RemoteCP.h"

static_assert(std::string_view(GamePlayScene::kName) == Level_Manager::GamePlaySceneName);
static_assert(std::string_view(GamePlayScene::kName) == FlowTemplates::kGamePlayScene);

namespace {
constexpr Vec2 kCrossPromoSize{300, 300};

struct RunAssets {
  Level_Container_Asset levels;
  Character_Container_Asset characters;
  std::shared_ptr<AudioClip> playerJoin;
  std::shared_ptr<AudioClip> opponentJoin;
};
// The run's, made by Register.
std::unique_ptr<RunAssets>& Assets() { return RunContext::Current().Own<std::unique_ptr<RunAssets>>(); }

Object* Required(Object* root, const char* path) {
  Object* o = root->Find(path);
  assert(o && "the template has this object");
  return o;
}

RectTransform* RectOf(Object* root, const char* path) {
  auto* rect = Required(root, path)->GetComponent<RectTransform>();
  assert(rect && "the menu's mode buttons and slots are UI elements");
  return rect;
}

// The outcome screens' buttons grow in one after another each time the screen appears.
void GrowInOnShow(Object* dialogue, std::initializer_list<const char*> paths) {
  auto* grow = dialogue->AddComponent<AssignMultipleScaleOnStart>();
  for (const char* path : paths) grow->ObjToScale.push_back(Required(dialogue, path));
  grow->speed = 0.25f;
  grow->DelayFactor = 0.1f;
  grow->OnEnableBool = true;
  grow->SpeedType = Ease::OutBack;
}

// `element` of `screen` rises into its place each time the screen appears.
void RiseIntoPlace(Object* screen, Object* element) {
  auto* slide = screen->AddComponent<AssignMultiplePosition>();
  slide->ObjToPosition = {element};
  slide->PositionsStart = {Vec3{0, -kCrossPromoSize.y / 2, 0}};
  slide->PositionsEnd = {Vec3{0, 0, 0}};
  slide->speed = 0.4f;
  slide->OnEnableBool = true;
  slide->SpeedType = Ease::OutBack;
}

// A title that breathes gently while its screen is up.
void Pulse(Object* title) {
  auto* pulse = title->AddComponent<TweenAnimationSystem>();
  pulse->enableScaleAnimation = true;
  pulse->Scale = {1.08f, 1.08f, 1};
  pulse->scaleSpeed = 0.8f;
  pulse->ease = Ease::InOutSine;
}
}  // namespace

void GamePlayScene::Register(const GameContent& content) {
  GameData& data = GameData::Get();
  data.Sounds = content.MakeSoundAsset();
  Assets() = std::make_unique<RunAssets>(RunAssets{content.MakeLevelContainer(&data.Setting),
                                                   content.MakeCharacterContainer(&data.Setting),
                                                   GameContent::MakeClip(content.PlayerJoinSound),
                                                   GameContent::MakeClip(content.OpponentJoinSound)});
  SceneManager::Register(kName, &GamePlayScene::Build);
}

void GamePlayScene::Build() {
  RunAssets* assets = Assets().get();
  assert(assets && "GamePlayScene::Register runs before the scene is loaded");
  GameSetting* gs = &GameData::Get().Setting;
  Level_Container_Asset* levels = &assets->levels;
  Character_Container_Asset* characters = &assets->characters;

  // First: the reset of the shared state and the save-data version rule come before anything
  // reads the store.
  Object::Create("GamePlayManager")->AddComponent<GamePlayManager>()->_GameSetting = gs;

  Instantiate(MatchTemplates::CameraRig());
  Object* hud = Instantiate(MatchTemplates::Hud(gs));
  Object* pause = Instantiate(MatchTemplates::PausePanel(hud));
  Object* win = Instantiate(MatchTemplates::WinScreen(gs, hud));
  Object* fail = Instantiate(MatchTemplates::FailScreen(gs, hud));
  GrowInOnShow(Required(win, "Dialogue"), {"Currency", "Double", "Next"});
  GrowInOnShow(Required(fail, "Dialogue"), {"Currency", "Double", "Revive", "Retry"});
  Instantiate(MatchTemplates::RoundEngine(gs));
  Instantiate(ProgressionTemplates::LevelManager(gs, characters, levels, win));

  Object* menu = Instantiate(SelectionTemplates::MainMenu(gs));
  Pulse(Required(menu, "Title"));
  // The cross-promotion button, once a picture has been downloaded: without one its placeholder
  // would promote the built-in store address, this game's own page. The button takes the
  // picture when it is made, so it comes with the first scene load after the download.
  Object* promo = Instantiate(RemoteCP::Prefab(kCrossPromoSize), menu);
  auto* promoRect = promo->GetComponent<RectTransform>();
  promoRect->anchorMin = promoRect->anchorMax = {0.86f, 0.42f};
  RiseIntoPlace(menu, promo);
  const ByteBrewRemoteConfig* remote = ByteBrewRemoteConfig::instance();
  if (!remote || !remote->GetSprite()) promo->SetActive(false);
  Object* selection = Instantiate(SelectionTemplates::PlayerSelection(gs, characters, menu, hud));

  Object* matchMaking = Instantiate(ProgressionTemplates::MatchMaking(gs, characters, levels, assets->playerJoin,
                                                                      assets->opponentJoin));
  Pulse(Required(matchMaking, "Panel/Title"));
  auto* connect = matchMaking->GetComponent<Multiplayer_Connect_Manager>();
  // The scene's components wake together when the build ends, so the manager finds the menu's
  // buttons in place when it becomes active and places them.
  connect->_MultiplayerModeBtn = RectOf(menu, SelectionTemplates::MultiplayerModeBtnPath);
  connect->_LevelModeBtn = RectOf(menu, SelectionTemplates::LevelModeBtnPath);
  connect->_Position1 = RectOf(menu, SelectionTemplates::Position1Path);
  connect->_Position2 = RectOf(menu, SelectionTemplates::Position2Path);

  auto* screens = Object::Create("ScreenWatcher")->AddComponent<ScreenWatcher>();
  screens->_GameSetting = gs;
  screens->MenuCanvas = menu->GetComponent<Canvas>();
  screens->SelectionCanvas = selection->GetComponent<Canvas>();
  screens->MatchMakingPanel = Required(matchMaking, "Panel");
  screens->MatchCanvas = hud->GetComponent<Canvas>();
  screens->PausePanel = Required(pause, "Panel");

  Instantiate(FlowTemplates::TutorialHand(gs));
  Object* card = Instantiate(FlowTemplates::HowToPlay(gs));
  auto* rules = card->GetComponent<How_To_Play_Card>();
  Required(menu, "HowToPlayBtn")->GetComponent<Button>()->AddListener([rules] { rules->Open(); });
  screens->HowToPlayCard = Required(card, "Card");
  Instantiate(FlowTemplates::DirectPlay(gs, selection->GetComponent<Player_Selection_Manager>()));
}
