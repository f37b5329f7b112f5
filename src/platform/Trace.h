#pragma once
// The JSON Lines trace: one object per line, in the order things happen, each with `t` (game
// seconds), `utc` (wall-clock seconds since start) and `kind`, then the kind's own fields.
// Writers call Trace::Write; it does nothing while no trace is open.
#include <cstdio>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

class Trace {
public:
  using Fields = nlohmann::ordered_json;

  Trace() = default;
  ~Trace();
  Trace(const Trace&) = delete;
  Trace& operator=(const Trace&) = delete;

  // Opens `path` for writing (truncating it). Returns false and logs an error when it cannot.
  // Close flushes and closes the file; a failure there goes to the failure handler.
  bool Open(const std::string& path);
  // Called once, with what went wrong, when writing or closing the file fails; the file is
  // then given up (the listener still hears every line). The owner of the run reports it.
  void SetFailureHandler(std::function<void(const std::string&)> handler) { failed_ = std::move(handler); }
  // Sends every line to `listener` as well (tests, the simulator's invariant checks).
  void SetListener(std::function<void(const Fields&)> listener) { listener_ = std::move(listener); }
  bool Active() const { return file_ != nullptr || static_cast<bool>(listener_); }
  void Close();

  void Emit(const std::string& kind, Fields fields);

  // Writes to the current engine's trace.
  static void Write(const std::string& kind, Fields fields);

private:
  void Fail(const std::string& what);

  std::FILE* file_ = nullptr;
  std::string path_;
  std::function<void(const Fields&)> listener_;
  std::function<void(const std::string&)> failed_;
};
