#pragma once
// UiQuery: reads the UI model the way a player's eye and finger would. The bot picks from
// ClickableButtons(); the window front end sends a pointer press to HitTest()'s button.
//
// Points and rectangles are in screen pixels, origin bottom-left, y up (see Canvas for the
// screen size). A canvas below another canvas is its own layer with its own sorting order.
// Hits land on the frontmost raycast target under the point: an enabled Image or Text with
// `raycastTarget`, or an enabled Button, on an object active in the hierarchy with a
// RectTransform. The hit goes to the nearest Button on that object or above it in its canvas.
// Each call takes a fresh look (a UiView); a caller that asks every frame keeps a UiView.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Rect.h"
#include "platform/UiView.h"

class Button;
class Canvas;
class Object;
class Text;

class UiQuery {
public:
  using ButtonInfo = UiView::ButtonInfo;

  // Shown canvases, front first (highest sorting order; at equal order the later one).
  static std::vector<Canvas*> CanvasesFrontToBack();
  // Buttons that are shown (active in the hierarchy, enabled, on a shown canvas, with an area)
  // and interactable, and that a press at their centre would reach (nothing opaque in front),
  // front first.
  static std::vector<ButtonInfo> ClickableButtons();
  // The same, interactable or not: what the player sees offered, greyed out or not.
  static std::vector<ButtonInfo> ShownButtons();
  // The button a press at `screenPoint` reaches, or nullptr: nothing there, the frontmost thing
  // there is not part of a button, or its button is not interactable.
  static Button* HitTest(Vec2 screenPoint);
  // Presses at `screenPoint`; returns whether a button's handlers ran.
  static bool Press(Vec2 screenPoint);

  // An object by "root/child/..." path: a root of the active scene or the object of a shown
  // canvas first. nullptr if none.
  static Object* Find(std::string_view path);
  static Button* FindButton(std::string_view path);
  static Text* FindText(std::string_view path);
};
