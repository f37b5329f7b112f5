/*
 * Builds the cross-promotion button and serves it. The template assembles panel, button and
 * caption and hands them to the component; waking then copies the address and picture from the
 * run's config, and a press passes the address through UrlGate before opening it. The component's
 * pointers have to be set before Awake runs, because initialisation skips null ones.
 */
#include "sdk/promotion/RemoteCP.h"

#include <cctype>

#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/UiBuild.h"
#include "platform/UrlGate.h"

namespace {
std::string LowerScheme(const std::string& url) {
  auto colon = url.find(':');
  if (colon == std::string::npos) return {};
  std::string scheme = url.substr(0, colon);
  // The cast to unsigned char is needed because std::tolower is undefined for negative char
  // values.
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return scheme;
}

// The scheme of the built-in store address ("market").
const std::string& StoreScheme() {
  static const std::string scheme = LowerScheme(ByteBrewRemoteConfig::BuiltInStoreLink);
  return scheme;
}
}  // namespace

namespace {
// The placeholder's panel: a colour of its own, so it does not read as one of the game's buttons.
constexpr Color kPlaceholderColor{0.55f, 0.3f, 0.75f, 1};
}  // namespace

void RemoteCP::Awake() { Initialization_(); }

void RemoteCP::Initialization_() {
  if (btn) btn->AddListener([this] { OnClick(); });
  ByteBrewRemoteConfig* config = ByteBrewRemoteConfig::instance();
  if (!config) {
    Log::Error("RemoteCP: no ByteBrewRemoteConfig; the button keeps the built-in store address and its own image");
    return;
  }
  link = config->_GameImageClickLink;
  // The address is already copied by now, so a button without a picture still opens the remote
  // link.
  if (!config->_sprite || !_Image) return;
  _Image->sprite = config->_sprite->name;
  _Image->color = Color::White();
  if (_Caption) _Caption->SetActive(false);
}

void RemoteCP::OnClick() {
  if (!UrlGate::IsOpenable(link)) {
    Log::Error("RemoteCP: refused to open \"" + Log::Shorten(link) +
               "\": only http, https and " + StoreScheme() + ": addresses are opened");
    return;
  }
  Application::Current().OpenURL(link);
}

Template RemoteCP::Prefab(Vec2 size) {
  return [size](Object* parent) {
    Object* root = Object::Create("CrossPromo", parent);
    root->AddComponent<RectTransform>()->sizeDelta = size;
    auto* image = root->AddComponent<Image>();
    image->sprite = kEditorSprite;
    image->color = kPlaceholderColor;
    auto* button = root->AddComponent<Button>();
    // At the default 300 by 300 the box is 276 by 100 and the last argument 37, as 37.5 is
    // truncated.
    Text* caption = UiBuild::Label("Caption", root, {0.5f, 0.5f}, {size.x - 24, size.y / 3}, "More Games",
                                   static_cast<int>(size.y / 8));
    caption->SetColor(Color::White());
    auto* promo = root->AddComponent<RemoteCP>();
    promo->_Image = image;
    promo->btn = button;
    promo->_Caption = caption->GetObject();
    return root;
  };
}
