#pragma once
// The enumerations of the SDK's analytics events. Events carry the member names as text
// (NameOf); the numbering from 0 is part of the integration and must not change.
enum class LevelType { Classic, Boss, Multiplayer, Challenge };
enum class LevelStatus { LevelStart, LevelFailed, LevelComplete, LevelSkip };
enum class LevelFailReason { NotApplicable, OutOfTime, OutOfMoves, Collided };
enum class AdStatus { AdRequest, AdImpression, AdClick, AdPaid };
enum class AdFormats { Banner, MedRect, OpenAd, Interestitial, RewardedVideo, RewardedInterestitial };

inline const char* NameOf(LevelType v) {
  constexpr const char* names[] = {"Classic", "Boss", "Multiplayer", "Challenge"};
  return names[static_cast<int>(v)];
}
inline const char* NameOf(LevelStatus v) {
  constexpr const char* names[] = {"LevelStart", "LevelFailed", "LevelComplete", "LevelSkip"};
  return names[static_cast<int>(v)];
}
inline const char* NameOf(LevelFailReason v) {
  constexpr const char* names[] = {"NotApplicable", "OutOfTime", "OutOfMoves", "Collided"};
  return names[static_cast<int>(v)];
}
inline const char* NameOf(AdStatus v) {
  constexpr const char* names[] = {"AdRequest", "AdImpression", "AdClick", "AdPaid"};
  return names[static_cast<int>(v)];
}
inline const char* NameOf(AdFormats v) {
  constexpr const char* names[] = {"Banner", "MedRect", "OpenAd", "Interestitial", "RewardedVideo",
                                   "RewardedInterestitial"};
  return names[static_cast<int>(v)];
}
