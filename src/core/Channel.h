#pragma once
// The subscription list shared by Action and Query channels of the event bus: an ordered list of
// (target, member function) pairs. Game components subscribe with Component::Subscribe when they
// become active, which takes a Connection from Connect and drops it when they become inactive;
// raisers go through Action::Raise or Query::Ask.
//
// Delivery contract:
// - a delivery calls the subscriptions present when it began, in subscription order;
// - handlers may subscribe, unsubscribe and deliver (on this or another channel) while a delivery
//   runs; a change made meanwhile affects only deliveries that begin later, and a nested delivery
//   runs to completion before the outer one moves on;
// - a delivery allocates nothing: a subscription removed during a delivery is only marked with the
//   sequence number of its removal, and marked entries are swept by the next subscribe or
//   unsubscribe made while no delivery is running. Until then deliveries skip them.
// Main thread only; nothing here is locked.
#include <algorithm>
#include <cassert>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include "platform/Connection.h"

// GCC can resolve a member pointer against its object once, when subscribing, into a plain
// function that takes the object; a delivery then makes one indirect call per subscription
// instead of two (thunk, then member pointer). Other compilers go through the thunk.
#if defined(__GNUC__) && !defined(__clang__)
#define CHAPAK_CHANNEL_BINDS_MEMBERS 1
#else
#define CHAPAK_CHANNEL_BINDS_MEMBERS 0
#endif

template <class R, class... Args>
class Channel {
 public:
  Channel() = default;
  Channel(const Channel&) = delete;
  Channel& operator=(const Channel&) = delete;

  // Appends (target, handler) at the end of the list; the same pair added twice is called twice.
  // `handler` may belong to a base class of T. A virtual handler is resolved against the target's
  // dynamic type here, so subscribe from a fully built object (components do, when activated).
  template <class T, class C>
    requires std::derived_from<T, C>
  void Subscribe(T* target, R (C::*handler)(Args...)) {
    Add(static_cast<C*>(target), handler);
  }
  template <class T, class C>
    requires std::derived_from<T, C>
  void Subscribe(T* target, R (C::*handler)(Args...) const) {
    Add(static_cast<C*>(target), handler);
  }

  // Removes the most recently added live subscription of (target, handler); does nothing when
  // there is none.
  template <class T, class C>
    requires std::derived_from<T, C>
  void Unsubscribe(T* target, R (C::*handler)(Args...)) {
    Remove(static_cast<C*>(target), handler);
  }
  template <class T, class C>
    requires std::derived_from<T, C>
  void Unsubscribe(T* target, R (C::*handler)(Args...) const) {
    Remove(static_cast<C*>(target), handler);
  }

  // Subscribes as Subscribe does; dropping the returned connection unsubscribes the pair as
  // Unsubscribe does. The channel must outlive the connection.
  template <class T, class C>
    requires std::derived_from<T, C>
  Connection Connect(T* target, R (C::*handler)(Args...)) {
    return Connected(static_cast<C*>(target), handler);
  }
  template <class T, class C>
    requires std::derived_from<T, C>
  Connection Connect(T* target, R (C::*handler)(Args...) const) {
    return Connected(static_cast<C*>(target), handler);
  }

  // Live subscriptions: those that the next delivery will call.
  std::size_t SubscriberCount() const { return entries_.size() - dead_; }

 protected:
  ~Channel() = default;

  struct Entry;

  // Calls `call(entry)` for every subscription present now, in order; `call` runs entry.Invoke.
  template <class Call>
  void Deliver(Call&& call) {
    const std::uint64_t begun = sequence_;
    const std::size_t present = entries_.size();
    const Depth depth(delivering_);
    for (std::size_t i = 0; i < present; ++i) {
      // Indexed afresh each time: a handler that subscribes may reallocate the list. Invoke reads
      // everything it needs from the entry before the handler runs.
      const Entry& entry = entries_[i];
      if (entry.removedAt > begun) call(entry);
    }
  }

  // Member-function pointers are two words in the ABIs this builds for; BytesOf asserts it.
  struct HandlerBytes {
    alignas(void*) unsigned char bytes[2 * sizeof(void*)];
  };

  struct Entry {
    void* target;
    void (*function)();  // the bound handler, or the thunk that calls `handler`
    // Sequence number of the unsubscribe that removed it, kLive while subscribed.
    std::uint64_t removedAt;
    HandlerBytes handler;
    const void* type;  // one tag per class and member-pointer type

    R Invoke(Args... args) const {
#if CHAPAK_CHANNEL_BINDS_MEMBERS
      return reinterpret_cast<Bound>(function)(target, std::forward<Args>(args)...);
#else
      return reinterpret_cast<Thunk>(function)(target, handler, std::forward<Args>(args)...);
#endif
    }
  };

 private:
  static constexpr std::uint64_t kLive = std::numeric_limits<std::uint64_t>::max();

