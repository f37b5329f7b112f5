// The game's start-up as the player meets it: the content loaded, the run set up, the window
// opened (with audio, as `chapak play` does) and the first frame of "Splash" presented; then it
// exits. It reports the time from its launch to that frame (LaunchClock), which
// tools/bench-window.sh compares with BareSdl's, and the script reads its peak memory against
// BareSdl's too. With --decoded-size it prints instead the bytes the game's sound files take once
// decoded for the mixer, the allowance on top of the bare program's memory.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "LaunchClock.h"
#include "app/SavedMute.h"
#include "content/AppSetup.h"
#include "content/GameContent.h"
#include "engine/Engine.h"
#include "frontend/FrontEnd.h"
#include "platform/Log.h"

namespace {
int DecodedSize() {
  if (SDL_Init(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    std::fprintf(stderr, "StartupBench: no audio (%s)\n", Mix_GetError());
    return 1;
  }
  unsigned long long bytes = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(GameContent::DefaultDir)) {
    if (!entry.is_regular_file()) continue;
    if (entry.path().extension() != ".ogg" && entry.path().extension() != ".wav") {
      bytes += entry.file_size();
      continue;
    }
    if (Mix_Chunk* chunk = Mix_LoadWAV(entry.path().c_str())) {
      bytes += chunk->alen;
      Mix_FreeChunk(chunk);
    }
  }
  std::printf("%llu\n", bytes);
  Mix_CloseAudio();
  SDL_Quit();
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--decoded-size") == 0) return DecodedSize();
  Log::SetQuiet(true);
  GameContent::ContentError error;
  auto content = GameContent::Load(GameContent::DefaultDir, error);
  if (!content) {
    std::fprintf(stderr, "StartupBench: %s\n", error.Text().c_str());
    return 1;
  }
  std::string why;
  if (!FrontEnd::DisplayAvailable(why)) {
    std::fprintf(stderr, "StartupBench: no display (%s)\n", why.c_str());
    return 1;
  }
  AppSetup setup(AppSetup::Options{}, *content);
  FrontEnd::Options options;
  options.assetsDir = GameContent::DefaultDir;
  options.muteMemory = SavedMute();
  FrontEnd w(setup.GetEngine(), options);
  if (!w.Ok()) {
    std::fprintf(stderr, "StartupBench: %s\n", w.Error().c_str());
    return 1;
  }
  setup.LoadFirstScene();
  if (!w.Frame()) return 1;
  LaunchClock::ReportFirstFrame();
  return 0;
}
