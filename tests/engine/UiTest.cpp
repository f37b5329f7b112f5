#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/ScrollSnap.h"
#include "platform/SpriteAtlas.h"
#include "platform/Text.h"
#include "platform/UiHandle.h"
#include "platform/UiQuery.h"
#include "platform/UiView.h"

namespace {

Canvas* MakeCanvas(const std::string& name, int order) {
  Object* o = Object::Create(name);
  auto* c = o->AddComponent<Canvas>();
  c->sortingOrder = order;
  return c;
}

RectTransform* MakeRect(const std::string& name, Object* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                        Vec2 pos, Vec2 size) {
  Object* o = Object::Create(name, parent);
  auto* r = o->AddComponent<RectTransform>();
  r->anchorMin = anchorMin;
  r->anchorMax = anchorMax;
  r->pivot = pivot;
  r->anchoredPosition = pos;
  r->sizeDelta = size;
  return r;
}

Button* MakeButton(const std::string& name, Object* parent, Vec2 pos, Vec2 size, std::vector<std::string>* log) {
  auto* r = MakeRect(name, parent, {0, 0}, {0, 0}, {0, 0}, pos, size);
  r->GetObject()->AddComponent<Image>();
  auto* b = r->GetObject()->AddComponent<Button>();
  if (log) b->AddListener([log, name] { log->push_back(name); });
  return b;
}

void ExpectRect(Rect actual, Rect expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.width, expected.width, 1e-3f);
  EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

TEST(Ui, RectFollowsAnchorsPivotAndPosition) {
  Engine engine;
  Canvas* canvas = MakeCanvas("Canvas", 0);
  struct Case {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, pos, size;
    Rect expected;  // canvas units, origin bottom-left
  };
  const Case cases[] = {
      {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {910, 515, 100, 50}},
      {"bottom-left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40}, {10, 20, 30, 40}},
      {"top-right", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {100, 100}, {1815, 975, 100, 100}},
      {"stretched with margins", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -20}, {10, 10, 1900, 1060}},
      {"bottom band, pivot top", {0, 0}, {1, .25f}, {.5f, 1}, {0, 30}, {0, 0}, {0, 30, 1920, 270}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* r = MakeRect(c.name, canvas->GetObject(), c.anchorMin, c.anchorMax, c.pivot, c.pos, c.size);
    ExpectRect(r->CanvasRect(), c.expected);
  }
}

TEST(Ui, ChildRectsNestInTheirParentAndScaleAboutItsPivot) {
  Engine engine;
  Canvas* canvas = MakeCanvas("Canvas", 0);
  auto* panel = MakeRect("panel", canvas->GetObject(), {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {400, 200});
  auto* half = MakeRect("half", panel->GetObject(), {0, 0}, {1, .5f}, {.5f, .5f}, {0, 0}, {0, 0});
  ExpectRect(half->CanvasRect(), {760, 440, 400, 100});
  // An object without a RectTransform in between passes its parent's rectangle through.
  Object* group = Object::Create("group", panel->GetObject());
  auto* deep = MakeRect("deep", group, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {10, 10});
  ExpectRect(deep->CanvasRect(), {1150, 630, 10, 10});

  panel->GetObject()->SetLocalScale({2, 0.5f, 1});
  ExpectRect(panel->CanvasRect(), {560, 490, 800, 100});
  ExpectRect(half->CanvasRect(), {560, 490, 800, 50});
  panel->GetObject()->SetLocalPosition({100, 0, 0});  // move tweens of UI objects show
  ExpectRect(panel->CanvasRect(), {660, 490, 800, 100});
  EXPECT_TRUE(panel->Contains({661, 491}));
  EXPECT_FALSE(panel->Contains({659, 491}));
}

TEST(Ui, CanvasUnitsFollowTheScreen) {
  Engine engine;
  Canvas* canvas = MakeCanvas("Canvas", 0);
  auto* r = MakeRect("r", canvas->GetObject(), {1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100});
  Canvas::SetScreenSize({960, 540});
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
  ExpectRect(r->CanvasRect(), {1820, 980, 100, 100});
  ExpectRect(r->ScreenRect(), {910, 490, 50, 50});
  // A wider screen widens the canvas: the corner element still sits in the corner.
  Canvas::SetScreenSize({2400, 1080});
  Vec2 size = canvas->Size();
  EXPECT_NEAR(size.x * canvas->ScaleFactor(), 2400, 1e-2f);
  Rect screen = r->ScreenRect();
  EXPECT_NEAR(screen.x + screen.width, 2400, 1e-2f);
  EXPECT_NEAR(screen.y + screen.height, 1080, 1e-2f);
  LogCapture capture;
  Canvas::SetScreenSize({0, 100});
  EXPECT_EQ(Canvas::ScreenSize(), (Vec2{2400, 1080}));
  EXPECT_EQ(capture.Errors().size(), 1u);
}

TEST(Ui, HitsGoToTheFrontmostLayerAndSkipHiddenButtons) {
  Engine engine;
  std::vector<std::string> clicks;
  Canvas* back = MakeCanvas("Back", 0);
  Canvas* front = MakeCanvas("Front", 5);
  Button* under = MakeButton("under", back->GetObject(), {100, 100}, {200, 100}, &clicks);
  Button* over = MakeButton("over", front->GetObject(), {150, 100}, {200, 100}, &clicks);
  Button* alone = MakeButton("alone", back->GetObject(), {1000, 100}, {100, 100}, &clicks);

  EXPECT_EQ(UiQuery::HitTest({200, 150}), over);
  EXPECT_EQ(UiQuery::HitTest({120, 150}), under);  // only the back button is there
  EXPECT_EQ(UiQuery::HitTest({500, 500}), nullptr);

  // Front layer first; `under` is left out: its centre is covered by `over`.
  auto listed = UiQuery::ClickableButtons();
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0].button, over);
  EXPECT_EQ(listed[0].sortingOrder, 5);
  ExpectRect(listed[0].screenRect, {150, 100, 200, 100});
  EXPECT_EQ(listed[1].button, alone);

  over->SetInteractable(false);  // still drawn: it blocks what is behind it
  EXPECT_EQ(UiQuery::HitTest({200, 150}), nullptr);
  EXPECT_FALSE(UiQuery::Press({200, 150}));
  listed = UiQuery::ClickableButtons();
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].button, alone);

  front->SetEnabled(false);  // the layer is hidden
  EXPECT_EQ(UiQuery::HitTest({200, 150}), under);
  EXPECT_TRUE(UiQuery::Press({200, 150}));
  EXPECT_EQ(clicks, (std::vector<std::string>{"under"}));

  alone->GetObject()->SetActive(false);
  under->SetEnabled(false);
  EXPECT_TRUE(UiQuery::ClickableButtons().empty());
  EXPECT_EQ(UiQuery::HitTest({1050, 150}), nullptr);
}

