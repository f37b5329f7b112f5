#pragma once
// The persistent key-value preference store: integers, floats and strings by key.
// Game and SDK code reach it through Engine::Prefs(); engine/ holds the implementations
// (SqlitePrefs on disk, MemoryPrefs for tests and fresh simulator runs).
//
// Contract for every implementation:
// - a getter for a missing key, or a key stored with another type, returns the fallback;
// - each setter, DeleteKey and DeleteAll is one committed write: once it returns, the value
//   survives the process being killed;
// - keys are plain text and never interpreted.
#include <string>

class Prefs {
public:
  virtual ~Prefs() = default;

  virtual int GetInt(const std::string& key, int fallback = 0) const = 0;
  virtual float GetFloat(const std::string& key, float fallback = 0.0f) const = 0;
  virtual std::string GetString(const std::string& key, const std::string& fallback = "") const = 0;

  virtual void SetInt(const std::string& key, int value) = 0;
  virtual void SetFloat(const std::string& key, float value) = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;

  virtual bool HasKey(const std::string& key) const = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  virtual void DeleteAll() = 0;

  // Whether everything written so far is in the store's file (a store that could not save
  // keeps changes for the run only); the trace records it with each change.
  virtual bool LastWriteSaved() const { return true; }

  // The current engine's store.
  static Prefs& Current();
};
