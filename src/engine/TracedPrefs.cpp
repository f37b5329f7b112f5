#include "engine/TracedPrefs.h"

#include "engine/Engine.h"
#include "platform/Trace.h"

void TracedPrefs::SetInt(const std::string& key, int value) {
  inner_->SetInt(key, value);
  Trace::Write("store", {{"op", "set"}, {"key", key}, {"value", value}});
}

void TracedPrefs::SetFloat(const std::string& key, float value) {
  inner_->SetFloat(key, value);
  Trace::Write("store", {{"op", "set"}, {"key", key}, {"value", value}});
}

void TracedPrefs::SetString(const std::string& key, const std::string& value) {
  inner_->SetString(key, value);
  Trace::Write("store", {{"op", "set"}, {"key", key}, {"value", value}});
}

void TracedPrefs::DeleteKey(const std::string& key) {
  inner_->DeleteKey(key);
  Trace::Write("store", {{"op", "delete"}, {"key", key}});
}

void TracedPrefs::DeleteAll() {
  inner_->DeleteAll();
  Trace::Write("store", {{"op", "delete_all"}});
}

Prefs& Prefs::Current() { return Engine::Current().Store(); }
