/*
 * Checks the random and the marking operations of the character container: name lists and orders
 * are permuted without loss, a seed repeats the result, and one character ends up marked as the
 * player. The shuffles draw from the live Engine's generator, so each test creates an Engine
 * first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "progression/levels/Character_Container_Asset.h"

namespace {

std::vector<std::string> Names(const char* prefix, int n) {
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) out.push_back(prefix + std::to_string(i));
  return out;
}

TEST(Character_Container_Asset, RandomizeNamesPermutesBothListsAndReplaysWithTheSeed) {
  std::vector<std::string> first;
  for (int run = 0; run < 2; ++run) {
    Engine engine;
    engine.Rng().Seed(42);
    Character_Container_Asset cc;
    cc._MaleNames = Names("m", 12);
    cc._FemaleNames = Names("f", 10);
    cc.RandomizeNames();
    auto male = cc._MaleNames;
    std::sort(male.begin(), male.end());
    // Text order puts "m10" before "m2", so the original list has to be sorted too before the
    // comparison.
    auto sortedOriginal = Names("m", 12);
    std::sort(sortedOriginal.begin(), sortedOriginal.end());
    EXPECT_EQ(male, sortedOriginal);
    EXPECT_NE(cc._MaleNames, Names("m", 12));
    EXPECT_NE(cc._FemaleNames, Names("f", 10));
    if (run == 0) first = cc._MaleNames;
    else EXPECT_EQ(cc._MaleNames, first);
  }
}

TEST(Character_Container_Asset, ShuffleReachesEveryOrderOfThree) {
  Engine engine;
  std::set<std::vector<int>> seen;
  // With even odds, one given order stays unseen in 300 draws with a chance of (5/6)^300, which is
  // practically zero.
  for (int i = 0; i < 300; ++i) {
    std::vector<int> v{1, 2, 3};
    Character_Container_Asset::Shuffle(v);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 6u);
}

TEST(Character_Container_Asset, MarkPlayerLeavesExactlyOneMark) {
  Engine engine;
  Character_Container_Asset cc;
  for (int id = 1; id <= 4; ++id) {
    cc._CharactersPrefab.push_back(std::make_unique<Character_Asset>());
    cc._CharactersPrefab.back()->Id = id;
    // Everyone starts marked, so MarkPlayer(3) has to clear three marks as well as keep one.
    cc._CharactersPrefab.back()->MyPlayer = true;
  }
  cc.MarkPlayer(3);
  for (auto* c : cc.Characters()) EXPECT_EQ(c->MyPlayer, c->Id == 3);
  EXPECT_EQ(&cc.ById(3), cc._CharactersPrefab[2].get());
}

}  // namespace
