#pragma once
// A fresh directory under the system's temporary folder, removed with everything in it when the
// test that made it ends.
#include <stdlib.h>

#include <filesystem>
#include <string>

struct ScratchDir {
  std::filesystem::path path;
  ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "chapak-test-XXXXXX").string();
    path = mkdtemp(pattern.data());
  }
  ~ScratchDir() { std::filesystem::remove_all(path); }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
};
