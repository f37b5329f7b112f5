#pragma once
// NEEDS_DISPLAY(): the first line of a test that opens a window. Without a display the test is
// skipped, unless CHAPAK_REQUIRE_DISPLAY is set (the ctest entry that runs the window tests
// under Xvfb sets it), where a missing display is a failure, not a silent skip.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "frontend/FrontEnd.h"

#define NEEDS_DISPLAY()                                                                   \
  do {                                                                                    \
    std::string noDisplayWhy;                                                             \
    if (!FrontEnd::DisplayAvailable(noDisplayWhy)) {                                      \
      if (std::getenv("CHAPAK_REQUIRE_DISPLAY")) FAIL() << "no display: " << noDisplayWhy; \
      GTEST_SKIP() << "no display: " << noDisplayWhy;                                     \
    }                                                                                     \
  } while (0)
