#pragma once
// Where routines' coroutine frames live: freed frames are kept, by size, for the next routine of
// that size, so a routine started in a steady frame (a turn's timer, a tween) does not reach the
// heap. Each thread keeps its own frames; memory is all it holds, never a run's state. Under
// AddressSanitizer every frame goes to the heap and back, so a frame used after it ended is found.
#include <cstddef>

namespace RoutineFrames {
void* Take(std::size_t size);
void Give(void* frame, std::size_t size) noexcept;
}  // namespace RoutineFrames
