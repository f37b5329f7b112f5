// Fuzzes the remote-config reader: the input is the remote server's file; every value it yields
// is then read as the game reads its remote numbers, and a count never comes out below 0.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Log.h"
#include "sdk/remote/ByteBrewRemoteConfig.h"
#include "services/FirebaseStandIn.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Log::SetQuiet(true);
  static const std::string path =
      (std::filesystem::temp_directory_path() / ("chapak-fuzz-remote-" + std::to_string(::getpid()) + ".json")).string();
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  const FirebaseStandIn::ServerAnswer answer = FirebaseStandIn::ReadServerFile(path);
  for (const auto& [key, value] : answer.values) {
    ByteBrewRemoteConfig::Parse(key.c_str(), value, 0);
    if (ByteBrewRemoteConfig::ParseCount(key.c_str(), value, 5) < 0) std::abort();
  }
  std::filesystem::remove(path);
  return 0;
}
