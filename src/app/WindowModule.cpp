#include "app/WindowModule.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace {
// The module sits next to the program, wherever the program was started from.
std::filesystem::path ModulePath() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return (error ? std::filesystem::path() : program.parent_path()) / CHAPAK_WINDOW_MODULE;
}
}  // namespace

int WindowModule::RunPlay(const PlayCommandArgs& args, std::ostream& out, std::ostream& err) {
  const std::filesystem::path path = ModulePath();
  // Bound in full at once, so a module that does not fit the program fails here, with a reason,
  // rather than at its first call. It stays loaded until the process ends: SDL's and curl's
  // threads and exit handlers may outlive the command.
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  using Entry = decltype(&chapak_run_play);
  auto entry = module ? reinterpret_cast<Entry>(dlsym(module, "chapak_run_play")) : nullptr;
  if (!entry) {
    const char* why = dlerror();
    err << "chapak play: cannot load the game window's module ("
        << (why ? why : path.string() + " has no play command") << "); `chapak sim` runs the game headless.\n";
    return 2;
  }
  return entry(args, out, err);
}
