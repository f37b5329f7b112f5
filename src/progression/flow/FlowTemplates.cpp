#include "progression/flow/FlowTemplates.h"

#include <cassert>
#include <string>
#include <utility>

#include "match/Character_Sound_Handler.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/IconSprite.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/UiBuild.h"
#include "platform/UiPaths.h"
#include "progression/flow/Direct_Play.h"
#include "progression/tutorials/First_Level_Tutorial_Manager.h"
#include "progression/flow/First_Scene.h"
#include "progression/tutorials/Guide_Info_Panel.h"
#include "progression/tutorials/Guide_Manager.h"
#include "progression/tutorials/How_To_Play_Card.h"

namespace {
using UiBuild::Label;
using UiBuild::MakeButton;
using UiBuild::Place;
Object* Panel(const char* name, Object* parent) { return UiBuild::Stretched(name, parent); }

// A chant word as a label shows it: the spoken text's padding spaces dropped.
std::string ShownWord(const std::string& spoken) {
  std::string shown;
  for (char c : spoken) {
    if (c == ' ' && (shown.empty() || shown.back() == ' ')) continue;
    shown += c;
  }
  if (!shown.empty() && shown.back() == ' ') shown.pop_back();
  return shown;
}

Object* CanvasRoot(const char* name, Object* parent, int order) {
  Object* root = Object::Create(name, parent);
  root->AddComponent<Canvas>()->sortingOrder = order;
  return root;
}
}  // namespace

Template FlowTemplates::Loader(bool firstScene, float delay, std::string sceneName, GameSetting* gs) {
  return [firstScene, delay, sceneName = std::move(sceneName), gs](Object* parent) {
    Object* root = CanvasRoot("Loader", parent, 0);
    // The splash's sky, the game's name and its table while the game gets ready.
    Panel("Background", root)->AddComponent<Image>()->color = Color{0.55f, 0.82f, 0.98f, 1};
    Label("Title", root, {0.5f, 0.86f}, {1400, 220}, "Chapak", 170)->SetColor(Color::White());
    Object* table = Object::Create("Table", root);
    Place(table, {0.5f, 0.5f}, {960, 500});
    table->AddComponent<Image>()->sprite = IconSprite::Table;
    Object* bar = Object::Create("Bar", root);
    Place(bar, {0.5f, 0.2f}, {1200, 60});
    bar->AddComponent<Image>()->color = Color{0.3f, 0.3f, 0.3f, 1};
    auto* fill = Panel("Fill", bar)->AddComponent<Image>();
    fill->color = Color{0.95f, 0.75f, 0.2f, 1};
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->SetFillAmount(0);

    auto* loader = root->AddComponent<First_Scene>();
    loader->FirstScene = firstScene;
    loader->Delay = delay;
    loader->_FillBar = fill;
    loader->SceneName = sceneName;
    loader->_GameSetting = gs;
    if (gs && firstScene) loader->RemoteValuesWait = kRemoteValuesWait;
    return root;
  };
}

Template FlowTemplates::TutorialHand(GameSetting* gs) {
  return [gs](Object* parent) {
    Object* root = CanvasRoot(UiPaths::Tutorial::kScreen, parent, 15);
    auto* tutorial = root->AddComponent<First_Level_Tutorial_Manager>();
    tutorial->_GameSetting = gs;

    Object* hand = Object::Create(UiPaths::Tutorial::kHand, root);
    tutorial->_Hand = Place(hand, {0.5f, 0.5f}, {160, 160});
    auto* picture = hand->AddComponent<Image>();
    picture->sprite = HandSprite;
    // The pointer sits over the word buttons and must not take their presses.
    picture->raycastTarget = false;
    // A player who needs no guidance dismisses the pointer with its own control.
    Button* skip = MakeButton(UiPaths::Tutorial::kSkip, hand, {0.5f, 0.5f}, {220, 80}, "Skip", {0, 140});
    skip->AddListener([tutorial] { tutorial->HandOff(); });
    hand->SetActive(false);

    Text* message = Label("TwoTimesText", root, {0.5f, 0.55f}, {1000, 100},
                          "Press the word the hand points at");
    tutorial->_TwoTimesText = message->GetObject();
    tutorial->_TwoTimesText->SetActive(false);
    return root;
  };
}

