#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "platform/Log.h"
#include "platform/Trace.h"

// A remote value or file name in a message can neither split the line nor drive the terminal.
TEST(Log, ControlCharactersAreEscapedInEveryLine) {
  const std::pair<std::string, std::string> cases[] = {
      {"value \"a\r\nerror: forged\"", "value \"a\\r\\nerror: forged\""},
      {"value \"\x1b[2J\x1b]0;title\x07\"", "value \"\\x1b[2J\\x1b]0;title\\x07\""},
      {std::string("nul \0 tab \t del \x7f", 17), "nul \\x00 tab \\t del \\x7f"},
      {"plain text, ünïcode …", "plain text, ünïcode …"},
  };
  Engine engine;
  std::vector<std::string> traced;
  engine.Tracer().SetListener([&](const Trace::Fields& line) {
    if (line["kind"] == "log") traced.push_back(line["text"]);
  });
  for (const auto& [raw, shown] : cases) {
    SCOPED_TRACE(shown);
    LogCapture logs;
    traced.clear();
    Log::Error(raw);
    ASSERT_EQ(logs.Errors().size(), 1u);
    EXPECT_EQ(logs.Errors()[0], shown);
    ASSERT_EQ(traced.size(), 1u);
    EXPECT_EQ(traced[0], shown);
  }
  engine.Tracer().SetListener(nullptr);
}

TEST(Log, ShortenCutsLongValuesBetweenCharacters) {
  EXPECT_EQ(Log::Shorten("short"), "short");
  EXPECT_EQ(Log::Shorten(std::string(40, 'a')), std::string(40, 'a'));
  EXPECT_EQ(Log::Shorten(std::string(41, 'a')), std::string(40, 'a') + "…");
  EXPECT_EQ(Log::Shorten("ééééé", 3), "ééé…") << "never inside a UTF-8 sequence";
}
