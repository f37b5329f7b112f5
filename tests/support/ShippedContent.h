#pragma once
// The game's own content files, loaded once for the tests that run the real scenes.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "content/GameContent.h"

inline const GameContent& ShippedContent() {
  static const GameContent content = [] {
    std::string error;
    auto loaded = GameContent::Load(GameContent::DefaultDir, error);
    EXPECT_TRUE(loaded) << error;
    return std::move(*loaded);
  }();
  return content;
}
