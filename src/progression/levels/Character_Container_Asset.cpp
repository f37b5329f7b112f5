/*
 * Hands out the characters of one owned table by Id, as a plain list, or by moving the player
 * mark; the Id order of the table makes a lookup simple indexing.
 */
#include "progression/levels/Character_Container_Asset.h"

void Character_Container_Asset::RandomizeNames() {
  Shuffle(_MaleNames);
  Shuffle(_FemaleNames);
}

Character_Asset& Character_Container_Asset::ById(int id) const {
  assert(id >= 1 && id <= static_cast<int>(_CharactersPrefab.size()) && "character Id outside the container");
  Character_Asset* asset = _CharactersPrefab[static_cast<std::size_t>(id - 1)].get();
  assert(asset && asset->Id == id && "the container is not in Id order");
  return *asset;
}

void Character_Container_Asset::MarkPlayer(int selectedId) const {
  // Clearing comes first, so re-marking the current player still leaves exactly one mark.
  for (const auto& asset : _CharactersPrefab) asset->MyPlayer = false;
  ById(selectedId).MyPlayer = true;
}

std::vector<Character_Asset*> Character_Container_Asset::Characters() const {
  std::vector<Character_Asset*> out;
  out.reserve(_CharactersPrefab.size());
  for (const auto& asset : _CharactersPrefab) out.push_back(asset.get());
  return out;
}
