// chapak sim's command line: bad options, bad content files, a data directory in use or of a
// newer build stop it with status 2 and a message that says what is wrong, before anything is
// written; a trace or a store that stops taking writes is reported at the end.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>
#include <stdlib.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <fmt/format.h>

#include "app/EventsCommand.h"
#include "app/SimCommand.h"
#include "content/GameContent.h"
#include "engine/DataDirectory.h"
#include "engine/DataDirectoryClaim.h"
#include "engine/SqlitePrefs.h"
#include "sim/BotStrategy.h"
#include "support/FileContents.h"
#include "support/ScratchDir.h"
#include "support/SmallDisk.h"

namespace fs = std::filesystem;

namespace {
// Changes only the first occurrence of `from`. If the text is not there, the assertion records a
// failure and returns from this helper alone: the file keeps its old text and the calling test
// carries on with it.
void Replace(const fs::path& file, const std::string& from, const std::string& to) {
  std::string s = Contents(file);
  const auto at = s.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  s.replace(at, from.size(), to);
  // The unnamed stream truncates the file and is closed at the end of the statement, so the new
  // text is on disk before the caller hands the file to the command.
  std::ofstream(file) << s;
}
}  // namespace

TEST(BotStrategyTest, ParsesTheThreeStrategiesAndRejectsTheRest) {
  struct Case {
    const char* text;
    bool ok;
    BotStrategy::Kind kind;
    double p;
  };
  // Both ends of the probability range are accepted: 0 and 1 parse, while 1.5 and -0.1 do not. A
  // number must use up the rest of the text, so "0.1x" fails, and "nan" is refused though number
  // parsers commonly take it. Strategy names are case sensitive.
  const Case cases[] = {
      {"perfect", true, BotStrategy::Kind::Perfect, 0},     {"random", true, BotStrategy::Kind::Random, 0},
      {"mistakes:0.25", true, BotStrategy::Kind::Mistakes, 0.25}, {"mistakes:1", true, BotStrategy::Kind::Mistakes, 1},
      {"mistakes:0", true, BotStrategy::Kind::Mistakes, 0}, {"mistakes:1.5", false, {}, 0},
      {"mistakes:-0.1", false, {}, 0},                       {"mistakes:", false, {}, 0},
      {"mistakes:0.1x", false, {}, 0},                       {"mistakes:nan", false, {}, 0},
      {"Perfect", false, {}, 0},                             {"", false, {}, 0},
  };
  for (const Case& c : cases) {
    std::string error;
    auto parsed = BotStrategy::Parse(c.text, error);
    EXPECT_EQ(parsed.has_value(), c.ok) << c.text;
    if (parsed) {
      EXPECT_EQ(parsed->kind, c.kind) << c.text;
      EXPECT_DOUBLE_EQ(parsed->mistakeProbability, c.p) << c.text;
    } else {
      // A refusal has to quote the text as it was given, in single quotes, so that a person can
      // find the bad value on the command line.
      EXPECT_NE(error.find(std::string("'") + c.text + "'"), std::string::npos) << error;
    }
  }
}

