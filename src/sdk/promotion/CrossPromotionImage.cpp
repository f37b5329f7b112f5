// The cross-promotion picture download of ByteBrewRemoteConfig.
#include <cstdint>

#include "platform/Log.h"
#include "platform/Pending.h"
#include "platform/PictureLibrary.h"
#include "platform/RunContext.h"
#include "sdk/remote/ByteBrewRemoteConfig.h"

namespace {
// The pictures downloaded in the run.
struct PictureDownloads {
  std::uint64_t count = 0;
};
}  // namespace

void ByteBrewRemoteConfig::LoadImage() {
  StopLoadImageFromURLCor();
  LoadImageFromURLCor = StartRoutine(LoadImageFromURL());
}

void ByteBrewRemoteConfig::StopLoadImageFromURLCor() { StopRoutine(LoadImageFromURLCor); }

void ByteBrewRemoteConfig::OnDisable() { StopLoadImageFromURLCor(); }

Routine ByteBrewRemoteConfig::LoadImageFromURL() {
  Pending<ImageResult> download;
  // Dropping the routine releases the request, which cancels the transfer.
  std::shared_ptr<ImageRequest> request = WebRequest::Current().GetTexture(_GameImageLink, download.Completer());
  const ImageResult result = co_await download;

  if (result.status != ImageResult::Status::Success) {
    // A run without web requests is how it was set up, not a failure.
    Log::Write(result.status == ImageResult::Status::NotSent ? LogLevel::Debug : LogLevel::Error, result.error);
    co_return;
  }
  // Every picture gets a name of its own, so images showing an earlier one keep it.
  Sprite sprite;
  sprite.name = "CrossPromo/" + std::to_string(++Context().Own<PictureDownloads>().count);
  sprite.texture = result.picture;
  sprite.rect = {0, 0, static_cast<float>(result.picture->width), static_cast<float>(result.picture->height)};
  sprite.pivot = {0, 0};
  PictureLibrary::Publish(sprite.name, sprite.texture);
  _sprite = std::move(sprite);
}
