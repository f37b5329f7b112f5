#pragma once
// TracedPrefs: the store the engine hands out. Forwards to the real store and writes every
// change to the trace as a `store` event, with "saved": false when the file did not take it.
#include <memory>

#include "platform/Prefs.h"
#include "platform/Trace.h"

class TracedPrefs final : public Prefs {
public:
  explicit TracedPrefs(std::unique_ptr<Prefs> inner) : inner_(std::move(inner)) {}

  int GetInt(const std::string& key, int fallback) const override { return inner_->GetInt(key, fallback); }
  float GetFloat(const std::string& key, float fallback) const override {
    return inner_->GetFloat(key, fallback);
  }
  std::string GetString(const std::string& key, const std::string& fallback) const override {
    return inner_->GetString(key, fallback);
  }
  void SetInt(const std::string& key, int value) override;
  void SetFloat(const std::string& key, float value) override;
  void SetString(const std::string& key, const std::string& value) override;
  bool HasKey(const std::string& key) const override { return inner_->HasKey(key); }
  bool LastWriteSaved() const override { return inner_->LastWriteSaved(); }
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;

  Prefs& Inner() { return *inner_; }

private:
  void Traced(Trace::Fields fields) const;

  std::unique_ptr<Prefs> inner_;
};