Template FlowTemplates::GuidePages(GameSetting* gs, int pageCount,
                                   std::shared_ptr<AudioClip> infoSound) {
  assert(pageCount > 0 && "a guide has pages");
  return [gs, pageCount, infoSound](Object* parent) {
    Object* root = CanvasRoot("Guide", parent, 40);
    auto* guide = root->AddComponent<Guide_Manager>();
    guide->_GameSetting = gs;
    guide->_Parent = Panel("Pages", root);
    for (int i = 0; i < pageCount; ++i) {
      const std::string name = "Page" + std::to_string(i);
      Object* page = Panel(name.c_str(), guide->_Parent);
      page->AddComponent<Image>()->sprite = GuidePageSprite;
      page->SetActive(i == 0);
      guide->Guide_Pages.push_back(page);
    }
    Button* tap = MakeButton("TapToContinue", root, {0.5f, 0.1f}, {600, 120}, "Tap to continue");
    tap->AddListener([guide] { guide->TapToContinueBtn(); });
    guide->TapToContinueButton = tap->GetObject();

    Object* info = Object::Create("Info", root);
    Place(info, {0.9f, 0.9f}, {140, 140});
    auto* panel = info->AddComponent<Guide_Info_Panel>();
    panel->_AudioSource = info->AddComponent<AudioSource>();
    panel->_AudioSource->clip = infoSound;
    Button* sound = MakeButton("Sound", info, {0.5f, 0.5f}, {140, 140}, "?");
    sound->AddListener([panel] { panel->PlaySound(); });

    root->SetActive(false);
    return root;
  };
}

Template FlowTemplates::HowToPlay(GameSetting* gs) {
  return [gs](Object* parent) {
    Object* root = CanvasRoot(UiPaths::HowToPlay::kScreen, parent, HowToPlayOrder);
    auto* card = root->AddComponent<How_To_Play_Card>();
    card->_GameSetting = gs;
    // Dark and catching presses: the card is read before anything behind it is pressed.
    Object* cover = Panel(UiPaths::HowToPlay::kCard, root);
    cover->AddComponent<Image>()->color = Color{0, 0, 0, 0.85f};
    Object* sheet = Object::Create("Sheet", cover);
    Place(sheet, {0.5f, 0.5f}, {1500, 900});
    sheet->AddComponent<Image>()->color = Color{0.15f, 0.35f, 0.55f, 1};
    Label("Title", sheet, {0.5f, 0.9f}, {1200, 110}, "How to play", 80)->SetColor(Color::White());
    const char* lines[] = {
        "Round the table, each one says the next word of the chant.",
        "Phase N: N counts with Machli, N Pani Mai Gai, N Chapak.",
        "Press the right word on your turn. Wrong is out; last one wins.",
    };
    for (int i = 0; i < 3; ++i) {
      const std::string name = "Line" + std::to_string(i + 1);
      Label(name.c_str(), sheet, {0.5f, 0.76f - 0.09f * static_cast<float>(i)}, {1420, 70}, lines[i], 36)
          ->SetColor(Color::White());
    }
    // The picture: phase 2 of the chant, one tile per turn, coloured by its word.
    Object* chant = Object::Create("Chant", sheet);
    Place(chant, {0.5f, 0.38f}, {1420, 200});
    Label("Caption", chant, {0.5f, 1}, {1420, 60}, "Phase 2, one turn after another:", 34, {0, -20})
        ->SetColor(Color{0.8f, 0.85f, 0.95f, 1});
    // The words are the ones the characters say, so the card cannot teach another chant.
    const Color colors[] = {{0.95f, 0.75f, 0.2f, 1}, {0.45f, 0.8f, 0.95f, 1}, {0.95f, 0.45f, 0.4f, 1}};
    constexpr int kPhase = 2;
    for (int i = 0; i < 3 * kPhase; ++i) {
      const int word = i / kPhase;
      const std::string name = "Tile" + std::to_string(i + 1);
      Object* tile = Object::Create(name.c_str(), chant);
      Place(tile, {0.5f, 0.35f}, {220, 100}, {-590 + 236.0f * static_cast<float>(i), 0});
      tile->AddComponent<Image>()->color = colors[word];
      Label("Word", tile, {0.5f, 0.5f}, {220, 100}, ShownWord(Character_Sound_Handler::WordText(word, kPhase)), 30);
    }
    // High enough to stay clear of a banner along the bottom edge.
    MakeButton(UiPaths::HowToPlay::kClose, sheet, {0.5f, 0.2f}, {420, 120}, "Got it")
        ->AddListener([card] { card->Close(); });
    cover->SetActive(false);
    card->_Card = cover;
    return root;
  };
}

Template FlowTemplates::BlackCover() {
  return [](Object* parent) {
    Object* root = CanvasRoot("BlackImage", parent, 100);
    Panel("Cover", root)->AddComponent<Image>()->color = Color{0, 0, 0, 1};
    root->SetActive(false);
    return root;
  };
}

Template FlowTemplates::DirectPlay(GameSetting* gs, Player_Selection_Manager* player, Object* light) {
  return [gs, player, light](Object* parent) {
    Object* root = Object::Create("DirectPlay", parent);
    auto* direct = root->AddComponent<Direct_Play>();
    direct->_GameSetting = gs;
    direct->_Player = player;
    direct->BlackImage = BlackCover()(root);
    direct->_DirectionalLight = light;
    if (!light) {
      direct->_DirectionalLight = Object::Create("DirectionalLight", root);
      direct->_DirectionalLight->SetActive(false);
    }
    return root;
  };
}
