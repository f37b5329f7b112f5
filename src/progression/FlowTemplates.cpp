#include "progression/FlowTemplates.h"

#include <cassert>
#include <utility>

#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/UiBuild.h"
#include "progression/Direct_Play.h"
#include "progression/First_Level_Tutorial_Manager.h"
#include "progression/First_Scene.h"
#include "progression/Guide_Info_Panel.h"
#include "progression/Guide_Manager.h"

namespace {
using UiBuild::Label;
using UiBuild::MakeButton;
using UiBuild::Place;
Object* Panel(const char* name, Object* parent) { return UiBuild::Stretched(name, parent); }

Object* CanvasRoot(const char* name, Object* parent, int order) {
  Object* root = Object::Create(name, parent);
  root->AddComponent<Canvas>()->sortingOrder = order;
  return root;
}
}  // namespace

Template FlowTemplates::Loader(bool firstScene, float delay, std::string sceneName) {
  return [firstScene, delay, sceneName = std::move(sceneName)](Object* parent) {
    Object* root = CanvasRoot("Loader", parent, 0);
    Panel("Background", root)->AddComponent<Image>()->color = Color{0.1f, 0.1f, 0.15f, 1};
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
    return root;
  };
}

Template FlowTemplates::TutorialHand(GameSetting* gs) {
  return [gs](Object* parent) {
    Object* root = CanvasRoot("Tutorial", parent, 15);
    auto* tutorial = root->AddComponent<First_Level_Tutorial_Manager>();
    tutorial->_GameSetting = gs;

    Object* hand = Object::Create("Hand", root);
    tutorial->_Hand = Place(hand, {0.5f, 0.5f}, {160, 160});
    auto* picture = hand->AddComponent<Image>();
    picture->sprite = HandSprite;
    // The pointer sits over the word buttons and must not take their presses.
    picture->raycastTarget = false;
    // A player who needs no guidance dismisses the pointer with its own control.
    Button* skip = MakeButton("Skip", hand, {0.5f, 0.5f}, {220, 80}, "Skip", {0, 140});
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
