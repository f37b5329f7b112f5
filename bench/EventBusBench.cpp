// Cost of one raise on an event-bus Action channel against a plain loop over std::function and
// against Boost.Signals2, with 1, 4 and 16 subscribers, and heap allocations per raise. The
// channel is measured three times: subscribed directly, through the connections components keep,
// and with lambdas as the ad networks' and buttons' listeners subscribe.
#include <benchmark/benchmark.h>

#include <boost/signals2.hpp>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <new>
#include <vector>

#include "core/Action.h"

namespace {

std::uint64_t allocations = 0;

// A handler with work the optimiser cannot drop: the totals are read after the loop.
class Counter {
 public:
  void Add(int value) { total_ += value; }
  std::int64_t total() const { return total_; }

 private:
  std::int64_t total_ = 0;
};

// Runs `raise(i)` once per iteration and reports the allocations made inside the loop.
template <class Raise>
void Measure(benchmark::State& state, std::vector<Counter>& counters, Raise&& raise) {
  int value = 0;
  const std::uint64_t before = allocations;
  for (auto _ : state) {
    raise(++value & 7);
  }
  const std::uint64_t made = allocations - before;
  for (const Counter& counter : counters) benchmark::DoNotOptimize(counter.total());
  state.counters["allocs_per_raise"] =
      benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
  state.counters["subscribers"] = static_cast<double>(counters.size());
}

void BM_Action(benchmark::State& state) {
  std::vector<Counter> counters(static_cast<std::size_t>(state.range(0)));
  Action<int> channel;
  for (Counter& counter : counters) channel.Subscribe(&counter, &Counter::Add);
  Measure(state, counters, [&](int value) { channel.Raise(value); });
}

void BM_ActionThroughConnections(benchmark::State& state) {
  std::vector<Counter> counters(static_cast<std::size_t>(state.range(0)));
  Action<int> channel;
  std::vector<Connection> connections;
  for (Counter& counter : counters) connections.push_back(channel.Connect(&counter, &Counter::Add));
  Measure(state, counters, [&](int value) { channel.Raise(value); });
}

void BM_ActionWithCallables(benchmark::State& state) {
  std::vector<Counter> counters(static_cast<std::size_t>(state.range(0)));
  Action<int> channel;
  std::vector<Connection> connections;
  for (Counter& counter : counters) {
    connections.push_back(channel.Connect([&counter](int value) { counter.Add(value); }));
  }
  Measure(state, counters, [&](int value) { channel.Raise(value); });
}

void BM_StdFunctionLoop(benchmark::State& state) {
  std::vector<Counter> counters(static_cast<std::size_t>(state.range(0)));
  std::vector<std::function<void(int)>> handlers;
  for (Counter& counter : counters) {
    handlers.emplace_back([&counter](int value) { counter.Add(value); });
  }
  Measure(state, counters, [&](int value) {
    for (const auto& handler : handlers) handler(value);
  });
}

void BM_Signals2(benchmark::State& state) {
  std::vector<Counter> counters(static_cast<std::size_t>(state.range(0)));
  boost::signals2::signal<void(int)> signal;
  for (Counter& counter : counters) {
    signal.connect([&counter](int value) { counter.Add(value); });
  }
  Measure(state, counters, [&](int value) { signal(value); });
}

BENCHMARK(BM_Action)->Arg(1)->Arg(4)->Arg(16);
BENCHMARK(BM_ActionThroughConnections)->Arg(1)->Arg(4)->Arg(16);
BENCHMARK(BM_ActionWithCallables)->Arg(1)->Arg(4)->Arg(16);
BENCHMARK(BM_StdFunctionLoop)->Arg(1)->Arg(4)->Arg(16);
BENCHMARK(BM_Signals2)->Arg(1)->Arg(4)->Arg(16);

}  // namespace

// Counting replacements of the global allocation functions; the array and nothrow forms of the
// standard library forward to these. Kept out of line so that the compiler does not pair a
// new-expression with the free() inside and warn about a mismatch.
[[gnu::noinline]] void* operator new(std::size_t size) {
  ++allocations;
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* block) noexcept { std::free(block); }
[[gnu::noinline]] void operator delete(void* block, std::size_t) noexcept { std::free(block); }

BENCHMARK_MAIN();
