#pragma once
// InterruptRequest: while one lives, Ctrl-C (SIGINT) asks the program to stop instead of ending
// it. The signal handler only sets a flag; the command that created it reads Requested() at a
// point where stopping is clean. A second Ctrl-C ends the process as usual, for a run that no
// longer gets to look; where Ctrl-C was ignored (a background job) it stays ignored.
// Destroying it puts back the handler that was there before. One at a time.
#include <csignal>

class InterruptRequest {
public:
  InterruptRequest();
  ~InterruptRequest();
  InterruptRequest(const InterruptRequest&) = delete;
  InterruptRequest& operator=(const InterruptRequest&) = delete;

  bool Requested() const;

  // The exit status of a program that stopped on Ctrl-C, as shells report one it killed.
  static constexpr int kExitStatus = 128 + SIGINT;

private:
  struct sigaction previous_ {};
};
