#include "platform/RoutineFrames.h"

#include <array>
#include <new>
#include <vector>

namespace {
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kKeepFrames = false;
#else
constexpr bool kKeepFrames = true;
#endif

// Frames are kept in classes of 64 bytes up to 2 KiB; a larger one goes to the heap each time.
constexpr std::size_t kClassBytes = 64;
constexpr std::size_t kClasses = 32;
// Frames kept a class, at most: a burst of routines leaves no more than this behind.
constexpr std::size_t kKeptPerClass = 64;

// Set once this thread's shelves are gone (the thread is ending): frames freed after that, by
// objects destroyed later, go straight back to the heap.
thread_local bool shelvesGone = false;

struct Shelves {
  std::array<std::vector<void*>, kClasses> freed;
  ~Shelves() {
    shelvesGone = true;
    for (std::vector<void*>& shelf : freed)
      for (void* frame : shelf) ::operator delete(frame);
  }
};

std::size_t ClassOf(std::size_t size) { return (size + kClassBytes - 1) / kClassBytes; }

Shelves& ThisThreadsShelves() {
  thread_local Shelves shelves;
  return shelves;
}
}  // namespace

namespace RoutineFrames {
void* Take(std::size_t size) {
  const std::size_t c = ClassOf(size);
  if (!kKeepFrames || c >= kClasses || shelvesGone) return ::operator new(size);
  std::vector<void*>& shelf = ThisThreadsShelves().freed[c];
  if (shelf.empty()) return ::operator new(c * kClassBytes);
  void* frame = shelf.back();
  shelf.pop_back();
  return frame;
}

void Give(void* frame, std::size_t size) noexcept {
  const std::size_t c = ClassOf(size);
  if (!kKeepFrames || c >= kClasses || shelvesGone) {
    ::operator delete(frame);
    return;
  }
  std::vector<void*>& shelf = ThisThreadsShelves().freed[c];
  if (shelf.size() >= kKeptPerClass) {
    ::operator delete(frame);
    return;
  }
  if (shelf.capacity() == 0) {
    try {
      shelf.reserve(kKeptPerClass);
    } catch (const std::bad_alloc&) {
      ::operator delete(frame);
      return;
    }
  }
  shelf.push_back(frame);
}
}  // namespace RoutineFrames
