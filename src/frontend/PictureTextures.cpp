/*
 * Looks a sprite up among the textures already made, and on a miss uploads the picture's pixels to
 * a new one. The map owns the textures and callers only borrow them, so the renderer must outlive
 * this object.
 */
#include "frontend/PictureTextures.h"

#include <SDL.h>

#include "platform/Log.h"
#include "platform/PictureLibrary.h"

void PictureTextures::Destroy::operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }

SDL_Texture* PictureTextures::Find(const std::string& sprite) {
  if (sprite.empty()) return nullptr;
  if (auto it = textures_.find(sprite); it != textures_.end()) return it->second.get();
  std::shared_ptr<const Picture> picture = PictureLibrary::Find(sprite);
  // Not remembered, so a picture added to the library later is still found.
  if (!picture) return nullptr;
  // Picture's rows from the top, four bytes a pixel in the order red, green, blue, alpha.
  SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                           picture->width, picture->height);
  if (!texture || SDL_UpdateTexture(texture, nullptr, picture->rgba.data(), picture->width * 4) != 0) {
    Log::Error("Window: the picture \"" + sprite + "\" cannot be shown (" + SDL_GetError() +
               "); its image is drawn as a plain panel.");
    if (texture) SDL_DestroyTexture(texture);
    texture = nullptr;
  }
  if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  // A failed upload is stored as null, which keeps the error from being logged and the upload
  // retried every frame.
  return textures_.emplace(sprite, texture).first->second.get();
}
