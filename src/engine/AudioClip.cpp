#include "platform/AudioClip.h"

std::shared_ptr<AudioClip> AudioClip::Make(std::string name, double duration, std::string path) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->duration = duration > 0 ? duration : 0;
  clip->path = std::move(path);
  return clip;
}