TEST(Ui, AnOverlayBlocksButtonsBehindItAndChildGraphicsHitTheirButton) {
  Engine engine;
  Canvas* menu = MakeCanvas("Menu", 0);
  Canvas* overlay = MakeCanvas("Overlay", 0);  // equal order: activated later, so in front
  Button* play = MakeButton("play", menu->GetObject(), {0, 0}, {300, 300}, nullptr);
  auto* icon = MakeRect("icon", play->GetObject(), {0, 0}, {0, 0}, {0, 0}, {0, 0}, {50, 50});
  icon->GetObject()->AddComponent<Image>();
  EXPECT_EQ(UiQuery::HitTest({10, 10}), play);

  auto* cover = MakeRect("cover", overlay->GetObject(), {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
  auto* image = cover->GetObject()->AddComponent<Image>();
  EXPECT_EQ(UiQuery::HitTest({10, 10}), nullptr);
  EXPECT_TRUE(UiQuery::ClickableButtons().empty());
  image->raycastTarget = false;  // a decoration lets presses through
  EXPECT_EQ(UiQuery::HitTest({10, 10}), play);
  EXPECT_EQ(UiQuery::ClickableButtons().size(), 1u);
}

TEST(Ui, ClickRunsHandlersOnlyWhenTheButtonCanBePressed) {
  Engine engine;
  Object* o = Object::Create("b");
  auto* b = o->AddComponent<Button>();
  std::vector<int> ran;
  b->AddListener([&] { ran.push_back(1); });
  b->AddListener([&] {
    ran.push_back(2);
    b->RemoveAllListeners();  // the click in progress still runs the rest
  });
  b->AddListener([&] { ran.push_back(3); });
  EXPECT_TRUE(b->Click());
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(b->ListenerCount(), 0u);

  b->AddListener([&] { ran.push_back(4); });
  b->SetInteractable(false);
  EXPECT_FALSE(b->Click());
  b->SetInteractable(true);
  b->SetEnabled(false);
  EXPECT_FALSE(b->Click());
  b->SetEnabled(true);
  o->SetActive(false);
  EXPECT_FALSE(b->Click());
  o->SetActive(true);
  EXPECT_TRUE(b->Click());
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4}));
}

