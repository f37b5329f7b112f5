#pragma once
// ByteBrewRemoteConfig: the game's remote tuning values (mode and tutorial switches, hint counts,
// interstitial delay) and the cross-promotion addresses, as the texts ByteBrew returned. It lives
// on an object that survives scene changes; the remote-config fetch writes the public fields,
// and game and SDK code read them through `instance` and the getters.
//
// The keys, their defaults and which are counts are TuningValues' ByteBrew rows. The integer
// getters parse the stored text on every call and never wait: while a value is unset they write
// a debug line and return the key's default; when it is not a decimal 32-bit integer, an error
// line. Game code reads a value as `Value("Tutorial")`, which also answers in a run without the
// component. `ValuesArrived` is filled by the first report, for whoever must wait
// for the values (the start-up loader of a launch whose tutorial is pending).
//
// After every remote-config report the fetch calls LoadImage, which downloads the promotional
// picture at `_GameImageLink` into `_sprite` for the cross-promotion buttons (RemoteCP). A failed
// download logs the request's error and keeps the earlier picture.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/Connection.h"
#include "platform/Math.h"
#include "platform/Pending.h"
#include "platform/Rect.h"
#include "platform/Routine.h"
#include "platform/WebRequest.h"
#include "sdk/remote/TuningValues.h"

class ByteBrewRemoteConfig : public Component {
public:
  // The run's config: the component woken last, until that one is destroyed; else nullptr.
  static ByteBrewRemoteConfig* instance();

  static constexpr const char* BuiltInImageLink = TuningValues::kImageLink;
  static constexpr const char* BuiltInStoreLink = TuningValues::kStoreLink;

  // The remote keys, in the order the fetch reads them, with the default text passed to ByteBrew.
  static constexpr auto RemoteKeys = TuningValues::OfService<TuningService::ByteBrew>();

  // The run's value of the integer key `key`: its getter's answer, or the key's default when the
  // run has no config.
  static int Value(std::string_view key);

  // Remote texts; nullopt until the fetch has stored one.
  std::optional<std::string> HintDefaultCount;   // "HintDefault"
  std::optional<std::string> HintRewardedCount;  // "HintRewardedCount"
  std::optional<std::string> Mode;               // "Mode"
  std::optional<std::string> Tutorial;           // "Tutorial"
  std::optional<std::string> AdDelay;            // "AdDelayInterstitial"
  std::string _GameImageLink = BuiltInImageLink;         // "CrossPromoImage"
  std::string _GameImageClickLink = BuiltInStoreLink;    // "CrossPromoGameLink"

  // Filled with true by the fetch when ByteBrew's first report has been read into the fields.
  // Await a copy: it shares the arrival and outlives this component.
  Pending<bool> ValuesArrived;
  // The fetch's registration for ByteBrew's updated-remote-configs notification; it ends with
  // the component.
  Connection RemoteConfigsUpdates;

  int GetMode() const;
  int GetTutorial() const;
  int GetHintDefaultCount() const;   // never below 0
  int GetHintRewardedCount() const;  // never below 0
  int GetAdDelay() const;
  // The integer key `key` as its getter reads it.
  int Get(std::string_view key) const;
  // The stored text of the integer key `key`.
  const std::optional<std::string>& Text(std::string_view key) const;
  std::optional<std::string>& Text(std::string_view key);
  // The remote text of `key` as a 32-bit integer; a missing text (a debug line) or an
  // unreadable one (an error line) gives `fallback`. ParseCount also turns a negative value
  // into 0, with an error line.
  static int Parse(const char* key, const std::optional<std::string>& text, int fallback);
  static int ParseCount(const char* key, const std::optional<std::string>& text, int fallback);
  const std::string& GetGameImageLink() const { return _GameImageLink; }
  const std::string& GetGameImageClickLink() const { return _GameImageClickLink; }

  // A downloaded picture as UI images show it: the whole texture, pivot at the bottom-left.
  struct Sprite {
    std::string name;  // the sprite name an Image shows it by (see PictureLibrary)
    std::shared_ptr<const Picture> texture;
    Rect rect;
    Vec2 pivot;
  };
  std::optional<Sprite> _sprite;  // none until a download has succeeded
  RoutineHandle LoadImageFromURLCor;

  // Stops a running download and starts a new one of `_GameImageLink`.
  void LoadImage();
  Routine LoadImageFromURL();
  void StopLoadImageFromURLCor();
  const std::optional<Sprite>& GetSprite() const { return _sprite; }

protected:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

};
