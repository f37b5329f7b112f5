/*
 * Assembles dialog parts from plain objects by adding the canvas, rectangle, image, text and
 * button components they need. A dialog calls Layer first, then Panel under it, and puts its
 * labels and buttons into the panel's "Box" child.
 */
#include "sdk/dialogs/DialogLayout.h"

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"

namespace DialogLayout {

namespace {
RectTransform* Place(Object* object, Vec2 position, Vec2 size) {
  auto* rect = object->AddComponent<RectTransform>();
  rect->anchoredPosition = position;
  rect->sizeDelta = size;
  return rect;
}
}  // namespace

Object* Layer(const std::string& name, Object* parent) {
  Object* layer = Object::Create(name, parent);
  layer->AddComponent<Canvas>()->sortingOrder = kDialogSortingOrder;
  return layer;
}

Object* Panel(Object* layer, const std::string& name, Vec2 boxSize) {
  Object* panel = Object::Create(name, layer);
  // The backdrop is stretched over the whole layer, while the box keeps a fixed size at its
  // centre.
  panel->AddComponent<RectTransform>()->Stretch();
  panel->AddComponent<Image>()->color = Color{0, 0, 0, 0.7f};
  Object* box = Object::Create("Box", panel);
  Place(box, {0, 0}, boxSize);
  box->AddComponent<Image>()->color = Color{0.97f, 0.95f, 0.9f, 1};
  // Both orientation panels of a dialog start hidden; the dialog has to activate the one it wants,
  // or only an empty layer appears.
  panel->SetActive(false);
  return panel;
}

Text* Label(Object* parent, const std::string& name, const std::string& text, Vec2 position, Vec2 size,
            int fontSize) {
  Object* object = Object::Create(name, parent);
  Place(object, position, size);
  auto* label = object->AddComponent<Text>();
  label->SetText(text);
  label->SetFontSize(fontSize);
  return label;
}

Button* CaptionedButton(Object* parent, const std::string& name, const std::string& caption, Vec2 position,
                        Vec2 size) {
  Object* object = Object::Create(name, parent);
  Place(object, position, size);
  object->AddComponent<Image>()->color = Color{0.2f, 0.6f, 0.35f, 1};
  auto* button = object->AddComponent<Button>();
  // The caption takes the full size of the button and is centred on it, so resizing the button
  // later does not resize the caption. Callers reach it by the name "Caption".
  Text* text = Label(object, "Caption", caption, {0, 0}, size, 40);
  text->SetColor(Color::White());
  return button;
}

}  // namespace DialogLayout
