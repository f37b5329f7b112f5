#pragma once
// Signal: the one way to hand out callbacks. A source owns a Signal per event and raises it; a
// listener subscribes a (target, member function) pair or a callable and keeps the Connection it
// is given (components through Component::Subscribe or KeepUntilDestroyed). The event bus's
// channels (core/Static_Events.h), the ad networks' events, scene-loaded, ByteBrew's
// remote-configs-updated, Firebase's messaging token, AppsFlyer's request responses, a scroll
// view's page changes and buttons' clicks are Signals. BasicSignal<R, Args...> is the list
// itself, for sources whose handlers answer (the bus's queries, core/Query.h).
//
// Delivery contract:
// - a delivery calls the subscriptions present when it began, in subscription order;
// - handlers may subscribe, unsubscribe and deliver (on this or another signal) while a delivery
//   runs; a change made meanwhile affects only deliveries that begin later, and a nested delivery
//   runs to completion before the outer one moves on;
// - a handler may destroy the signal (a button's handler that destroys the button): the
//   deliveries running finish their snapshot, and the subscriptions, callables included, are
//   freed when the outermost one returns;
// - a delivery allocates nothing: a subscription removed during a delivery is only marked with the
//   sequence number of its removal, and marked entries are swept by the next subscribe or
//   unsubscribe made while no delivery is running. Until then deliveries skip them. A callable is
//   moved to the heap once, when it subscribes.
// A connection may outlive its signal (a banner view released before its holder lets go):
// dropping it then does nothing. Main thread only; nothing here is locked.
#include <cassert>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Connection.h"

// GCC can resolve a member pointer against its object once, when subscribing, into a plain
// function that takes the object; a delivery then makes one indirect call per subscription
// instead of two (thunk, then member pointer). Other compilers go through the thunk.
#if defined(__GNUC__) && !defined(__clang__)
#define CHAPAK_SIGNAL_BINDS_MEMBERS 1
#else
#define CHAPAK_SIGNAL_BINDS_MEMBERS 0
#endif

template <class R, class... Args>
class BasicSignal {
 public:
  BasicSignal() = default;
  BasicSignal(const BasicSignal&) = delete;
  BasicSignal& operator=(const BasicSignal&) = delete;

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
  // Unsubscribe does.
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

  // Appends a callable (a lambda, a std::function) at the end of the list; dropping the returned
  // connection removes exactly this subscription. An empty std::function subscribes nothing and
  // gets an empty connection.
  template <class F>
    requires std::invocable<std::decay_t<F>&, Args...> &&
             std::convertible_to<std::invoke_result_t<std::decay_t<F>&, Args...>, R>
  Connection Connect(F&& handler) {
    return ConnectedCallable(std::forward<F>(handler));
  }

  // Live subscriptions: those that the next delivery will call.
  std::size_t SubscriberCount() const { return entries_.size() - dead_; }

 protected:
  ~BasicSignal() {
    OrphanRunningDeliveries();
    if (anchor_ != nullptr) anchor_->SignalGone();
  }

  struct Entry;

  // Calls `call(entry)` for every subscription present now, in order; `call` runs entry.Invoke.
  template <class Call>
  void Deliver(Call&& call) {
    const std::uint64_t begun = sequence_;
    const std::size_t present = entries_.size();
    Frame frame(*this);
    for (std::size_t i = 0; i < present; ++i) {
      // Indexed afresh each time: a handler that subscribes may reallocate the list, and one that
      // destroys the signal moves it into the outermost frame. Invoke reads everything it needs
      // from the entry before the handler runs.
      const Entry& entry = (*frame.list)[i];
      if (entry.removedAt > begun) call(entry);
    }
  }

  // Member-function pointers are two words in the ABIs this builds for; BytesOf asserts it.
  struct HandlerBytes {
    alignas(void*) unsigned char bytes[2 * sizeof(void*)];
  };