TEST(Ui, TextRevisionChangesOnlyWithTheRenderedLabel) {
  Engine engine;
  auto* a = Object::Create("a")->AddComponent<Text>();
  auto* b = Object::Create("b")->AddComponent<Text>();
  EXPECT_NE(a->Revision(), b->Revision());
  auto r0 = a->Revision();
  a->SetText("");
  a->SetFontSize(a->FontSize());
  a->SetColor(a->GetColor());
  a->alignment = TextAnchor::UpperLeft;
  EXPECT_EQ(a->Revision(), r0);
  a->SetText("Coins: 10");
  auto r1 = a->Revision();
  EXPECT_GT(r1, r0);
  a->SetFontSize(40);
  EXPECT_GT(a->Revision(), r1);
  auto r2 = a->Revision();
  a->SetColor({1, 0, 0, 1});
  EXPECT_GT(a->Revision(), r2);
}

TEST(Ui, ImageFillIsClampedAndNativeSizeComesFromTheAtlas) {
  Engine engine;
  Object* o = Object::Create("bar");
  auto* rect = o->AddComponent<RectTransform>();
  auto* image = o->AddComponent<Image>();
  for (auto [in, out] : std::vector<std::pair<float, float>>{{0.4f, 0.4f}, {-1, 0}, {7, 1}, {NAN, 0}}) {
    image->SetFillAmount(in);
    EXPECT_EQ(image->FillAmount(), out);
  }
  SpriteAtlas::Register("coin", {64, 48});
  image->sprite = "coin";
  EXPECT_TRUE(image->SetNativeSize());
  EXPECT_EQ(rect->sizeDelta, (Vec2{64, 48}));
  LogCapture capture;
  image->sprite = "missing";
  EXPECT_FALSE(image->SetNativeSize());
  EXPECT_EQ(rect->sizeDelta, (Vec2{64, 48}));
  EXPECT_TRUE(capture.Contains("missing"));
  SpriteAtlas::Clear();
}

struct SnapView {
  ScrollSnap* snap;
  RectTransform* content;
  Button* next;
  Button* previous;
  std::vector<int> changes;
};

