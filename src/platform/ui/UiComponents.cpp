/*
 * Teaches the component registry how to build the UI components from prefab data.
 * RegisterUiComponents ties each type name to a reader that copies keys from a FieldReader into
 * the component, and the helpers above it hold the keys that several types share. Plain fields are
 * written in place, while values with side effects go through their setters, so the order of reads
 * matters in some readers. References to other nodes are kept as paths.
 */
#include "platform/ui/UiComponents.h"

#include <string>
#include <utility>

#include "platform/engine/Prefab.h"
#include "platform/tween/Ease.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Layout.h"
#include "platform/ui/LoopListView.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/WebView.h"

namespace platform {
namespace {

// Shared by label alignment and layout group alignment. The strings are the spellings used in the
// data, so changing one changes what existing data may say.
const std::pair<const char*, TextAnchor> kAnchors[] = {
    {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
    {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
    {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
    {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
    {"LowerRight", TextAnchor::LowerRight}};

RectTransform* UseRect(Component& c) {
  // Dereferences the owner, so the component must already sit on a node when its reader runs.
  // Readers call this first, which lets the data leave out the "rect" key.
  return EnsureRectTransform(*c.gameObject());
}

template <class T>
void ReadPath(FieldReader& r, std::string_view key, T& target, void (T::*set)(std::string)) {
  // Only the text of the path is handed over. The setters of Selectable, Slider and Toggle just
  // record it and look the node up on use, so the node it names need not exist yet.
  std::string path;
  if (r.Read(key, path)) (target.*set)(std::move(path));
}

void ReadRectKey(GameObject& obj, FieldReader& r) {
  RectTransform* rt = EnsureRectTransform(obj);
  Vector2 v;
  // Both start from the current anchors because SetAnchors takes the two corners together: data
  // that gives only "anchorMax" keeps the present minimum.
  Vector2 amin = rt->anchorMin(), amax = rt->anchorMax();
  r.Read("anchorMin", amin);
  r.Read("anchorMax", amax);
  rt->SetAnchors(amin, amax);
  if (r.Read("pivot", v)) rt->SetPivot(v);
  // A given size is stored as the size delta on both axes, stretched or not, and bypasses the
  // zeroing below.
  if (r.Read("size", v)) {
    rt->SetSizeDelta(v);
  } else {
    // Along a stretched axis the rect spans its anchors unless told otherwise.
    Vector2 sd = rt->sizeDelta();
    // Each axis is judged alone. With anchors [0, 0] and [1, 0] and no size, x is stretched and
    // gets 0, while y keeps its present delta.
    if (amin.x != amax.x) sd.x = 0;
    if (amin.y != amax.y) sd.y = 0;
    rt->SetSizeDelta(sd);
  }
  if (r.Read("pos", v)) rt->SetAnchoredPosition(v);
}

void ReadGraphic(Graphic& g, FieldReader& r) {
  UseRect(g);
  Color c;
  // Sets the graphic's own colour, which is separate from the tint that Selectable and Toggle
  // write, so a button's state colours don't overwrite it.
  if (r.Read("color", c)) g.SetColor(c);
  r.Read("raycastTarget", g.raycastTarget);
}

void ReadSelectable(Selectable& s, FieldReader& r) {
  UseRect(s);
  // Left without a value on purpose: it is used only when Read returns true, that is, after it has
  // been filled. The other readers treat their locals the same way.
  bool on;
  // Switching to false tints at once, with the transition and colours held at this point, before
  // the keys below are read. The RefreshState in OnEnable applies the colours that were read
  // afterwards.
  if (r.Read("interactable", on)) s.SetInteractable(on);
  r.ReadEnum(
      "transition", s.transition,
      {{"None", Selectable::Transition::None}, {"ColorTint", Selectable::Transition::ColorTint}});
  r.Read("normalColor", s.colors.normalColor);
  r.Read("pressedColor", s.colors.pressedColor);
  r.Read("disabledColor", s.colors.disabledColor);
  // Without this key the path stays empty, and targetGraphic() falls back to the graphic on the
  // same node.
  ReadPath(r, "targetGraphic", s, &Selectable::SetTargetGraphicPath);
}

void ReadImage(Image& img, FieldReader& r) {
  ReadGraphic(img, r);
  std::string s;
  if (r.Read("sprite", s)) img.SetSprite(s);
  r.ReadEnum("imageType", img.type,
             {{"Simple", Image::Type::Simple},
              {"Sliced", Image::Type::Sliced},
              {"Tiled", Image::Type::Tiled},
              {"Filled", Image::Type::Filled}});
  r.ReadEnum("fillMethod", img.fillMethod,
             {{"Horizontal", Image::FillMethod::Horizontal},
              {"Vertical", Image::FillMethod::Vertical},
              {"Radial90", Image::FillMethod::Radial90},
              {"Radial180", Image::FillMethod::Radial180},
              {"Radial360", Image::FillMethod::Radial360}});
  r.Read("fillOrigin", img.fillOrigin);
  r.Read("fillClockwise", img.fillClockwise);
  float f;
  if (r.Read("fillAmount", f)) img.SetFillAmount(f);
  r.Read("preserveAspect", img.preserveAspect);
  bool native = false;
  // Comes after the sprite is set, because the native size is taken from it. The key has to be
  // present and true; false has the same effect as leaving it out.
  if (r.Read("setNativeSize", native) && native) img.SetNativeSize();
}

void ReadText(Text& t, FieldReader& r) {
  ReadGraphic(t, r);
  std::string s;
  // Text, font size, rich text, line spacing and horizontal wrapping go through setters because
  // these clear the cached runs or measurement. Alignment and vertical overflow are written
  // directly, as Layout doesn't use them, and so is the font style, which runs() compares for
  // itself.
  if (r.Read("text", s)) t.SetText(s);
  int size;
  if (r.Read("fontSize", size)) t.SetFontSize(size);
  r.ReadEnum("alignment", t.alignment, kAnchors);
  bool rich;
  if (r.Read("richText", rich)) t.SetRichText(rich);
  float spacing;
  if (r.Read("lineSpacing", spacing)) t.SetLineSpacing(spacing);
  // Starts from the current mode and is passed on only if the key was read, since the real field
  // is private and its setter discards the measurement.
  HorizontalWrapMode h = t.horizontalOverflow();
  if (r.ReadEnum("horizontalOverflow", h,
                 {{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}}))
    t.SetHorizontalOverflow(h);
  r.ReadEnum("verticalOverflow", t.verticalOverflow,
             {{"Truncate", VerticalWrapMode::Truncate}, {"Overflow", VerticalWrapMode::Overflow}});
  r.ReadEnum("fontStyle", t.fontStyle,
             {{"Normal", FontStyle::Normal},
              {"Bold", FontStyle::Bold},
              {"Italic", FontStyle::Italic},
              {"BoldAndItalic", FontStyle::BoldAndItalic}});
  r.Read("font", t.font);
}

void ReadLayoutGroup(LayoutGroup& g, FieldReader& r) {
  UseRect(g);
  std::vector<float> p;
  if (r.Read("padding", p)) {
    // The order is left, right, top, bottom, so [10, 20, 5, 0] leaves 10 on the left and 20 on the
    // right. The next line indexes four elements and so depends on Fail not returning for a
    // shorter list.
    if (p.size() != 4) r.Fail("padding", "must be [left, right, top, bottom]");
    g.padding = {p[0], p[1], p[2], p[3]};
  }
  r.ReadEnum("childAlignment", g.childAlignment, kAnchors);
}

void ReadLine(HorizontalOrVerticalLayoutGroup& g, FieldReader& r) {
  // Adds the keys common to rows and columns on top of those of any layout group. The grid calls
  // ReadLayoutGroup directly, as it has no child control or expand keys.
  ReadLayoutGroup(g, r);
  r.Read("spacing", g.spacing);
  r.Read("childControlWidth", g.childControlWidth);
  r.Read("childControlHeight", g.childControlHeight);
  r.Read("childForceExpandWidth", g.childForceExpandWidth);
  r.Read("childForceExpandHeight", g.childForceExpandHeight);
}

}  // namespace

void RegisterUiComponents() {
  // "rect" is a key of the node, not a component: its reader receives the GameObject, so a node
  // can be placed without carrying any UI component.
  ComponentRegistry::RegisterNodeKey("rect", &ReadRectKey);

  ComponentRegistry::Register<Canvas>("Canvas", [](Canvas& c, FieldReader& r) {
    UseRect(c);
    r.ReadEnum("renderMode", c.renderMode,
               {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
                {"WorldSpace", RenderMode::WorldSpace}});
    r.Read("sortingOrder", c.sortingOrder);
    r.Read("overrideSorting", c.overrideSorting);
    r.Read("planeDistance", c.planeDistance);
    r.Read("referenceResolution", c.referenceResolution);
    r.Read("matchWidthOrHeight", c.matchWidthOrHeight);
    r.Read("scaleWithScreenSize", c.scaleWithScreenSize);
    // The key and the field differ in name here: "scaleFactor" in the data fills
    // `constantScaleFactor`.
    r.Read("scaleFactor", c.constantScaleFactor);
    ReadPath(r, "worldCamera", c, &Canvas::SetWorldCameraPath);
  });
  ComponentRegistry::Register<CanvasGroup>("CanvasGroup", [](CanvasGroup& g, FieldReader& r) {
    UseRect(g);
    float a;
    // Alpha and interactable use setters, while the two flags below are plain fields and are
    // simply stored.
    if (r.Read("alpha", a)) g.SetAlpha(a);
    bool on;
    if (r.Read("interactable", on)) g.SetInteractable(on);
    r.Read("blocksRaycasts", g.blocksRaycasts);
    r.Read("ignoreParentGroups", g.ignoreParentGroups);
  });
  ComponentRegistry::Register<Image>("Image", &ReadImage);
  ComponentRegistry::Register<RawImage>("RawImage", [](RawImage& img, FieldReader& r) {
    ReadGraphic(img, r);
    std::string s;
    if (r.Read("texture", s)) img.SetTexture(s);
    std::vector<float> uv;
    if (r.Read("uvRect", uv)) {
      // The same rule as for padding: four numbers exactly, here x, y, width and height, and the
      // indexing below counts on Fail not returning for fewer.
      if (uv.size() != 4) r.Fail("uvRect", "must be [x, y, width, height]");
      img.uvRect = {uv[0], uv[1], uv[2], uv[3]};
    }
  });
  ComponentRegistry::Register<Text>("Text", &ReadText);
  // A button has no keys of its own; what happens on a click is attached to `onClick` from code.
  ComponentRegistry::Register<Button>("Button",
                                      [](Button& b, FieldReader& r) { ReadSelectable(b, r); });
  ComponentRegistry::Register<Toggle>("Toggle", [](Toggle& t, FieldReader& r) {
    ReadSelectable(t, r);
    bool on;
    // Loading a saved state isn't a player's change, so listeners aren't told. The toggle joins
    // its group and shows its checkmark in OnEnable, which is why the graphic and group paths may
    // be read after the state.
    if (r.Read("isOn", on)) t.SetIsOnWithoutNotify(on);
    ReadPath(r, "graphic", t, &Toggle::SetGraphicPath);
    ReadPath(r, "group", t, &Toggle::SetGroupPath);
  });
  ComponentRegistry::Register<ToggleGroup>("ToggleGroup", [](ToggleGroup& g, FieldReader& r) {
    r.Read("allowSwitchOff", g.allowSwitchOff);
  });
  ComponentRegistry::Register<Slider>("Slider", [](Slider& s, FieldReader& r) {
    ReadSelectable(s, r);
    float f;
    // Each setter clamps the current value at once, so it can move in steps. Going from 0..1 to
    // 5..10 with value 0, the new minimum first makes it 1, then the new maximum makes it 5.
    if (r.Read("minValue", f)) s.SetMinValue(f);
    if (r.Read("maxValue", f)) s.SetMaxValue(f);
    bool whole;
    if (r.Read("wholeNumbers", whole)) s.SetWholeNumbers(whole);
    Slider::Direction d = s.direction();
    if (r.ReadEnum("direction", d,
                   {{"LeftToRight", Slider::Direction::LeftToRight},
                    {"RightToLeft", Slider::Direction::RightToLeft},
                    {"BottomToTop", Slider::Direction::BottomToTop},
                    {"TopToBottom", Slider::Direction::TopToBottom}}))
      s.SetDirection(d);
    // The path setters don't redraw; the parts are placed by the next UpdateVisuals, from the
    // value below or from OnEnable.
    ReadPath(r, "fillRect", s, &Slider::SetFillRectPath);
    ReadPath(r, "handleRect", s, &Slider::SetHandleRectPath);
    // Read last because it is clamped and rounded on entry: a value of 7 read while the maximum
    // was still 1 would be stored as 1.
    if (r.Read("value", f)) s.SetValueWithoutNotify(f);
  });
  ComponentRegistry::Register<InputField>("InputField", [](InputField& f, FieldReader& r) {
    ReadSelectable(f, r);
    int limit;
    if (r.Read("characterLimit", limit)) f.SetCharacterLimit(limit);
    // Seeded with the present type and handed to the setter only when the key was read, as with
    // the slider's direction.
    InputField::ContentType type = f.contentType();
    if (r.ReadEnum("contentType", type,
                   {{"Standard", InputField::ContentType::Standard},
                    {"IntegerNumber", InputField::ContentType::IntegerNumber},
                    {"DecimalNumber", InputField::ContentType::DecimalNumber}}))
      f.SetContentType(type);
    r.Read("readOnly", f.readOnly);
    ReadPath(r, "textComponent", f, &InputField::SetTextComponentPath);
    ReadPath(r, "placeholder", f, &InputField::SetPlaceholderPath);
    std::string text;
    // Follows the character limit and content type, so the field is already configured when its
    // text arrives, and the starting text raises no change event.
    if (r.Read("text", text)) f.SetTextWithoutNotify(text);
  });
  ComponentRegistry::Register<ScrollRect>("ScrollRect", [](ScrollRect& s, FieldReader& r) {
    // Takes only a rect, not ReadSelectable, so "interactable" and the state colours are not read
    // for a scroll area.
    UseRect(s);
    ReadPath(r, "content", s, &ScrollRect::SetContentPath);
    ReadPath(r, "viewport", s, &ScrollRect::SetViewportPath);
    r.Read("horizontal", s.horizontal);
    r.Read("vertical", s.vertical);
    r.ReadEnum("movementType", s.movementType,
               {{"Unrestricted", ScrollRect::MovementType::Unrestricted},
                {"Elastic", ScrollRect::MovementType::Elastic},
                {"Clamped", ScrollRect::MovementType::Clamped}});
    r.Read("elasticity", s.elasticity);
    r.Read("inertia", s.inertia);
    r.Read("decelerationRate", s.decelerationRate);
  });
  // The row and the column share one reader; only the registered type tells them apart, so a key
  // added to ReadLine reaches both.
  ComponentRegistry::Register<HorizontalLayoutGroup>(
      "HorizontalLayoutGroup", [](HorizontalLayoutGroup& g, FieldReader& r) { ReadLine(g, r); });
  ComponentRegistry::Register<VerticalLayoutGroup>(
      "VerticalLayoutGroup", [](VerticalLayoutGroup& g, FieldReader& r) { ReadLine(g, r); });
  ComponentRegistry::Register<GridLayoutGroup>(
      "GridLayoutGroup", [](GridLayoutGroup& g, FieldReader& r) {
        ReadLayoutGroup(g, r);
        r.Read("cellSize", g.cellSize);
        r.Read("spacing", g.spacing);
        r.ReadEnum("startCorner", g.startCorner,
                   {{"UpperLeft", GridLayoutGroup::Corner::UpperLeft},
                    {"UpperRight", GridLayoutGroup::Corner::UpperRight},
                    {"LowerLeft", GridLayoutGroup::Corner::LowerLeft},
                    {"LowerRight", GridLayoutGroup::Corner::LowerRight}});
        r.ReadEnum("startAxis", g.startAxis,
                   {{"Horizontal", GridLayoutGroup::Axis::Horizontal},
                    {"Vertical", GridLayoutGroup::Axis::Vertical}});
        r.ReadEnum("constraint", g.constraint,
                   {{"Flexible", GridLayoutGroup::Constraint::Flexible},
                    {"FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
                    {"FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount}});
        r.Read("constraintCount", g.constraintCount);
      });
  ComponentRegistry::Register<LayoutElement>("LayoutElement", [](LayoutElement& e, FieldReader& r) {
    UseRect(e);
    r.Read("ignoreLayout", e.ignoreLayout);
    r.Read("preferredWidth", e.preferredWidth);
    r.Read("preferredHeight", e.preferredHeight);
  });
  ComponentRegistry::Register<ContentSizeFitter>(
      "ContentSizeFitter", [](ContentSizeFitter& f, FieldReader& r) {
        UseRect(f);
        // One table serves both axes, which keeps the accepted spellings the same for width and
        // height.
        const std::pair<const char*, ContentSizeFitter::FitMode> modes[] = {
            {"Unconstrained", ContentSizeFitter::FitMode::Unconstrained},
            {"PreferredSize", ContentSizeFitter::FitMode::PreferredSize}};
        r.ReadEnum("horizontalFit", f.horizontalFit, modes);
        r.ReadEnum("verticalFit", f.verticalFit, modes);
      });
  // Has no keys, yet still needs a reader so that its node gets a RectTransform.
  ComponentRegistry::Register<RectMask2D>("RectMask2D",
                                          [](RectMask2D& m, FieldReader&) { UseRect(m); });
  ComponentRegistry::Register<Mask>("Mask", [](Mask& m, FieldReader& r) {
    UseRect(m);
    r.Read("showMaskGraphic", m.showMaskGraphic);
  });
  ComponentRegistry::Register<LoopListView>("LoopListView", [](LoopListView& l, FieldReader& r) {
    UseRect(l);
    r.ReadEnum("arrangeType", l.arrangeType,
               {{"TopToBottom", LoopListView::Arrangement::TopToBottom},
                {"BottomToTop", LoopListView::Arrangement::BottomToTop},
                {"LeftToRight", LoopListView::Arrangement::LeftToRight},
                {"RightToLeft", LoopListView::Arrangement::RightToLeft}});
    r.Read("itemPadding", l.itemPadding);
    // Templates are given by name, not as node paths, so they are stored directly and don't go
    // through ReadPath.
    r.Read("templates", l.templateNames);
    r.Read("itemSnapEnable", l.itemSnapEnable);
    r.Read("viewPortSnapPivot", l.viewPortSnapPivot);
    r.Read("itemSnapPivot", l.itemSnapPivot);
    r.Read("snapVelocityThreshold", l.snapVelocityThreshold);
    r.Read("snapSpeed", l.snapSpeed);
  });
  // Registered by name alone: no keys are read here and no RectTransform is requested.
  ComponentRegistry::Register<WebView>("WebView");
  // Like ToggleGroup, it skips UseRect, so its reader leaves the node's transform as it is.
  ComponentRegistry::Register<EventSystem>("EventSystem", [](EventSystem& e, FieldReader& r) {
    r.Read("dragThreshold", e.dragThreshold);
  });
}

}  // namespace platform
