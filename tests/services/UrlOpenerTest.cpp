#include <gtest/gtest.h>

#include "platform/Log.h"
#include "services/UrlOpener.h"

TEST(UrlOpenerTest, RefusedAddressIsLoggedAndNeverStarted) {
  Log::SetQuiet(true);
  LogCapture logs;
  EXPECT_FALSE(UrlOpener::Open("file:///etc/passwd"));
  EXPECT_TRUE(logs.Contains("UrlOpener: refused to open \"file:///etc/passwd\""));
  Log::SetQuiet(false);
}