void BuildSnap(SnapView& v, int pages) {
  Canvas* canvas = MakeCanvas("Canvas", 0);
  auto* view = MakeRect("view", canvas->GetObject(), {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {800, 600});
  v.content = MakeRect("content", view->GetObject(), {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {800, 600});
  for (int i = 0; i < pages; ++i)
    MakeRect("page" + std::to_string(i), v.content->GetObject(), {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0},
             {800, 600});
  v.snap = view->GetObject()->AddComponent<ScrollSnap>();
  v.snap->content = v.content->GetObject();
  v.next = MakeButton("next", canvas->GetObject(), {0, 0}, {50, 50}, nullptr);
  v.previous = MakeButton("previous", canvas->GetObject(), {60, 0}, {50, 50}, nullptr);
  v.snap->SetNextButton(v.next);
  v.snap->SetPreviousButton(v.previous);
  v.snap->AddPageChangedListener([&v](int page) { v.changes.push_back(page); });
}

TEST(Ui, ScrollSnapPagesWithAnimatedSnapsAndNotifies) {
  Engine engine;
  SnapView v;
  BuildSnap(v, 4);
  engine.Step(0.1f);
  EXPECT_EQ(v.snap->PageCount(), 4);
  EXPECT_EQ(v.snap->CurrentPage(), 0);
  EXPECT_EQ(v.content->GetObject()->Child(2)->GetComponent<RectTransform>()->anchoredPosition.Get().x, 1600.0f);

  v.snap->GoToPage(2);
  EXPECT_EQ(v.changes, (std::vector<int>{2}));  // told at once
  EXPECT_TRUE(v.snap->IsSnapping());
  engine.Step(0.1f);
  float mid = v.content->anchoredPosition.Get().x;
  EXPECT_LT(mid, 0.0f);
  EXPECT_GT(mid, -1600.0f);
  engine.Run(0.5);
  EXPECT_EQ(v.content->anchoredPosition.Get().x, -1600.0f);

  EXPECT_TRUE(v.next->Click());
  // On the last page the next button shows disabled, as the previous one does on the first.
  EXPECT_FALSE(v.next->Interactable());
  EXPECT_FALSE(v.next->Click());
  v.snap->GoToPage(99, true);
  EXPECT_EQ(v.changes, (std::vector<int>{2, 3}));
  EXPECT_EQ(v.content->anchoredPosition.Get().x, -2400.0f);
  v.previous->Click();
  v.snap->GoToPage(-5, true);
  EXPECT_EQ(v.changes, (std::vector<int>{2, 3, 2, 0}));
  EXPECT_EQ(v.content->anchoredPosition.Get().x, 0.0f);
  EXPECT_FALSE(v.previous->Interactable());
  EXPECT_TRUE(v.next->Interactable());
}

TEST(Ui, ScrollSnapDragSnapsToTheNearestPageOrSwipesOne) {
  Engine engine;
  SnapView v;
  BuildSnap(v, 4);
  engine.Step(0.1f);
  struct Case {
    float drag;  // canvas units along x; negative brings later pages in
    int expected;
  };
  const Case cases[] = {
      {-500, 1},   // past half a page: nearest
      {-150, 2},   // short but beyond the swipe threshold: one on
      {-50, 2},    // too short: back to where it was
      {1700, 0},   // two pages back
      {300, 0},    // before the first page: clamped
      {-9000, 3},  // past the last page: clamped
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.drag);
    v.snap->Drag({c.drag / 2, 40});
    v.snap->Drag({c.drag / 2, 40});
    EXPECT_TRUE(v.snap->IsDragging());
    v.snap->EndDrag();
    engine.Run(0.5);
    EXPECT_EQ(v.snap->CurrentPage(), c.expected);
    EXPECT_EQ(v.content->anchoredPosition.Get().x, -800.0f * static_cast<float>(c.expected));
    EXPECT_EQ(v.content->anchoredPosition.Get().y, 0.0f);  // the cross axis does not move
  }
}

// The pages are laid out again only when something the layout depends on has changed; each such
// change shows at the next frame, on a hidden canvas too.
TEST(Ui, ScrollSnapLaysThePagesOutAgainAfterEachChangeItDependsOn) {
  struct Case {
    const char* change;
    std::function<void(SnapView&)> apply;
    bool horizontal;
    float spacing;
    int pages;
  };
  const std::vector<Case> cases = {
      {"spacing given", [](SnapView& v) { v.snap->pageSpacing = 500; }, true, 500, 3},
      {"turned vertical", [](SnapView& v) { v.snap->horizontal = false; }, false, 600, 3},
      {"the view resized", [](SnapView& v) { v.snap->GetComponent<RectTransform>()->sizeDelta = Vec2{1000, 600}; },
       true, 1000, 3},
      {"a page added", [](SnapView& v) {
         MakeRect("page3", v.content->GetObject(), {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {800, 600});
       }, true, 800, 4},
      {"a page moved by hand", [](SnapView& v) {
         v.content->GetObject()->Child(1)->GetComponent<RectTransform>()->anchoredPosition = Vec2{5, 0};
       }, true, 800, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    Engine engine;
    SnapView v;
    BuildSnap(v, 3);
    Canvas::Of(v.snap->GetObject())->SetEnabled(false);
    engine.Step(0.1f);
    c.apply(v);
    engine.Step(0.1f);
    Object* content = v.content->GetObject();
    ASSERT_EQ(content->ChildCount(), static_cast<std::size_t>(c.pages));
    for (std::size_t i = 0; i < content->ChildCount(); ++i) {
      const Vec2 at = content->Child(i)->GetComponent<RectTransform>()->anchoredPosition;
      const float offset = static_cast<float>(i) * c.spacing;
      EXPECT_EQ(c.horizontal ? at.x : -at.y, offset) << "page " << i;
    }
  }
}

TEST(Ui, ScrollSnapButtonsAreInertOnceTheViewIsGone) {
  Engine engine;
  SnapView v;
  BuildSnap(v, 3);
  engine.Step(0.1f);
  Object::Destroy(v.snap->GetObject());
  EXPECT_TRUE(v.next->Click());
  EXPECT_TRUE(v.changes.empty());
}

// The look carries each element's frame down the walk; what it sees must be what each element
// says of itself, through unscaled, scaled and moved parents, objects without a rect between, a
// canvas below another and a canvas whose reference resolution changed after a first look.
TEST(Ui, ALookSeesEveryButtonWhereItsOwnRectSaysAndAsTheStaticQueriesDo) {
  Engine engine;
  Canvas* menu = MakeCanvas("Menu", 0);
  auto* panel = MakeRect("Panel", menu->GetObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, -30}, {900, 500});
  panel->GetObject()->SetLocalScale({0.8f, 1.25f, 1});
  panel->GetObject()->SetLocalPosition({15, 5, 0});
  Object* group = Object::Create("Group", panel->GetObject());  // no rect: its children use the panel's
  auto* row = MakeRect("Row", group, {0, 1}, {1, 1}, {0, 1}, {10, -20}, {-20, 120});
  row->GetObject()->SetLocalScale({1.5f, 0.5f, 1});
  std::vector<Button*> buttons = {MakeButton("a", row->GetObject(), {5, 5}, {100, 60}, nullptr),
                                  MakeButton("b", row->GetObject(), {200, 5}, {100, 60}, nullptr),
                                  MakeButton("c", group, {300, 300}, {80, 80}, nullptr)};
  Object* layer = Object::Create("Layer", panel->GetObject());
  layer->AddComponent<RectTransform>()->Stretch();
  Canvas* nested = layer->AddComponent<Canvas>();
  nested->sortingOrder = 3;
  buttons.push_back(MakeButton("d", layer, {20, 20}, {90, 90}, nullptr));

  for (Vec2 reference : {Vec2{1920, 1080}, Vec2{1280, 720}}) {
    SCOPED_TRACE(reference.x);
    menu->referenceResolution = reference;
    EXPECT_FLOAT_EQ(menu->ScaleFactor(), 1920 / reference.x) << "the scale follows the reference resolution";
    UiView view;
    view.Look();
    const std::vector<UiQuery::ButtonInfo> asked = UiQuery::ClickableButtons();
    const std::vector<UiView::ButtonInfo>& seen = view.ClickableButtons();
    ASSERT_EQ(seen.size(), buttons.size());
    ASSERT_EQ(asked.size(), seen.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
      EXPECT_EQ(seen[i].button, asked[i].button);
      const Rect own = seen[i].button->GetComponent<RectTransform>()->ScreenRect();
      EXPECT_EQ(seen[i].screenRect.x, own.x);
      EXPECT_EQ(seen[i].screenRect.y, own.y);
      EXPECT_EQ(seen[i].screenRect.width, own.width);
      EXPECT_EQ(seen[i].screenRect.height, own.height);
      EXPECT_EQ(view.HitTest(own.Center()), seen[i].button);
    }
    EXPECT_EQ(seen.front().button, buttons.back()) << "the nested canvas is in front";
  }
}

// A look holds what it saw: a change after it shows only at the next look.
TEST(Ui, ALookKeepsWhatItSawUntilTheNextLook) {
  Engine engine;
  std::vector<std::string> clicks;
  Canvas* menu = MakeCanvas("Menu", 0);
  Button* play = MakeButton("Play", menu->GetObject(), {0, 0}, {100, 100}, &clicks);
  UiView view;
  view.Look();
  play->GetObject()->SetLocalPosition({500, 0, 0});
  EXPECT_EQ(view.HitTest({50, 50}), play);
  EXPECT_TRUE(view.Press({50, 50}));
  view.Look();
  EXPECT_EQ(view.HitTest({50, 50}), nullptr);
  EXPECT_EQ(view.HitTest({550, 50}), play);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));
}

