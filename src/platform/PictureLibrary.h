#pragma once
// PictureLibrary: pictures made at run time (the downloaded cross-promotion image), by sprite
// name. An Image whose `sprite` names one shows those pixels: the window front end looks the
// name up here. Published pictures stay for the run, so an image keeps the picture it was given
// even after a newer one arrives.
#include <memory>
#include <string>

#include "platform/WebRequest.h"

class PictureLibrary {
public:
  // Stores `picture` under `name` and registers its size with the SpriteAtlas.
  static void Publish(const std::string& name, std::shared_ptr<const Picture> picture);
  // nullptr for a name nothing was published under.
  static std::shared_ptr<const Picture> Find(const std::string& name);
};
