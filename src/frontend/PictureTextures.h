#pragma once
// PictureTextures: the window's textures of the pictures made at run time (PictureLibrary), by
// sprite name, made on first use and kept for the run as the pictures are. UiRenderer asks for
// the sprite of each image it draws; a name with no picture behind it gives null.
#include <memory>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

class PictureTextures {
public:
  explicit PictureTextures(SDL_Renderer* renderer) : renderer_(renderer) {}

  SDL_Texture* Find(const std::string& sprite);

private:
  struct Destroy {
    void operator()(SDL_Texture* texture) const;
  };
  SDL_Renderer* renderer_;
  std::unordered_map<std::string, std::unique_ptr<SDL_Texture, Destroy>> textures_;
};