// A look that finds the UI stamp where the last one left it keeps what that one saw: each kind
// of change a look can see must raise the stamp, or the kept view is stale. Every case changes
// what a fresh look sees, and the kept view must see it too.
TEST(Ui, ALookSeesEveryKindOfChangeSinceTheLastLook) {
  struct Scene {
    Canvas* menu;
    Canvas* front;
    Canvas* hidden;
    RectTransform* panel;
    Button* play;
    Button* quit;
    Image* cover;
    Text* caption;
    RectTransform* holder;
    Canvas* layer;
  };
  struct Case {
    const char* change;
    std::function<void(const Scene&)> apply;
  };
  const std::vector<Case> cases = {
      {"a button moved", [](const Scene& s) { s.play->GetObject()->SetLocalPosition({300, 0, 0}); }},
      {"a button scaled", [](const Scene& s) { s.play->GetObject()->SetLocalScale({2, 2, 1}); }},
      {"a parent moved", [](const Scene& s) { s.panel->GetObject()->SetPosition({-50, 20, 0}); }},
      {"anchored elsewhere", [](const Scene& s) { s.panel->anchoredPosition = Vec2{100, 100}; }},
      {"resized", [](const Scene& s) { s.play->GetComponent<RectTransform>()->sizeDelta = Vec2{200, 100}; }},
      {"anchors and pivot", [](const Scene& s) {
         s.panel->anchorMin = Vec2{0.25f, 0.25f};
         s.panel->pivot = Vec2{1, 1};
       }},
      {"switched off", [](const Scene& s) { s.play->GetObject()->SetActive(false); }},
      {"a button disabled", [](const Scene& s) { s.quit->SetEnabled(false); }},
      {"a cover starts catching presses", [](const Scene& s) { s.cover->raycastTarget = true; }},
      {"a caption starts catching presses", [](const Scene& s) { s.caption->raycastTarget = true; }},
      {"layers reordered", [](const Scene& s) { s.layer->sortingOrder = 9; }},
      {"reference resolution", [](const Scene& s) { s.menu->referenceResolution = Vec2{1280, 720}; }},
      {"match width or height", [](const Scene& s) {
         s.menu->referenceResolution = Vec2{1000, 1000};
         s.menu->matchWidthOrHeight = 1.0f;
       }},
      {"screen resized", [](const Scene&) { Canvas::SetScreenSize({1280, 720}); }},
      {"a hidden layer shown after a move on it", [](const Scene& s) {
         s.hidden->GetObject()->Child(0)->SetLocalPosition({700, 700, 0});
         s.hidden->SetEnabled(true);
       }},
      {"an element above a layer moved", [](const Scene& s) { s.holder->GetObject()->SetLocalPosition({60, 0, 0}); }},
      {"a button added", [](const Scene& s) { s.caption->GetObject()->AddComponent<Button>(); }},
  };
  const auto seen = [](UiView& view) {
    std::vector<std::pair<Button*, Rect>> out;
    for (const UiView::ButtonInfo& b : view.ClickableButtons()) out.emplace_back(b.button, b.screenRect);
    return out;
  };
  const auto same = [](const std::vector<std::pair<Button*, Rect>>& a, const std::vector<std::pair<Button*, Rect>>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      const Rect &p = a[i].second, &q = b[i].second;
      if (a[i].first != b[i].first || p.x != q.x || p.y != q.y || p.width != q.width || p.height != q.height)
        return false;
    }
    return true;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    Engine engine;
    Scene s{};
    s.menu = MakeCanvas("Menu", 0);
    s.front = MakeCanvas("Front", 5);
    s.hidden = MakeCanvas("Hidden", 7);
    s.panel = MakeRect("Panel", s.menu->GetObject(), {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1000, 600});
    s.play = MakeButton("Play", s.panel->GetObject(), {10, 10}, {100, 100}, nullptr);
    s.quit = MakeButton("Quit", s.panel->GetObject(), {500, 10}, {100, 100}, nullptr);
    auto* cover = MakeRect("Cover", s.front->GetObject(), {0, 0}, {0, 0}, {0, 0}, {450, 0}, {300, 300});
    s.cover = cover->GetObject()->AddComponent<Image>();
    s.cover->raycastTarget = false;
    auto* caption = MakeRect("Caption", s.front->GetObject(), {0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 200});
    s.caption = caption->GetObject()->AddComponent<Text>();
    MakeButton("Far", s.hidden->GetObject(), {0, 0}, {100, 100}, nullptr);
    s.hidden->SetEnabled(false);
    Object* top = Object::Create("Top");  // on no canvas: its element places the layer's root
    s.holder = top->AddComponent<RectTransform>();
    Object* layer = Object::Create("Layer", top);
    layer->AddComponent<RectTransform>()->Stretch();
    s.layer = layer->AddComponent<Canvas>();
    s.layer->sortingOrder = -1;
    layer->AddComponent<Image>();
    layer->AddComponent<Button>();
    MakeButton("InLayer", layer, {1500, 10}, {100, 100}, nullptr);

    UiView kept;
    kept.Look();
    UiView before;
    before.Look();
    const auto was = seen(before);
    c.apply(s);
    kept.Look();
    UiView fresh;
    fresh.Look();
    EXPECT_FALSE(same(seen(fresh), was)) << "the case changes nothing a look sees";
    EXPECT_TRUE(same(seen(kept), seen(fresh)));
  }
}