TEST(BotStrategyTest, ChoicesFollowTheStrategyAndAreOffUnlessGiven) {
  using Choices = BotStrategy::Choices;
  struct Case {
    const char* text;
    bool ok;
    Choices choices;
    const char* says;  // part of the error
  };
  // The four numbers stand for hint, revive, unlock and linger, in that order: the second row's
  // hint:0.3, revive:0.5, unlock:1 and linger:4 become {0.3, 0.5, 1, 4}. A choice not named stays
  // 0, and when one is named twice the later wins, so hint:1 then hint:0.5 gives 0.5. Linger is in
  // seconds and may exceed 1; the others are probabilities.
  const Case cases[] = {
      {"mistakes:0.1", true, {}, ""},
      {"mistakes:0.2+hint:0.3+revive:0.5+unlock:1+linger:4", true, {0.3, 0.5, 1, 4}, ""},
      {"random+linger:2.5", true, {0, 0, 0, 2.5}, ""},
      {"perfect+hint:1+hint:0.5", true, {0.5, 0, 0, 0}, ""},
      {"perfect+hint", false, {}, "hint needs a probability"},
      {"perfect+revive:1.5", false, {}, "revive needs a probability"},
      {"perfect+linger:-1", false, {}, "linger needs seconds"},
      {"perfect+", false, {}, "is not a choice"},
      {"perfect+watch:1", false, {}, "'watch:1' is not a choice"},
      {"mistakes:2+hint:1", false, {}, "mistake probability"},
  };
  for (const Case& c : cases) {
    std::string error;
    auto parsed = BotStrategy::Parse(c.text, error);
    ASSERT_EQ(parsed.has_value(), c.ok) << c.text << ": " << error;
    if (parsed) {
      EXPECT_EQ(parsed->choices, c.choices) << c.text;
      // The text it prints reads back as the same strategy.
      EXPECT_EQ(BotStrategy::Parse(parsed->ToString(), error)->choices, c.choices) << parsed->ToString();
    } else {
      EXPECT_NE(error.find(c.says), std::string::npos) << error;
      // The whole strategy is quoted even when a single part of it is wrong: for "perfect+watch:1"
      // the message holds both 'watch:1' and 'perfect+watch:1'.
      EXPECT_NE(error.find(std::string("'") + c.text + "'"), std::string::npos) << error;
    }
  }
}

TEST(SimCommandTest, BadOptionsExitTwoWithTheReasonAndWriteNothing) {
  ScratchDir dir;
  const std::string trace = (dir.path / "trace.jsonl").string();
  struct Case {
    SimCommandArgs args;
    const char* says;
  };
  // Fills in a trace and a data directory before applying the change, so that a command which got
  // past its checks would leave something behind to be found. The change comes last because one
  // case replaces the trace path itself.
  auto with = [&](auto change) {
    SimCommandArgs a;
    a.tracePath = trace;
    a.dataDir = (dir.path / "data").string();
    change(a);
    return a;
  };
  const Case cases[] = {
      {with([](SimCommandArgs& a) { a.bot = "clever"; }), "--bot 'clever'"},
      {with([](SimCommandArgs& a) { a.bot = "mistakes:2"; }), "from 0 to 1"},
      {with([](SimCommandArgs& a) { a.mode = "coop"; }), "--mode 'coop'"},
      {with([](SimCommandArgs& a) { a.matches = 0; }), "--matches 0"},
      {with([&](SimCommandArgs& a) { a.tracePath = (dir.path / "no" / "t.jsonl").string(); }), "does not exist"},
      {with([](SimCommandArgs& a) { a.remoteConfigPath = "day1.json,"; }), "has an empty entry"},
  };
  for (const Case& c : cases) {
    std::ostringstream out, err;
    EXPECT_EQ(RunSimCommand(c.args, out, err), 2) << c.says;
    EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "");
  }
  // One look after the loop covers the whole table, because the cases share these paths and
  // nothing removes what an earlier one might have written.
  EXPECT_FALSE(fs::exists(trace));
  EXPECT_FALSE(fs::exists(dir.path / "data"));
}

TEST(SimCommandTest, AContentErrorNamesTheFileAndFieldExitsTwoAndWritesNothing) {
  ScratchDir dir;
  const fs::path content = dir.path / "assets";
  fs::copy(GameContent::DefaultDir, content, fs::copy_options::recursive);
  // The searched text must match the shipped levels.json character for character, spaces included;
  // reformatting that file means updating this line. The number 2 becomes the string "x", which
  // leaves the JSON valid, so the error has to come from checking the field's type and not from
  // the parser.
  Replace(content / "levels.json", "{\"PlayerCount\": 3, \"MachliCount\": 2}", "{\"PlayerCount\": 3, \"MachliCount\": \"x\"}");

  SimCommandArgs args;
  args.contentDir = content.string();
  args.tracePath = (dir.path / "trace.jsonl").string();
  args.dataDir = (dir.path / "data").string();
  std::ostringstream out, err;
  EXPECT_EQ(RunSimCommand(args, out, err), 2);
  EXPECT_NE(err.str().find("levels.json"), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("MachliCount"), std::string::npos) << err.str();
  EXPECT_EQ(out.str(), "");
  EXPECT_FALSE(fs::exists(args.tracePath));
  EXPECT_FALSE(fs::exists(args.dataDir));
}

