#include "engine/TracedPrefs.h"

#include "engine/Engine.h"
#include "platform/Trace.h"

void TracedPrefs::Traced(Trace::Fields fields) const {
  // A change the file could not take is marked, so the trace says what the file holds.
  if (!inner_->LastWriteSaved()) fields["saved"] = false;
  Trace::Write("store", std::move(fields));
}

void TracedPrefs::SetInt(const std::string& key, int value) {
  inner_->SetInt(key, value);
  Traced({{"op", "set"}, {"key", key}, {"value", value}});
}

void TracedPrefs::SetFloat(const std::string& key, float value) {
  inner_->SetFloat(key, value);
  Traced({{"op", "set"}, {"key", key}, {"value", value}});
}

void TracedPrefs::SetString(const std::string& key, const std::string& value) {
  inner_->SetString(key, value);
  Traced({{"op", "set"}, {"key", key}, {"value", value}});
}

void TracedPrefs::DeleteKey(const std::string& key) {
  inner_->DeleteKey(key);
  Traced({{"op", "delete"}, {"key", key}});
}

void TracedPrefs::DeleteAll() {
  inner_->DeleteAll();
  Traced({{"op", "delete_all"}});
}

Prefs& Prefs::Current() { return Engine::Current().Store(); }
