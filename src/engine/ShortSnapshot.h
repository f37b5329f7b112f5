#pragma once
// ShortSnapshot: a copy of a list of pointers taken before handlers run that may change the list
// (Object::RefreshActivity walks its components and children this way). Up to Inline entries
// live on the stack, so the usual short list costs no allocation; a longer one spills to the heap.
#include <array>
#include <cstddef>
#include <vector>

template <class T, std::size_t Inline = 16>
class ShortSnapshot {
public:
  // Copies `source`'s entries as `take(entry)` gives them.
  template <class List, class Take>
  ShortSnapshot(const List& source, Take take) : size_(source.size()) {
    T* out = inline_.data();
    if (size_ > Inline) {
      spilled_.resize(size_);
      out = spilled_.data();
    }
    for (const auto& entry : source) *out++ = take(entry);
  }

  const T* begin() const { return size_ > Inline ? spilled_.data() : inline_.data(); }
  const T* end() const { return begin() + size_; }

private:
  std::size_t size_;
  std::array<T, Inline> inline_;
  std::vector<T> spilled_;
};
