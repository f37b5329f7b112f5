#pragma once
// Connection: one subscription to an event source, undone when the connection is dropped
// (destroyed, assigned over, or Disconnect called). Signals hand them out (platform/Signal.h): the
// bus's channels, the ad networks' events, scene-loaded, ByteBrew's remote-configs-updated,
// Firebase's messaging token, AppsFlyer's request responses, page changes and buttons' clicks.
// A component keeps the ones it makes while active with Component::Subscribe, which drops them
// when it becomes inactive; an owner that subscribes for its whole life keeps them as members or
// hands them to Component::KeepUntilDestroyed. A connection may outlive its signal; dropping it
// then does nothing. Main thread only.
#include <utility>

class [[nodiscard]] Connection {
public:
  // What a source needs to find its subscription again: up to three words of its own choosing.
  struct Key {
    alignas(void*) unsigned char bytes[3 * sizeof(void*)];
  };
  using Undo = void (*)(void* source, const Key& key);

  Connection() = default;
  Connection(void* source, Undo undo, const Key& key) : source_(source), undo_(undo), key_(key) {}
  Connection(Connection&& other) noexcept
      : source_(std::exchange(other.source_, nullptr)), undo_(other.undo_), key_(other.key_) {}
  Connection& operator=(Connection&& other) noexcept {
    if (this != &other) {
      Disconnect();
      source_ = std::exchange(other.source_, nullptr);
      undo_ = other.undo_;
      key_ = other.key_;
    }
    return *this;
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() { Disconnect(); }

  // Undoes the subscription now. An empty or already undone connection does nothing.
  void Disconnect() {
    if (void* source = std::exchange(source_, nullptr)) undo_(source, key_);
  }
  bool Connected() const { return source_ != nullptr; }

private:
  void* source_ = nullptr;
  Undo undo_ = nullptr;
  Key key_{};
};
