#include <gtest/gtest.h>

#include "platform/Log.h"
#include "services/UrlOpener.h"

TEST(UrlOpenerTest, OnlyWebAndStoreAddressesReachTheOpener) {
  struct Case {
    const char* url;
    bool allowed;
  };
  const Case cases[] = {
      {"https://play.example/x", true},    {"HTTP://play.example/x", true},   {"market://details?id=a", true},
      {"file:///etc/passwd", false},       {"javascript:alert(1)", false},    {"-n", false},
      {"--help=https://x", false},         {"https://x/\ny", false},          {"", false},
      {"ssh://host", false},               {":https//x", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(UrlOpener::IsAllowed(c.url), c.allowed);
  }
}

TEST(UrlOpenerTest, RefusedAddressIsLoggedAndNeverStarted) {
  Log::SetQuiet(true);
  LogCapture logs;
  EXPECT_FALSE(UrlOpener::Open("file:///etc/passwd"));
  EXPECT_TRUE(logs.Contains("UrlOpener: refused to open \"file:///etc/passwd\""));
  Log::SetQuiet(false);
}
