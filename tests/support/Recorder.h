#pragma once
// Recorder: a component that writes each lifecycle call it receives to a shared journal, so a
// test can assert on the order in which the engine ran them.
#include <string>
#include <vector>

#include "platform/Component.h"

using Journal = std::vector<std::string>;

class Recorder : public Component {
public:
  Journal* journal = nullptr;
  std::string tag;
  bool recordUpdates = true;

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    if (recordUpdates) Note("Update");
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationFocus(bool focus) override { Note(focus ? "Focus" : "Blur"); }

  void Note(const std::string& what) {
    if (journal) journal->push_back(tag + ":" + what);
  }
};