// What no look can see leaves the stamp where it was, so the bot's view is kept.
TEST(Ui, TheUiStampStandsStillForWhatNoLookSees) {
  Engine engine;
  Canvas* menu = MakeCanvas("Menu", 0);
  Button* play = MakeButton("Play", menu->GetObject(), {10, 10}, {100, 100}, nullptr);
  Canvas* hidden = MakeCanvas("Hidden", 1);
  auto* title = MakeRect("Title", hidden->GetObject(), {0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100});
  hidden->SetEnabled(false);
  Object* figure = Object::Create("Figure");  // a thing of the world, on no canvas
  auto* glow = figure->AddComponent<Image>();
  auto* rect = play->GetComponent<RectTransform>();

  std::uint64_t stamp = Object::UiStamp();
  rect->sizeDelta = Vec2{100, 100};  // the value it has
  menu->sortingOrder = 0;
  title->GetObject()->SetLocalScale({1.1f, 1.1f, 1});
  title->GetObject()->SetActive(false);
  figure->SetLocalPosition({1, 2, 3});
  glow->SetEnabled(false);
  figure->SetActive(false);
  EXPECT_EQ(Object::UiStamp(), stamp);

  rect->sizeDelta = Vec2{120, 100};
  EXPECT_GT(Object::UiStamp(), stamp);
}

