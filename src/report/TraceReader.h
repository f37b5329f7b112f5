#pragma once
// TraceReader: reads one session's JSON Lines trace into a SessionStats, line by line. A line
// that is not a JSON object is skipped and counted, so a trace cut short by a crash still reads.
// `chapak report` calls it for every trace it runs or is given.
#include <string>

class SessionStats;

class TraceReader {
public:
  struct Result {
    bool opened = false;
    int lines = 0;
    int skipped = 0;        // lines that are not JSON objects
    int firstSkipped = 0;   // the first of them, counted from 1
  };

  static Result Read(const std::string& path, SessionStats& stats);
};
