#pragma once
// Progression_Save_Data: the progression record, a plain value stored as JSON text under
// "ProgressionSaveData" by GameKeys_Asset.
#include <tuple>

#include "platform/JsonUtility.h"

struct Progression_Save_Data {
  int EnvironmentNumber = 0;
  int Members = 0;

  static constexpr auto Fields =
      std::make_tuple(Field{"EnvironmentNumber", &Progression_Save_Data::EnvironmentNumber},
                      Field{"Members", &Progression_Save_Data::Members});

  bool operator==(const Progression_Save_Data&) const = default;
};