// A handle looks its path up again after each kind of change that can move what the path finds,
// and answers from what it found while nothing of the sort happened.
TEST(Ui, AHandleFollowsEveryChangeThatMovesWhatItsPathFinds) {
  Engine engine;
  struct Case {
    const char* change;
    std::function<Object*(Object* menu, Object* play)> apply;  // returns what the path finds now
  };
  const std::vector<Case> cases = {
      {"destroyed", [](Object*, Object* play) { Object::Destroy(play); return nullptr; }},
      {"renamed", [](Object*, Object* play) { play->SetName("Gone"); return nullptr; }},
      {"another made", [](Object* menu, Object* play) {
         play->SetName("Old");
         return Object::Create("Play", menu);
       }},
      {"moved away", [](Object*, Object* play) { play->SetParent(nullptr); return nullptr; }},
      {"its canvas switched off", [](Object* menu, Object*) {
         menu->GetComponent<Canvas>()->SetEnabled(false);
         return nullptr;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    Object* menu = Object::Create("Menu");
    Object::DontDestroyOnLoad(menu);  // found through its canvas, as the ad overlay is
    menu->AddComponent<Canvas>();
    Object* play = Object::Create("Play", menu);
    UiHandle handle("Menu/Play");
    EXPECT_EQ(handle.Get(), play);
    EXPECT_TRUE(handle.Shown());
    play->SetActive(false);
    EXPECT_FALSE(handle.Shown());
    play->SetActive(true);
    Object* now = c.apply(menu, play);
    EXPECT_EQ(handle.Get(), now);
    EXPECT_EQ(handle.Get(), UiQuery::Find("Menu/Play"));
    Object::Destroy(menu);
  }
  UiHandle missing("Later/Panel");
  EXPECT_EQ(missing.Get(), nullptr);
  Object* later = Object::Create("Later");
  Object* panel = Object::Create("Panel", later);
  EXPECT_EQ(missing.Get(), panel);
}

TEST(Ui, FindLooksUpObjectsByPath) {
  Engine engine;
  Canvas* canvas = MakeCanvas("Menu", 0);
  Button* play = MakeButton("Play", canvas->GetObject(), {0, 0}, {10, 10}, nullptr);
  auto* label = Object::Create("Label", play->GetObject())->AddComponent<Text>();
  EXPECT_EQ(UiQuery::FindButton("Menu/Play"), play);
  EXPECT_EQ(UiQuery::FindText("Menu/Play/Label"), label);
  EXPECT_EQ(UiQuery::FindButton("Menu/Missing"), nullptr);
  EXPECT_EQ(UiQuery::FindText("Menu/Play"), nullptr);
}

TEST(Ui, CameraProjectsToTheScreenAndBack) {
  Engine engine;
  EXPECT_EQ(Camera::Main(), nullptr);
  Object* o = Object::Create("cam");
  o->SetPosition({0, 2, -10});
  auto* cam = o->AddComponent<Camera>();
  auto* second = Object::Create("other")->AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(), cam);
  Vec3 centre = cam->WorldToScreen({0, 2, 0}, {1920, 1080});
  EXPECT_NEAR(centre.x, 960, 1e-3f);
  EXPECT_NEAR(centre.y, 540, 1e-3f);
  EXPECT_NEAR(centre.z, 10, 1e-4f);
  Vec3 world{3, -1, 5};
  Vec3 screen = cam->WorldToScreen(world, {1920, 1080});
  EXPECT_GT(screen.x, 960);
  EXPECT_LT(screen.y, 540);
  Vec3 back = cam->ScreenToWorld(screen, {1920, 1080});
  EXPECT_NEAR(back.x, world.x, 1e-3f);
  EXPECT_NEAR(back.y, world.y, 1e-3f);
  EXPECT_NEAR(back.z, world.z, 1e-3f);
  o->SetActive(false);
  EXPECT_EQ(Camera::Main(), second);
}

}  // namespace
