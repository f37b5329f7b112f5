#pragma once
// DataPosition: one seat layout of a table environment, the seat objects in seating order.
// Environment_Info keeps one per table size; seating attaches the n-th character to the n-th
// seat, and the round engine takes turns in that order.
#include <vector>

class Object;

struct DataPosition {
  std::vector<Object*> _positions;
};
