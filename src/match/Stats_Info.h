#pragma once
// Stats_Info: one row of the fail screen's ranking (rank, picture, name, amount). Lose_Manager
// creates the rows from a template and fills them with Initialize.
#include <string>

#include "platform/Component.h"

class Character_Asset;
class Image;
class Text;

class Stats_Info : public Component {
public:
  Image* _Image = nullptr;
  std::string _Player;  // picture of the player's row
  std::string _AI;      // picture of a computer character's row
  Text* _NumberText = nullptr;
  Text* _NameText = nullptr;
  Text* _AmountText = nullptr;

  Image* _Figure = nullptr;  // the character's figure, drawn over the picture

  // `_lock`: this is the player's row (shown as "You").
  void Initialize(bool _lock, int Number, const std::string& _name, int amount);
  // Shows the character's own figure in the row.
  void ShowFigure(const Character_Asset& character);
};
