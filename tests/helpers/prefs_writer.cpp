// Test helper: writes a rising "Counter" into the store at argv[1], starting one above the
// stored value, and prints each value once its write has returned. Runs until killed.
#include <cstdio>

#include "engine/SqlitePrefs.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: prefs_writer STORE_PATH\n");
    return 2;
  }
  auto prefs = SqlitePrefs::Open(argv[1]);
  if (!prefs) return 1;
  for (int i = prefs->GetInt("Counter", 0) + 1;; ++i) {
    prefs->SetInt("Counter", i);
    std::printf("%d\n", i);
    std::fflush(stdout);
  }
}
