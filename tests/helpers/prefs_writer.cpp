// Test helper: writes a rising "Counter" into the store at argv[1], starting one above the
// stored value, and after each write appends an analytics event stamped with the same value to
// the events table beside it, on its own connection as a run of the game does. Prints each value
// once both writes have returned. Runs until killed.
#include <cstdio>
#include <string>

#include "engine/SqlitePrefs.h"
#include "services/EventLog.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: prefs_writer STORE_PATH\n");
    return 2;
  }
  auto prefs = SqlitePrefs::Open(argv[1]);
  if (!prefs) return 1;
  auto events = EventLog::Open(argv[1]);
  if (!events) return 1;
  for (int i = prefs->GetInt("Counter", 0) + 1;; ++i) {
    prefs->SetInt("Counter", i);
    events->Append(i, "firebase", "Counter", "{\"n\":" + std::to_string(i) + "}");
    std::printf("%d\n", i);
    std::fflush(stdout);
  }
}
