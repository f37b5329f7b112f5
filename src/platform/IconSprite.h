#pragma once
// IconSprite: the small pictures the window draws as shapes of its own rather than from a file,
// by sprite name. A template gives an Image one of these sprites; UiRenderer draws the shape in
// the image's rect (the coin in its own gold, faded by the colour's alpha; a star and the speaker
// in the image's colour; the table, the hand, the padlock and the badge in their own colours);
// headless code finds an icon by its sprite like any other image. Only these exact names draw
// an icon: any other sprite (a character's pose key, say) is a plain panel or disc.
namespace IconSprite {

// A gold coin, beside every coin figure.
inline constexpr const char* Coin = "coin";
// The rating dialog's stars: the outline a player presses, and the gold star filled in over it
// up to the rating chosen.
inline constexpr const char* StarOutline = "star_outline";
inline constexpr const char* StarFilled = "star_filled";
// The game's table with characters round it, one of them chanting: the start-up loader's picture.
inline constexpr const char* Table = "table";
// A hand pointing left with its index finger: the first-level tutorial's pointer, which stands
// to the right of the word button it points at.
inline constexpr const char* Hand = "pointing_hand";
// A loudspeaker with sound waves: the button that plays a voice line.
inline constexpr const char* Speaker = "speaker";
// A gold padlock: the mark over a character not yet bought.
inline constexpr const char* Padlock = "lock_mark";
// A green disc with a white play sign: the mark of a control that plays a rewarded video.
inline constexpr const char* RewardedBadge = "rewarded_badge";

}  // namespace IconSprite