// Only a regular file (or a new name) takes the trace; anything else is refused before the run,
// without waiting on a FIFO that has no reader or writing through a link.
TEST(SimCommandTest, ATraceThatIsNoRegularFileIsRefusedBeforeTheRun) {
  ScratchDir dir;
  const fs::path fifo = dir.path / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  const fs::path victim = dir.path / "victim";
  // The link below points at this file. Its one line is read back at the end, which shows that no
  // refused run truncated or wrote it through the link.
  std::ofstream(victim) << "kept\n";
  fs::create_symlink(victim, dir.path / "link");
  fs::create_directory(dir.path / "folder");
  // Each row reaches a different ground for refusal or a different kind of file. /dev/full is a
  // character device. The /proc name is new and its directory exists, so it passes the checks on
  // the path and fails only when the file is to be created.
  const struct {
    std::string trace;
    const char* says;
  } cases[] = {
      {fifo.string(), "is not a regular file"},
      {"/dev/full", "is not a regular file"},
      {(dir.path / "folder").string(), "is not a regular file"},
      {(dir.path / "link").string(), "is a symbolic link"},
      {(dir.path / "no" / "t.jsonl").string(), "is in a directory that does not exist"},
      {"/proc/chapak-trace.jsonl", "cannot be written"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.trace);
    SimCommandArgs args;
    args.tracePath = c.trace;
    args.dataDir = (dir.path / "data").string();
    std::ostringstream out, err;
    EXPECT_EQ(RunSimCommand(args, out, err), 2);
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // message begins with the expected text.
    EXPECT_EQ(err.str().rfind("chapak sim: --trace '" + c.trace + "' " + c.says, 0), 0u) << err.str();
    EXPECT_EQ(out.str(), "");
    EXPECT_FALSE(fs::exists(args.dataDir));
  }
  std::ifstream in(victim);
  std::string kept;
  std::getline(in, kept);
  EXPECT_EQ(kept, "kept");
}

TEST(SimCommandTest, ATraceThatStopsTakingWritesIsReportedAtTheEnd) {
  // Room for the start of a trace but not for three matches of it, so the writes begin to fail
  // while the run is under way.
  SmallDisk disk(16 * 1024);
  if (!disk.Mounted()) {
    GTEST_SKIP() << "no small disk can be mounted here";
  }
  SimCommandArgs args;
  args.matches = 3;
  args.tracePath = (disk.Dir() / "trace.jsonl").string();
  std::ostringstream out, err;
  // Status 1, not 2: the options were good and the run took place. For the same reason the problem
  // is looked for in the summary on `out` and not in `err`.
  EXPECT_EQ(RunSimCommand(args, out, err), 1);
  EXPECT_NE(out.str().find("the trace '" + args.tracePath + "' could not be written: No space left on device"),
            std::string::npos)
      << out.str();
}

