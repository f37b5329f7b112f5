#pragma once
// Character_Container_Asset: every character of the game, in Id order (index i holds Id i+1),
// and the display names given to online opponents. Filled from assets/ by GameContent; seating,
// the selection screen and the match-making screen read it. It owns the character assets, so
// the seats and screens that point at them must not outlive it.
#include <cassert>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "match/Character_Asset.h"
#include "platform/Random.h"

class Character_Container_Asset {
public:
  std::vector<std::unique_ptr<Character_Asset>> _CharactersPrefab;
  std::vector<std::string> _MaleNames;
  std::vector<std::string> _FemaleNames;

  // Shuffles _MaleNames, then _FemaleNames, in place; they stay shuffled for the run.
  void RandomizeNames();

  // The character with `id`; asserts that it exists.
  Character_Asset& ById(int id) const;
  // Marks the character with `selectedId` as the player's and clears the mark on all others.
  void MarkPlayer(int selectedId) const;
  // Non-owning view of the characters, in container order.
  std::vector<Character_Asset*> Characters() const;

  // In-place shuffle on the engine's random source: for each i from the front, swap element i
  // with one drawn uniformly from i..n-1.
  template <class T>
  static void Shuffle(std::vector<T>& items) {
    const int n = static_cast<int>(items.size());
    for (int i = 0; i < n; ++i) {
      const int j = Random::Range(i, n);
      assert(j >= i && j < n);
      if (i != j) std::swap(items[static_cast<std::size_t>(i)], items[static_cast<std::size_t>(j)]);
    }
  }
};
