// Fuzzes the content loader: the first byte picks one of the content files, the rest replaces
// it in a scratch copy of the shipped content, and the loader must answer with content or one
// error line, never a crash.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "content/GameContent.h"
#include "platform/Log.h"

namespace {
namespace fs = std::filesystem;

const char* const kFiles[] = {"environments.json", "characters.json", "names.json",
                              "sounds.json",       "voices/manifest.json", "levels.json"};

const fs::path& Scratch() {
  static const fs::path dir = [] {
    fs::path made = fs::temp_directory_path() / ("chapak-fuzz-content-" + std::to_string(::getpid()));
    fs::remove_all(made);
    fs::copy(GameContent::DefaultDir, made, fs::copy_options::recursive);
    std::atexit([] { fs::remove_all(Scratch()); });
    return made;
  }();
  return dir;
}

void Write(const fs::path& path, const char* data, std::size_t size) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(data, static_cast<std::streamsize>(size));
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  Log::SetQuiet(true);
  const fs::path file = Scratch() / kFiles[data[0] % std::size(kFiles)];
  std::ifstream original(fs::path(GameContent::DefaultDir) / kFiles[data[0] % std::size(kFiles)], std::ios::binary);
  const std::string kept((std::istreambuf_iterator<char>(original)), std::istreambuf_iterator<char>());
  Write(file, reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string error;
  const auto content = GameContent::Load(Scratch().string(), error);
  if (!content && error.empty()) std::abort();
  Write(file, kept.data(), kept.size());
  return 0;
}