// A typo in a path, a file of another kind or one the game cannot read would run another
// experiment than the one asked for: each stops the command before anything runs.
TEST(SimCommandTest, AnInputFileThatCannotBeUsedIsBadInputBeforeAnythingRuns) {
  ScratchDir dir;
  const fs::path fifo = dir.path / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  const auto file = [&](const char* name, const std::string& text) {
    std::ofstream(dir.path / name) << text;
    return (dir.path / name).string();
  };
  // The limits are passed by a little: big.json is 1,048,576 letters plus 9 characters of JSON
  // around them, 9 bytes over 1 MiB, and deep.json opens 65 arrays where 64 are allowed. list.json
  // is valid JSON whose top level is of the wrong type.
  const struct {
    std::string path;
    const char* says;
  } files[] = {
      {(dir.path / "typo.json").string(), "cannot be read (No such file or directory)"},
      {dir.path.string(), "is not a regular file"},
      {fifo.string(), "is not a regular file"},
      {file("big.json", "{\"k\": \"" + std::string(1 << 20, 'x') + "\"}"), "is larger than the 1 MiB"},
      {file("deep.json", std::string(65, '[') + std::string(65, ']')), "nests arrays and objects deeper than 64"},
      {file("broken.json", "{\"ads\": "), "is not valid JSON"},
      {file("list.json", "[1, 2]"), "is not a JSON object: it holds an array"},
  };
  // Both options must refuse the same files in the same words, with only the option's name
  // differing in the message.
  for (const char* option : {"--services", "--remote-config"}) {
    for (const auto& f : files) {
      SCOPED_TRACE(std::string(option) + " " + f.says);
      SimCommandArgs args;
      (std::string(option) == "--services" ? args.servicesPath : args.remoteConfigPath) = f.path;
      args.tracePath = (dir.path / "trace.jsonl").string();
      args.dataDir = (dir.path / "data").string();
      std::ostringstream out, err;
      EXPECT_EQ(RunSimCommand(args, out, err), 2);
      const std::string said = err.str();
      EXPECT_EQ(said.rfind(fmt::format("chapak sim: {} '{}' {}", option, f.path, f.says), 0), 0u) << said;
      // The reason is exactly one line, so nothing else, such as a second error from a later step,
      // may follow it.
      EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
      EXPECT_EQ(out.str(), "");
      EXPECT_FALSE(fs::exists(args.tracePath));
      EXPECT_FALSE(fs::exists(args.dataDir));
    }
  }
}

// The lock file is never followed: with a link in its place neither of two games runs, and the
// file the link points to keeps what it held.
TEST(SimCommandTest, ADataDirectoryWhoseLockIsALinkIsRefused) {
  // The first target does not exist, so the link dangles. The second is resolved from the
  // directory that holds the link, so "../victim" inside data is the file written next to data.
  for (const char* target : {"/nonexistent/dir/x", "../victim"}) {
    SCOPED_TRACE(target);
    ScratchDir dir;
    const fs::path data = dir.path / "data";
    fs::create_directory(data);
    std::ofstream(dir.path / "victim") << "the victim's own words\n";
    fs::create_symlink(target, data / "chapak.lock");
    SimCommandArgs args;
    args.dataDir = data.string();
    // The second round shows that the first refusal did not remove or replace the link, which
    // would have let the next game in.
    for (int game = 0; game < 2; ++game) {
      std::ostringstream out, err;
      EXPECT_EQ(RunSimCommand(args, out, err), 2);
      EXPECT_NE(err.str().find("chapak sim: the data directory's lock '" + (data / "chapak.lock").string() +
                               "' is a symbolic link, which is never followed"),
                std::string::npos)
          << err.str();
      EXPECT_EQ(out.str(), "");
    }
    // The lock is dealt with before the store: a refused game must not have created one.
    EXPECT_FALSE(fs::exists(data / "prefs.sqlite3"));
    std::ifstream in(dir.path / "victim");
    std::string kept;
    std::getline(in, kept);
    EXPECT_EQ(kept, "the victim's own words");
  }
}

TEST(SimCommandTest, OneGamePerDataDirectoryWhileEventsStillRead) {
  ScratchDir dir;
  const std::string data = (dir.path / "data").string();
  SimCommandArgs args;
  args.dataDir = data;
  {
    // This first run creates the store and the events listed further down. It has to give up its
    // own claim when it returns, or the claim taken next would be refused.
    std::ostringstream out, err;
    ASSERT_EQ(RunSimCommand(args, out, err), 0) << err.str();
  }
  std::string problem;
  // The test itself plays the other game, which is why the message is expected to name this
  // process's own id. The claim stays in `running` until the test ends, so it also covers the
  // events command.
  const auto running = DataDirectoryClaim::Take(data, problem);
  ASSERT_TRUE(running) << problem;
  std::ostringstream out, err;
  EXPECT_EQ(RunSimCommand(args, out, err), 2);
  EXPECT_NE(err.str().find("the data directory '" + data + "' is in use by another game (process " +
                           std::to_string(::getpid()) + ")"),
            std::string::npos)
      << err.str();
  std::ostringstream listed;
  EXPECT_EQ(RunEventsCommand(data, "", false, listed), 0);
  EXPECT_NE(listed.str().find("firebase"), std::string::npos);
}

