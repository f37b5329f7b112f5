#include "content/LoaderScene.h"

#include <string_view>

#include "content/GameData.h"
#include "content/SplashScene.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "progression/flow/FlowTemplates.h"

static_assert(std::string_view(LoaderScene::kName) == SplashScene::kLoaderScene,
              "the splash scene leaves for the loader scene");

void LoaderScene::Register() {
  SceneManager::Register(kName, [] {
    Instantiate(FlowTemplates::Loader(true, FlowTemplates::kLoaderDelay, FlowTemplates::kGamePlayScene,
                                      &GameData::Get().Setting));
  });
}
