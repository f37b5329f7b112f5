#pragma once
// FigureLook: which character a figure drawn in code shows. The window gives each character its
// own shirt, skin, hair and hat from `character` (its id), and long hair where `longHair` says
// so; nothing is looked up by name. Carried by a world Figure and by an Image that shows one.
struct FigureLook {
  int character = 0;
  bool longHair = false;
};