  struct Entry {
    void* target;        // the object of a member pair, or the callable on the heap
    void (*function)();  // the bound handler, or the thunk that calls `handler` or the callable
    // Sequence number of the unsubscribe that removed it, kLive while subscribed.
    std::uint64_t removedAt;
    HandlerBytes handler;
    const void* type;  // one tag per class and member-pointer type, or per callable type
    void (*release)(void*) = nullptr;  // frees `target` for a callable, null for a member pair

    Entry(void* target, void (*function)(), std::uint64_t removedAt, const HandlerBytes& handler,
          const void* type, void (*release)(void*))
        : target(target), function(function), removedAt(removedAt), handler(handler), type(type), release(release) {}
    Entry(Entry&& other) noexcept
        : target(other.target),
          function(other.function),
          removedAt(other.removedAt),
          handler(other.handler),
          type(other.type),
          release(std::exchange(other.release, nullptr)) {}
    Entry& operator=(Entry&& other) noexcept {
      if (this != &other) {
        Free();
        target = other.target;
        function = other.function;
        removedAt = other.removedAt;
        handler = other.handler;
        type = other.type;
        release = std::exchange(other.release, nullptr);
      }
      return *this;
    }
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;
    ~Entry() { Free(); }

    R Invoke(Args... args) const {
#if CHAPAK_SIGNAL_BINDS_MEMBERS
      return reinterpret_cast<Bound>(function)(target, std::forward<Args>(args)...);
#else
      return reinterpret_cast<Thunk>(function)(target, handler, std::forward<Args>(args)...);
#endif
    }

   private:
    void Free() {
      if (release) std::exchange(release, nullptr)(target);
    }
  };

 private:
  static constexpr std::uint64_t kLive = std::numeric_limits<std::uint64_t>::max();

  using Bound = R (*)(void* target, Args... args);
  using Thunk = R (*)(void* target, const HandlerBytes& handler, Args... args);

  template <class C, class PM>
  static constexpr char kTypeTag = 0;

  template <class T>
  struct IsStdFunction : std::false_type {};
  template <class S>
  struct IsStdFunction<std::function<S>> : std::true_type {};

  // What the connections of a signal point at: the signal while it lives, and how many of them
  // are still connected. Made by the first Connect; the last of the signal and its connections
  // to go frees it.
  struct Anchor {
    BasicSignal* signal;
    std::size_t connections = 0;

    void SignalGone() {
      signal = nullptr;
      if (connections == 0) delete this;
    }
    // One connection is dropped; the signal it names, or null once that is gone.
    BasicSignal* Release() {
      BasicSignal* alive = signal;
      if (--connections == 0 && alive == nullptr) delete this;
      return alive;
    }
  };

  Connection ConnectionFor(Connection::Undo undo, const Connection::Key& key) {
    if (anchor_ == nullptr) anchor_ = new Anchor{this};
    ++anchor_->connections;
    return Connection(static_cast<void*>(anchor_), undo, key);
  }

  // One delivery in progress, on the stack of Deliver. The running frames are chained from the
  // innermost (`running_`) outwards, so that a signal destroyed by one of its handlers can hand
  // its list to the outermost frame and tell every frame to leave it alone. Unwinds on a throw
  // as on a return.
  struct Frame {
    explicit Frame(BasicSignal& signal) : list(&signal.entries_), outer(signal.running_), owner(&signal) {
      signal.running_ = this;
    }
    ~Frame() {
      if (owner) owner->running_ = outer;
    }
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    std::vector<Entry>* list;
    Frame* outer;
    BasicSignal* owner;          // null once the signal is destroyed
    std::vector<Entry> orphans;  // the destroyed signal's list, held by the outermost frame
  };

#if CHAPAK_SIGNAL_BINDS_MEMBERS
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

