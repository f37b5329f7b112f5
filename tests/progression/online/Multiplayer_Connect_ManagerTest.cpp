/*
 * Checks the online match-making run: opponents join one by one on a panel, a countdown runs, the
 * match starts once, and the menu buttons are ordered by a remote switch. ConnectIt begins a run,
 * and stepping the engine then makes rows, names and seats appear on schedule. The number of quick
 * joiners is drawn at random, so the timing tests search for a seed that gives the number they
 * want. Times are counted in whole frames, so the checks allow one frame of difference.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/AudioSource.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "progression/online/Multiplayer_Stats_Info.h"
#include "sdk/remote/ByteBrewRemoteConfig.h"
#include "support/FakeAnalytics.h"
#include "progression/ProgressionRig.h"

namespace {

constexpr float kDt = 0.05f;

// One online match-making run, watched frame by frame from ConnectIt.
struct Watched {
  std::vector<std::pair<int, double>> rows;  // (seat number, time it appeared)
  // Stays negative until the start is heard, so a match that never starts fails the time check.
  double startedAt = -1;
  std::vector<std::string> countdown;        // distinct labels in order
  int quick = 0;                              // rows within the first 0.5 s
};

Watched WatchConnect(ProgressionRig& rig, BusEar& ear) {
  Watched w;
  Object* rows = rig.connect->_Connection_Button_Parent;
  Static_Events::Get().Multiplayer_Connect.ConnectIt.Raise();
  EXPECT_TRUE(rig.connect->_MainParent->ActiveSelf());
  EXPECT_TRUE(rig.connect->StartTime);
  // 200 frames of 0.05 s make 10 s, well past the expected start at 7 s.
  for (int frame = 1; frame <= 200; ++frame) {
    rig.engine.Step(kDt);
    const double t = frame * static_cast<double>(kDt);
    // Rows are added at the end, so the number already recorded is the index of the first new one,
    // and each row gets the time of the frame in which it appeared.
    for (std::size_t i = w.rows.size(); i < rows->ChildCount(); ++i)
      w.rows.emplace_back(std::stoi(rows->Child(i)->Find("Number")->GetComponent<Text>()->GetText()), t);
    const std::string& label = rig.connect->_TimeText->GetText();
    if (w.countdown.empty() || w.countdown.back() != label) w.countdown.push_back(label);
    if (w.startedAt < 0 && !ear.started.empty()) w.startedAt = t;
  }
  // 0.05f is slightly more than 0.05, so ten frames come to about 0.50000001 s. Without the small
  // margin, a row in the tenth frame would not count as quick.
  for (const auto& row : w.rows)
    if (row.second <= 0.5 + 1e-6) ++w.quick;
  return w;
}

// Finds a seed whose draw gives `quick` quick joiners and returns its run.
Watched RunWithQuickJoiners(int quick) {
  for (std::uint64_t seed = 1; seed < 50; ++seed) {
    // Each seed gets a new rig and ear, so an unsuitable run leaves no rows or starts behind for
    // the next.
    ProgressionRig rig(seed);
    BusEar ear;
    rig.Load();
    rig.gs.IsMultiplayer = true;
    Watched w = WatchConnect(rig, ear);
    if (w.quick != quick) continue;
    EXPECT_FALSE(rig.connect->_MainParent->ActiveSelf()) << "the panel goes once the match starts";
    EXPECT_FALSE(rig.connect->StartTime);
    EXPECT_EQ(ear.started.size(), 1u);
    // The count check above does not stop the function, so an empty list has to be ruled out
    // before its first element is read.
    if (!ear.started.empty()) {
      EXPECT_EQ(ear.started[0], rig.connect->list);
    }
    return w;
  }
  ADD_FAILURE() << "no seed drew " << quick << " quick joiners";
  // The empty result then fails the caller's check for five rows, before a row is read by index.
  return {};
}

struct JoinCase {
  int quick;
  std::vector<double> chained;  // times of the rows of seats quick+1 .. 5
};

class JoinTimings : public ::testing::TestWithParam<JoinCase> {};

TEST_P(JoinTimings, QuickJoinersFirstThenOneSeatEveryStepAndTheMatchOneSecondAfterTheLast) {
  const JoinCase c = GetParam();
  const Watched w = RunWithQuickJoiners(c.quick);
  // Has to stop the test on failure, because the loops below index the rows directly.
  ASSERT_EQ(w.rows.size(), 5u);
  std::set<int> quickSeats;
  for (int i = 0; i < c.quick; ++i) {
    EXPECT_GE(w.rows[i].second, 0.05 - 1e-6);
    quickSeats.insert(w.rows[i].first);
  }
  // Compared as sets because the quick rows may come in any order: two quick joiners must be seats
  // 1 and 2, but seat 2 may be first.
  std::set<int> firstSeats;
  for (int s = 1; s <= c.quick; ++s) firstSeats.insert(s);
  EXPECT_EQ(quickSeats, firstSeats) << "quick rows are the first seats, in any order";
  for (std::size_t k = 0; k < c.chained.size(); ++k) {
    const auto& row = w.rows[static_cast<std::size_t>(c.quick) + k];
    // After the quick rows the order is fixed. With 2 quick joiners, k = 0 is seat 3 at 2.0 s and
    // k = 2 is seat 5 at 6.0 s.
    EXPECT_EQ(row.first, c.quick + 1 + static_cast<int>(k));
    EXPECT_NEAR(row.second, c.chained[k], kDt + 1e-6) << "seat " << row.first;
  }
  EXPECT_NEAR(w.startedAt, 7.0, kDt + 1e-6);
  EXPECT_EQ(w.countdown, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
}

// The remaining seats share the 6 s evenly: 6 / 4 = 1.5 s apart after one quick joiner, 6 / 3 = 2
// s apart after two. Either way the last row comes at 6 s and the match at 7 s.
INSTANTIATE_TEST_SUITE_P(Multiplayer_Connect_Manager, JoinTimings,
                         ::testing::Values(JoinCase{1, {1.5, 3.0, 4.5, 6.0}},
                                           JoinCase{2, {2.0, 4.0, 6.0}}));

TEST(Multiplayer_Connect_Manager, RowsNameEachSeatFromItsSexsShuffledListAndThePlayerAsYou) {
  ProgressionRig rig(3);
  BusEar ear;
  FakeAnalytics analytics;
  rig.keys.Set_CharacterSelected(2);
  rig.Load();
  rig.gs.IsMultiplayer = true;
  std::vector<std::string> sounds;
  // The handler writes to the local `sounds`, so the previous output is put back right after the
  // run, before the list can go out of scope.
  AudioSource::Output previous = AudioSource::SetOutput(
      [&](AudioSource::Event e, const AudioSource&, const AudioClip* clip) {
        // Finding the prefix at position 0 keeps the join sounds and drops other clips.
        if (e == AudioSource::Event::PlayOneShot && clip && clip->name.rfind("join_", 0) == 0)
          sounds.push_back(clip->name);
      });
  Static_Events::Get().Multiplayer_Connect.ConnectIt.Raise();
  rig.engine.Run(7.5, kDt);
  AudioSource::SetOutput(previous);

  const CharacterList& table = rig.connect->list;
  ASSERT_EQ(table.size(), 5u);
  // Rows hang in the order of joining, not of seats, so they are looked up by the number they
  // show.
  std::map<int, Multiplayer_Stats_Info*> bySeat;
  for (Object* row : rig.connect->_Connection_Button_Parent->Children()) {
    auto* info = row->GetComponent<Multiplayer_Stats_Info>();
    bySeat[std::stoi(info->_NumberText->GetText())] = info;
  }
  ASSERT_EQ(bySeat.size(), 5u);
  std::set<std::string> opponentNames;
  int players = 0;
  for (int seat = 0; seat < 5; ++seat) {
    const Character_Asset* C = table[static_cast<std::size_t>(seat)]->Get_CharacterData();
    // The index is the seat, not a count per sex: a man on seat 0 takes male name 0, and a woman
    // on seat 1 takes female name 1.
    const auto& names = C->_Male ? rig.cc._MaleNames : rig.cc._FemaleNames;
    EXPECT_EQ(C->_Name, names[static_cast<std::size_t>(seat)]) << "the asset is named by seat index";
    Multiplayer_Stats_Info* row = bySeat[seat + 1];
    if (table[static_cast<std::size_t>(seat)]->IsPlayer()) {
      ++players;
      EXPECT_EQ(C->Id, 2);
      EXPECT_EQ(row->_NameText->GetText(), "You have joined");
      EXPECT_EQ(row->_Image->sprite, ProgressionTemplates::PlayerJoinSprite);
    } else {
      EXPECT_EQ(row->_NameText->GetText(), C->_Name + " has joined");
      EXPECT_EQ(row->_Image->sprite, ProgressionTemplates::OpponentJoinSprite);
      // The insertion reports false for a name already in the set, which is how a repeated name is
      // caught.
      EXPECT_TRUE(opponentNames.insert(C->_Name).second) << "names repeat: " << C->_Name;
      EXPECT_FLOAT_EQ(table[static_cast<std::size_t>(seat)]->Get_Accuracy(), 0.95f);
    }
  }
  EXPECT_EQ(players, 1);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "join_you"), 1);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "join_other"), 4);
  EXPECT_TRUE(analytics.Heard("Multiplayer Start|"));
  EXPECT_EQ(ear.scores.front(), 0) << "the score is reset when match-making starts";

  // Up from the character through its seat and the group of seats to the table.
  Object* table0 = table[0]->GetObject()->Parent()->Parent()->Parent();
  EXPECT_EQ(table0->Name(), "OnlineTable");
  EXPECT_EQ(table0->Position(), Vec3::Zero());
  EXPECT_EQ(table0->LossyScale(), Vec3::One());
}

TEST(Multiplayer_Connect_Manager, RowsStackDownInTheOrderTheyJoin) {
  ProgressionRig rig;
  rig.Load();
  Static_Events::Get().Multiplayer_Connect.ConnectIt.Raise();
  // 6.5 s lies between the last row at 6 s and the match at 7 s, so all five rows are there and
  // the panel is still open.
  rig.engine.Run(6.5, kDt);
  std::vector<Object*> rows = rig.connect->_Connection_Button_Parent->Children();
  ASSERT_EQ(rows.size(), 5u);
  for (std::size_t i = 1; i < rows.size(); ++i)
    EXPECT_LT(rows[i]->GetComponent<RectTransform>()->ScreenRect().y,
              rows[i - 1]->GetComponent<RectTransform>()->ScreenRect().y);
}

// The table behind the panel shows exactly the seats whose rows have announced them.
TEST(Multiplayer_Connect_Manager, EachSeatTakesItsPlaceAtTheTableWhenItsRowAnnouncesIt) {
  ProgressionRig rig;
  rig.Load();
  Static_Events::Get().Multiplayer_Connect.ConnectIt.Raise();
  std::size_t most = 0;
  for (double t = 0; t < 7.5; t += kDt) {
    std::set<int> announced, seated;
    for (Object* row : rig.connect->_Connection_Button_Parent->Children())
      announced.insert(std::stoi(row->GetComponent<Multiplayer_Stats_Info>()->_NumberText->GetText()));
    for (std::size_t seat = 0; seat < rig.connect->list.size(); ++seat)
      if (rig.connect->list[seat]->GetObject()->ActiveInHierarchy()) seated.insert(static_cast<int>(seat) + 1);
    // Compared before each step, so the moment right after ConnectIt is covered too, when no frame
    // has run yet.
    ASSERT_EQ(seated, announced) << "at " << t << " s";
    most = std::max(most, seated.size());
    rig.engine.Step(kDt);
  }
  // Two empty sets would also be equal in every frame; this makes sure that all five seats were
  // really seen.
  EXPECT_EQ(most, 5u);
}

TEST(Multiplayer_Connect_Manager, OnlyTheFirstDoneStartsTheMatch) {
  ProgressionRig rig;
  BusEar ear;
  rig.Load();
  Static_Events::Get().Multiplayer_Connect.ConnectIt.Raise();
  // Called by hand ahead of schedule. The first call starts the match, and the second has to find
  // it started.
  rig.connect->Done();
  rig.connect->Done();
  EXPECT_EQ(ear.started.size(), 1u);
  EXPECT_FALSE(rig.connect->_MainParent->ActiveSelf());
  // 8 s goes past the scheduled start at 7 s, so that call has also had its turn.
  rig.engine.Run(8, kDt);
  EXPECT_EQ(ear.started.size(), 1u) << "the scheduled start finds the match already started";
}

// The order chosen when the menu is first placed holds for the rest of the run, whatever the
// remote switch says when the scene loads again.
TEST(Multiplayer_Connect_Manager, TheMenuButtonsKeepTheirFirstOrderWhenTheModeSwitchLands) {
  ProgressionRig rig;
  Object* remote = Object::Create("Remote");
  auto* config = remote->AddComponent<ByteBrewRemoteConfig>();
  Object::DontDestroyOnLoad(remote);
  rig.Load();
  const Vec2 first = rig.slot1->anchoredPosition;
  EXPECT_EQ(rig.multiplayerBtn->anchoredPosition, first) << "no remote value yet: online first";
  // The value "1" would put the level button first on a fresh run, as the ModeButtons cases show,
  // so an unchanged position means the first order was kept.
  config->Mode = "1";
  rig.Load();
  EXPECT_EQ(rig.multiplayerBtn->anchoredPosition, first);
}

struct ModeCase {
  const char* remote;  // nullptr: no remote value yet
  bool onlineFirst;
};

class ModeButtons : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ModeButtons, TheRemoteModeSwitchOrdersTheMenuButtons) {
  const ModeCase c = GetParam();
  // The first order lasts for a whole run, so each case needs its own rig to place the buttons
  // anew.
  ProgressionRig rig;
  Object* remote = Object::Create("Remote");
  auto* config = remote->AddComponent<ByteBrewRemoteConfig>();
  if (c.remote) config->Mode = c.remote;
  Object::DontDestroyOnLoad(remote);
  rig.Load();
  const Vec2 first = rig.slot1->anchoredPosition, second = rig.slot2->anchoredPosition;
  EXPECT_EQ(rig.multiplayerBtn->anchoredPosition, c.onlineFirst ? first : second);
  EXPECT_EQ(rig.levelBtn->anchoredPosition, c.onlineFirst ? second : first);
}

// A missing value, "0" and the non-numeric "on" put the online button first, while "1" and "2" put
// the level button first.
INSTANTIATE_TEST_SUITE_P(Multiplayer_Connect_Manager, ModeButtons,
                         ::testing::Values(ModeCase{nullptr, true}, ModeCase{"0", true},
                                           ModeCase{"1", false}, ModeCase{"2", false},
                                           ModeCase{"on", true}));

}  // namespace