TEST(SimCommandTest, AStoreOfANewerBuildStopsTheRunAndIsLeftAsItWas) {
  ScratchDir dir;
  const fs::path data = dir.path / "data";
  // The game's own code makes the store, so the version set below is the only thing about it that
  // this build cannot accept.
  SqlitePrefs::Open(DataDirectory::PrefsPath(data.string()))->SetInt("Level", 4);
  sqlite3* db = nullptr;
  sqlite3_open(DataDirectory::PrefsPath(data.string()).c_str(), &db);
  // user_version is a number SQLite keeps in the database header for the application's use. Here
  // it is the store's version, set one above the 1 that this build reads.
  sqlite3_exec(db, "PRAGMA user_version=2", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  SimCommandArgs args;
  args.dataDir = data.string();
  std::ostringstream out, err;
  EXPECT_EQ(RunSimCommand(args, out, err), 2);
  EXPECT_NE(err.str().find("written by a newer build of the game (store version 2; this build reads version 1)"),
            std::string::npos)
      << err.str();
  // Still 2 after the refusal: the run did not set the store back to its own version.
  EXPECT_EQ(SqlitePrefs::NewerVersionAt(DataDirectory::PrefsPath(data.string())), 2);
}

// When the disk fills up during the run, the run goes on with its progress in memory, says so,
// and the invariant check reports that the store stopped saving; the file keeps what it held.
TEST(SimCommandTest, AFullDiskKeepsTheRunsProgressAndIsReported) {
  SmallDisk disk(256 * 1024);
  SimCommandArgs args;
  args.dataDir = disk.Dir().string();
  args.matches = 10;
  // With the check on, the failed save counts as a broken invariant and the command ends with 1.
  // The next test does not ask for the check and gets 3 for unsaved progress.
  args.checkInvariants = true;
  std::ostringstream out, err;
  EXPECT_EQ(RunSimCommand(args, out, err), 1);
  // Ten matches take the level from 1 to 11, counted in memory although the later saves failed.
  EXPECT_NE(out.str().find("level        11"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("the store could not save the change of"), std::string::npos) << out.str();
  disk.Free();
  // The level on disk must be behind the 11 the run reached; the exact value depends on when the
  // space ran out, so only the bound is tested.
  EXPECT_LT(SqlitePrefs::Open(DataDirectory::PrefsPath(disk.Dir().string()))->GetInt("Level", 1), 11);
}

// A disk already full when the game starts still shows the saved progress; the run says it
// could not save its own and exits 3.
TEST(SimCommandTest, AFullDiskAtStartLoadsTheSavedProgress) {
  SmallDisk disk(2 * 1024 * 1024);
  SimCommandArgs args;
  args.dataDir = disk.Dir().string();
  args.matches = 2;
  std::ostringstream first, out, err;
  ASSERT_EQ(RunSimCommand(args, first, err), 0) << first.str();
  // Two matches from level 1 give 3, saved while there was still room. This is the progress the
  // second run has to find.
  ASSERT_NE(first.str().find("level        3"), std::string::npos) << first.str();
  disk.Fill();
  EXPECT_EQ(RunSimCommand(args, out, err), 3) << out.str();
  // 5 is the saved 3 plus two more matches. A run that could not read the full disk's store would
  // start again from 1 and end at 3.
  EXPECT_NE(out.str().find("level        5"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("not saved    some of this run's progress"), std::string::npos) << out.str();
  disk.Free();
}