  template <class F>
  static R CallCallable(void* callable, Args... args) {
    return (*static_cast<F*>(callable))(std::forward<Args>(args)...);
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

  template <class F>
  static R CallCallable(void* callable, const HandlerBytes&, Args... args) {
    return (*static_cast<F*>(callable))(std::forward<Args>(args)...);
  }
#endif

  template <class F>
  static void ReleaseCallable(void* callable) {
    delete static_cast<F*>(callable);
  }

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
    entries_.emplace_back(target, Bind(target, handler), kLive, BytesOf(handler), &kTypeTag<C, PM>, nullptr);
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
      MarkRemoved(entry);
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
    return ConnectionFor(&Disconnect<C, PM>, key);
  }

  template <class C, class PM>
  static void Disconnect(void* anchor, const Connection::Key& key) {
    BasicSignal* signal = static_cast<Anchor*>(anchor)->Release();
    if (signal == nullptr) return;
    C* target;
    PM handler;
    std::memcpy(&target, key.bytes, sizeof target);
    std::memcpy(&handler, key.bytes + sizeof target, sizeof handler);
    signal->Remove(target, handler);
  }

  // The callable's address names its subscription: it stays allocated while its entry is in the
  // list, marked or not, so no other subscription can have it meanwhile.
  template <class F>
  Connection ConnectedCallable(F&& handler) {
    using Stored = std::decay_t<F>;
    if constexpr (IsStdFunction<Stored>::value) {
      if (!handler) return Connection();
    }
    SweepOutsideDelivery();
    Stored* callable = new Stored(std::forward<F>(handler));
    entries_.emplace_back(callable, reinterpret_cast<void (*)()>(&CallCallable<Stored>), kLive, HandlerBytes{},
                          &kTypeTag<Stored, Stored>, &ReleaseCallable<Stored>);
    Connection::Key key{};
    void* address = callable;
    std::memcpy(key.bytes, &address, sizeof address);
    return ConnectionFor(&DisconnectCallable, key);
  }

  static void DisconnectCallable(void* anchor, const Connection::Key& key) {
    BasicSignal* signal = static_cast<Anchor*>(anchor)->Release();
    if (signal == nullptr) return;
    void* callable;
    std::memcpy(&callable, key.bytes, sizeof callable);
    signal->RemoveCallable(callable);
  }

  void RemoveCallable(const void* callable) {
    for (std::size_t i = entries_.size(); i-- > 0;) {
      Entry& entry = entries_[i];
      if (entry.removedAt != kLive || entry.target != callable || entry.release == nullptr) continue;
      MarkRemoved(entry);
      break;
    }
    SweepOutsideDelivery();
  }

  void MarkRemoved(Entry& entry) {
    entry.removedAt = ++sequence_;
    ++dead_;
  }

  void SweepOutsideDelivery() {
    if (running_ != nullptr || dead_ == 0) return;
    std::erase_if(entries_, [](const Entry& entry) { return entry.removedAt != kLive; });
    dead_ = 0;
  }

  void OrphanRunningDeliveries() {
    if (running_ == nullptr) return;
    Frame* outermost = running_;
    while (outermost->outer != nullptr) outermost = outermost->outer;
    outermost->orphans = std::move(entries_);
    for (Frame* frame = running_; frame != nullptr; frame = frame->outer) {
      frame->list = &outermost->orphans;
      frame->owner = nullptr;
    }
  }

  std::vector<Entry> entries_;
  std::size_t dead_ = 0;  // entries marked removed, waiting for the sweep
  std::uint64_t sequence_ = 0;
  Frame* running_ = nullptr;  // the innermost delivery in progress
  Anchor* anchor_ = nullptr;  // made by the first Connect
};

// A signal whose handlers answer nothing: Raise passes the arguments to every subscription.
template <class... Args>
class Signal : public BasicSignal<void, Args...> {
  using Entry = typename BasicSignal<void, Args...>::Entry;

 public:
  // Calls, synchronously and in subscription order, every subscription present when the raise
  // began (see BasicSignal for what handlers may do meanwhile). No subscription: does nothing.
  void Raise(Args... args) {
    this->Deliver([&](const Entry& entry) { entry.Invoke(args...); });
  }
};

#undef CHAPAK_SIGNAL_BINDS_MEMBERS
