#pragma once
// The whole of a file as bytes, for tests that look at what a run wrote; a file that cannot be
// opened reads as empty, which the test's comparison then shows.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

inline std::string Contents(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
