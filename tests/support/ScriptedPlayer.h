#pragma once
// ChantChecker and ScriptedPlayer: a match's `speech` lines read as they come and checked
// against ChantModel, and a player that presses the word buttons the way a person would
// (Button::Click on what is shown), knowing the right word from the rule. The player can be told
// to press a wrong word on its n-th turn.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/ChantModel.h"
#include "support/MatchRig.h"

struct ChantChecker {
  ChantModel model;
  std::size_t scanned = 0;  // trace lines read
  std::size_t seen = 0;     // speech lines checked
  int removals = 0;
  int playerFailures = 0;
  std::vector<std::string> problems;

  explicit ChantChecker(int seats) : model(seats) {}

  static std::string WordText(int word, int count) {
    if (word == 0) return std::to_string(count) + "  Machli";
    return word == 1 ? "  Pani  Mai  Gai" : "  Chapak";
  }

  void Consume(const MatchRig& rig) {
    for (; scanned < rig.trace.size(); ++scanned) {
      const auto& line = rig.trace[scanned];
      if (line["kind"] != "speech") continue;
      ++seen;
      const ChantModel::Turn e = model.Expected();
      const int seat = line["seat"], word = line["word"], due = line["due"], count = line["count"];
      const std::string where = "speech " + std::to_string(seen) + " at " +
                                std::to_string(line["t"].get<double>()) + ": ";
      if (seat != e.seat || due != e.due || count != e.count)
        problems.push_back(where + "seat " + std::to_string(seat) + " due " + std::to_string(due) +
                           " count " + std::to_string(count) + ", expected seat " +
                           std::to_string(e.seat) + " due " + std::to_string(e.due) + " count " +
                           std::to_string(e.count));
      if (line["text"] != WordText(word, count)) problems.push_back(where + "bubble text");
      if (line["name"] != rig.seats[static_cast<std::size_t>(seat)]->ShownName())
        problems.push_back(where + "name");
      model.Advance();
      if (word == due) continue;
      if (line["player"] == true) {
        ++playerFailures;
        model.Restart();  // only a revive lets the chant go on: from phase 1, order kept
        continue;
      }
      if (word != (due + 1) % 3) problems.push_back(where + "a failure says the next word");
      model.Remove(seat);
      ++removals;
    }
  }
};

struct ScriptedPlayer {
  ChantChecker& checker;
  int wrongOnTurn = -1;  // 0-based turn of the player on which it presses the decoy
  int turns = 0;

  void Act(MatchRig& rig) {
    checker.Consume(rig);
    const auto offered = rig.OfferedWords();
    const int due = checker.model.Expected().due;
    Button* press = nullptr;
    for (std::size_t i = 0; i < offered.size(); ++i) {
      if (!offered[i]) continue;
      const bool right = static_cast<int>(i) == due;
      if (right == (turns == wrongOnTurn)) continue;
      press = offered[i];
    }
    if (!press && !offered[0] && !offered[1] && !offered[2]) return;
    ASSERT_NE(press, nullptr) << "the word the player wants is offered";
    ASSERT_TRUE(rig.seats[static_cast<std::size_t>(checker.model.Expected().seat)]->IsPlayer());
    ++turns;
    press->Click();
  }
};
