// The window's minimum size is worked out from the smallest text a screen draws: every label of
// the real scenes (the menus, the match and its outcome screens, the SDK's screen) is at least
// that size, so at the minimum no text is drawn smaller than the readable height.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/AppSetup.h"
#include "content/GameContent.h"
#include "engine/Engine.h"
#include "frontend/FrontEnd.h"
#include "platform/Canvas.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "sdk/hub/SdkScreen.h"
#include "support/ShippedContent.h"

namespace {
bool OnACanvas(const Object* o) {
  for (; o; o = o->Parent())
    if (o->GetComponent<Canvas>()) return true;
  return false;
}

// Every label under `root`, shown or not, that a canvas draws.
void CollectLabels(Object* root, std::vector<Text*>& out) {
  if (auto* text = root->GetComponent<Text>(); text && OnACanvas(root)) out.push_back(text);
  for (Object* child : root->Children()) CollectLabels(child, out);
}

std::string PathOf(const Object* o) {
  std::string path = o->Name();
  for (o = o->Parent(); o; o = o->Parent()) path = o->Name() + "/" + path;
  return path;
}
}  // namespace

TEST(ReadableText, NoLabelOfTheGameIsSmallerThanTheWindowsMinimumIsWorkedOutFor) {
  Log::SetQuiet(true);
  AppSetup setup(AppSetup::Options{}, ShippedContent());
  Engine& engine = setup.GetEngine();
  setup.LoadFirstScene();
  for (double t = 0; t < 60 && SceneManager::ActiveSceneName() != "GamePlay"; t += 0.05) engine.Step(0.05f);
  ASSERT_EQ(SceneManager::ActiveSceneName(), "GamePlay");
  engine.Step(0.05f);

  std::vector<Text*> labels;
  for (Object* root : engine.ActiveScene()->Roots()) CollectLabels(root, labels);
  ASSERT_NE(SdkScreen::Instance(), nullptr);
  Object* sdkScreen = SdkScreen::Instance()->GetObject();
  while (sdkScreen->Parent()) sdkScreen = sdkScreen->Parent();
  CollectLabels(sdkScreen, labels);
  EXPECT_GT(labels.size(), 50u);
  for (const Text* label : labels)
    EXPECT_GE(label->FontSize(), FrontEnd::kSmallestTextPixels) << PathOf(label->GetObject());
  Log::SetQuiet(false);
}