  using Bound = R (*)(void* target, Args... args);
  using Thunk = R (*)(void* target, const HandlerBytes& handler, Args... args);

  template <class C, class PM>
  static constexpr char kTypeTag = 0;

  // Counts the deliveries running, also when a handler throws. Nothing else: the sweep of
  // marked entries waits for the next change of the list, so a delivery costs one increment and
  // one decrement beyond the calls.
  class Depth {
   public:
    explicit Depth(int& count) : count_(count) { ++count_; }
    ~Depth() { --count_; }
    Depth(const Depth&) = delete;
    Depth& operator=(const Depth&) = delete;

   private:
    int& count_;
  };

#if CHAPAK_CHANNEL_BINDS_MEMBERS
  // The bound function takes the object the member pointer was declared for, without the
  // pointer's own this-adjustment; that is only non-zero for a pointer converted from a base
  // class member, which Subscribe never needs (it takes the base class's pointer as it is).
  template <class C, class PM>
  static void (*Bind(C* target, PM handler))() {
    assert(ThisAdjustment(handler) == 0 && "pass the member pointer of the declaring class");
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
    return reinterpret_cast<void (*)()>((Bound)(target->*handler));
#pragma GCC diagnostic pop
  }

  template <class PM>
  static std::ptrdiff_t ThisAdjustment(PM handler) {
    std::ptrdiff_t words[2];
    static_assert(sizeof(PM) == sizeof words, "member pointer of an unexpected size");
    std::memcpy(words, &handler, sizeof words);
#if defined(__arm__) || defined(__aarch64__)
    return words[1] >> 1;  // the low bit marks a virtual function on ARM
#else
    return words[1];
#endif
  }
#else
  template <class C, class PM>
  static R Call(void* target, const HandlerBytes& bytes, Args... args) {
    PM handler;
    std::memcpy(&handler, bytes.bytes, sizeof handler);
    return (static_cast<C*>(target)->*handler)(std::forward<Args>(args)...);
  }

  template <class C, class PM>
  static void (*Bind(C*, PM))() {
    return reinterpret_cast<void (*)()>(&Call<C, PM>);
  }
#endif

  // Zero-filled so that two copies of one member pointer compare equal byte for byte.
  template <class PM>
  static HandlerBytes BytesOf(PM handler) {
    static_assert(sizeof(PM) <= sizeof(HandlerBytes), "member pointer larger than expected");
    HandlerBytes bytes{};
    std::memcpy(bytes.bytes, &handler, sizeof handler);
    return bytes;
  }

  template <class C, class PM>
  void Add(C* target, PM handler) {
    assert(target != nullptr && "subscribing a null target");
    assert(handler != nullptr && "subscribing a null handler");
    SweepOutsideDelivery();
    entries_.push_back(
        Entry{target, Bind(target, handler), kLive, BytesOf(handler), &kTypeTag<C, PM>});
  }

  template <class C, class PM>
  void Remove(C* target, PM handler) {
    const HandlerBytes bytes = BytesOf(handler);
    const void* const key = target;
    for (std::size_t i = entries_.size(); i-- > 0;) {
      Entry& entry = entries_[i];
      if (entry.removedAt != kLive || entry.target != key || entry.type != &kTypeTag<C, PM> ||
          std::memcmp(entry.handler.bytes, bytes.bytes, sizeof bytes.bytes) != 0) {
        continue;
      }
      entry.removedAt = ++sequence_;
      ++dead_;
      break;
    }
    SweepOutsideDelivery();
  }

  template <class C, class PM>
  Connection Connected(C* target, PM handler) {
    static_assert(sizeof target + sizeof handler <= sizeof(Connection::Key), "a key too large for a connection");
    Add(target, handler);
    Connection::Key key{};
    std::memcpy(key.bytes, &target, sizeof target);
    std::memcpy(key.bytes + sizeof target, &handler, sizeof handler);
    return Connection(static_cast<void*>(this), &Disconnect<C, PM>, key);
  }

  template <class C, class PM>
  static void Disconnect(void* channel, const Connection::Key& key) {
    C* target;
    PM handler;
    std::memcpy(&target, key.bytes, sizeof target);
    std::memcpy(&handler, key.bytes + sizeof target, sizeof handler);
    static_cast<Channel*>(channel)->Remove(target, handler);
  }

  void SweepOutsideDelivery() {
    if (delivering_ != 0 || dead_ == 0) return;
    std::erase_if(entries_, [](const Entry& entry) { return entry.removedAt != kLive; });
    dead_ = 0;
  }

  std::vector<Entry> entries_;
  std::size_t dead_ = 0;  // entries marked removed, waiting for the sweep
  std::uint64_t sequence_ = 0;
  int delivering_ = 0;
};

#undef CHAPAK_CHANNEL_BINDS_MEMBERS
