#pragma once
// RemoteCP: the cross-promotion button. When it is created it copies the store address and,
// if one has been downloaded, the promotional picture from ByteBrewRemoteConfig::instance();
// values that arrive later reach only buttons created later. A press opens `link` through the
// application, but only an http, https or store ("market:") address: the address comes from
// remote configuration, and anything else is refused with an error line. Until a downloaded
// picture is shown the button is its built-in placeholder, a panel captioned "More Games".
#include <string>

#include "platform/Component.h"
#include "platform/Template.h"
#include "sdk/remote/ByteBrewRemoteConfig.h"

class Button;
class Image;
class Object;

class RemoteCP : public Component {
public:
  std::string link = ByteBrewRemoteConfig::BuiltInStoreLink;
  Image* _Image = nullptr;
  Button* btn = nullptr;
  Object* _Caption = nullptr;  // the placeholder's caption, hidden once a downloaded picture shows

  void Initialization_();
  void OnClick();

  // A "CrossPromo" button of `size`: the built-in placeholder until a picture is copied.
  static Template Prefab(Vec2 size = {300, 300});

  static constexpr const char* kEditorSprite = "crosspromo_default";

protected:
  void Awake() override;
};
