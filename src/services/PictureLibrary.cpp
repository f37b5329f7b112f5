#include "platform/PictureLibrary.h"

#include <map>

#include "platform/RunContext.h"
#include "platform/SpriteAtlas.h"

namespace {
// The run's pictures, by name.
struct Shelf {
  std::map<std::string, std::shared_ptr<const Picture>> pictures;
};

std::map<std::string, std::shared_ptr<const Picture>>& Pictures() { return RunContext::Current().Own<Shelf>().pictures; }
}  // namespace

void PictureLibrary::Publish(const std::string& name, std::shared_ptr<const Picture> picture) {
  SpriteAtlas::Register(name, {static_cast<float>(picture->width), static_cast<float>(picture->height)});
  Pictures()[name] = std::move(picture);
}

std::shared_ptr<const Picture> PictureLibrary::Find(const std::string& name) {
  auto it = Pictures().find(name);
  return it == Pictures().end() ? nullptr : it->second;
}
