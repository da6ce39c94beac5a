/*
 * Exercises the input field, slider, toggles, filled images, rich text, text measuring and the web
 * view's call record. Widgets are built by hand from nodes and components, then driven through
 * their setters and through pointer presses or key events queued for the next frame. Listeners
 * collect what each widget reports, so the tests check which changes raise an event as well as the
 * resulting values. Screen positions are given around (540, 960), the canvas centre, where one
 * unit is one pixel.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/WebView.h"

using namespace platform;

namespace {

// Adds nothing to the base; it only gives these tests their own suite name.
class Widgets : public testing_support::UiTest {};

TEST_F(Widgets, InputFieldKeepsToItsLimitAndContentType) {
  RectTransform* box = Node("field", root, {0, 0}, {400, 80});
  box->gameObject()->AddComponent<Image>();
  auto* field = box->gameObject()->AddComponent<InputField>();
  auto* label = Node("Text", box, {0, 0}, {400, 80})->gameObject()->AddComponent<Text>();
  auto* hint = Node("Hint", box, {0, 0}, {400, 80})->gameObject()->AddComponent<Text>();
  field->SetTextComponent(label);
  field->SetPlaceholder(hint);
  std::vector<std::string> changes, ends;
  // Both lists are filled from here on, which lets the end of the test compare the last change
  // with the last finished edit.
  field->onValueChanged.AddListener([&](const std::string& s) { changes.push_back(s); });
  field->onEndEdit.AddListener([&](const std::string& s) { ends.push_back(s); });

  field->SetCharacterLimit(3);
  // Four characters are cut to three, each of them three bytes long in UTF-8.
  field->SetText("养殖场大");  // limits count characters, not bytes
  EXPECT_EQ(field->text(), "养殖场");
  EXPECT_EQ(label->text(), "养殖场");
  // The placeholder is hidden as soon as the field holds text.
  EXPECT_FALSE(hint->gameObject()->activeSelf());

  field->AppendText("x");  // not focused: ignored
  EXPECT_EQ(field->text(), "养殖场");
  TapOn(box);
  ASSERT_TRUE(field->isFocused());
  EXPECT_EQ(InputField::Focused(), field);
  // Removes the whole last character, not its last byte. That leaves two, so of the appended "ab"
  // only the "a" fits the limit of three.
  field->Backspace();
  field->AppendText("ab");
  EXPECT_EQ(field->text(), "养殖a");
  Input::QueueKeyDown(KeyCode::Return);
  Frames(1);
  EXPECT_FALSE(field->isFocused());
  // Leaving the field by the Return key reports the finished text exactly once.
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0], "养殖a");

  field->SetCharacterLimit(5);
  // Changing the type filters the text already there. It holds no digit, so it becomes empty and
  // the placeholder returns.
  field->SetContentType(InputField::ContentType::IntegerNumber);
  EXPECT_EQ(field->text(), "");
  EXPECT_TRUE(hint->gameObject()->activeSelf());
  // A leading minus and the digits are kept; the letter, the point and the later minus are
  // dropped.
  field->SetText("-1a2.5-");
  EXPECT_EQ(field->text(), "-125");
  TapOn(box);
  // The minus counts towards the limit: "-125" is four characters, so only the 6 is taken.
  field->AppendText("678");
  EXPECT_EQ(field->text(), "-1256");
  // The field covers 340 to 740 across and 920 to 1000 up, so this press is well outside it.
  Tap({10, 10});  // a press elsewhere ends the edit
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ends.back(), "-1256");
  EXPECT_EQ(changes.back(), "-1256");
}

TEST_F(Widgets, SliderClampsRoundsAndShowsItsValue) {
  RectTransform* track = Node("slider", root, {0, 0}, {500, 40});
  auto* slider = track->gameObject()->AddComponent<Slider>();
  track->gameObject()->AddComponent<Image>();
  RectTransform* area = Node("area", track, {0, 0}, {0, 0}, {0, 0}, {1, 1});
  // Both horizontal anchors start at 0. The slider moves the right one, so the fill's width is its
  // share of the area.
  RectTransform* fill = Node("fill", area, {0, 0}, {0, 0}, {0, 0}, {0, 1});
  slider->SetFillRect(fill);
  std::vector<float> seen;
  slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  // Raising the maximum leaves the value at 0 and raises no event, as the recorded list starts
  // with 20.
  slider->SetMaxValue(20);
  slider->SetValue(25);
  EXPECT_FLOAT_EQ(slider->value(), 20);
  slider->SetValue(-3);
  EXPECT_FLOAT_EQ(slider->value(), 0);
  slider->SetValue(5);
  // 5 of 20 is a quarter of the 500-wide track.
  EXPECT_FLOAT_EQ(fill->rect().width, 125);
  // The value is already the whole number 5, so switching this on changes nothing and raises no
  // event.
  slider->SetWholeNumbers(true);
  slider->SetValue(7.6f);
  EXPECT_FLOAT_EQ(slider->value(), 8);
  slider->SetValue(8.2f);  // same after rounding: no event
  EXPECT_EQ(seen, (std::vector<float>{20, 0, 5, 8}));
  // Changes the value without a fifth entry in the list.
  slider->SetValueWithoutNotify(1);
  EXPECT_EQ(seen.size(), 4u);

  // The track runs from x 290 to 790; 665 is 375 along it, and 375 / 500 × 20 = 15.
  Tap({540 + 125, 960});  // three quarters along the track
  EXPECT_FLOAT_EQ(slider->value(), 15);
  slider->SetInteractable(false);
  // The left end would mean 0, but a slider that is not interactable ignores the press.
  Tap({540 - 250, 960});
  EXPECT_FLOAT_EQ(slider->value(), 15);
}

TEST_F(Widgets, TogglesInAGroupKeepOneOn) {
  RectTransform* groupNode = Node("tabs", root, {0, 0}, {600, 100});
  auto* group = groupNode->gameObject()->AddComponent<ToggleGroup>();
  Toggle* tabs[3];
  Image* marks[3];
  for (int i = 0; i < 3; ++i) {
    RectTransform* rt =
        Node("tab" + std::to_string(i), groupNode, {-200.f + 200 * i, 0}, {100, 100});
    rt->gameObject()->AddComponent<Image>();
    marks[i] = Node("mark", rt, {0, 0}, {50, 50})->gameObject()->AddComponent<Image>();
    // The mark lies over the tab's centre, which is where TapOn presses; it must not take the hit
    // in place of the tab's own image.
    marks[i]->raycastTarget = false;
    tabs[i] = rt->gameObject()->AddComponent<Toggle>();
    tabs[i]->SetGraphic(marks[i]);
    tabs[i]->SetGroup(group);
  }
  int changes = 0;
  tabs[1]->onValueChanged.AddListener([&](bool) { ++changes; });
  TapOn(tabs[0]->gameObject()->transform() ? dynamic_cast<RectTransform*>(tabs[0]->transform())
                                           : nullptr);
  EXPECT_TRUE(tabs[0]->isOn());
  // The mark is shown and hidden through its tint's alpha, 1 for on and 0 for off, while its
  // object stays active.
  EXPECT_FLOAT_EQ(marks[0]->tint().a, 1);
  // Switching this one on makes the group switch the first one off.
  TapOn(dynamic_cast<RectTransform*>(tabs[1]->transform()));
  EXPECT_TRUE(tabs[1]->isOn());
  EXPECT_FALSE(tabs[0]->isOn());
  EXPECT_FLOAT_EQ(marks[0]->tint().a, 0);
  TapOn(dynamic_cast<RectTransform*>(tabs[1]->transform()));  // cannot switch off the one on
  EXPECT_TRUE(tabs[1]->isOn());
  // The refused tap raises no event. The count is read before the tap below, which does switch the
  // toggle off.
  EXPECT_EQ(changes, 1);
  // With this set, the same tap is accepted and the group may end with none on.
  group->allowSwitchOff = true;
  TapOn(dynamic_cast<RectTransform*>(tabs[1]->transform()));
  EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(Widgets, FilledImagesCoverTheirShare) {
  auto* img = Node("ring", root, {0, 0}, {100, 100})->gameObject()->AddComponent<Image>();
  img->type = Image::Type::Filled;
  // Amounts above 1 are clamped to a full image.
  img->SetFillAmount(1.4f);
  EXPECT_FLOAT_EQ(img->fillAmount(), 1);
  // The point is given as fractions of the rect, with (0, 0) at the lower left and (1, 1) at the
  // upper right.
  struct Case {
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    Vector2 point;
    bool inside;
  };
  using M = Image::FillMethod;
  // A straight fill of 0.3 from the left covers x up to 0.3, so 0.2 is inside and 0.4 outside;
  // from the right it covers x from 0.7. The vertical case starts at the top and covers y from 0.5
  // up, leaving 0.4 outside. For radial fills the amount is a share of the method's whole angle:
  // 0.25 of 360 degrees and 0.5 of 180 are both a quarter turn, while 0.5 of 90 is 45 degrees and
  // splits the square along its diagonal.
  const Case cases[] = {
      {M::Horizontal, 0, true, 0.3f, {0.2f, 0.5f}, true},
      {M::Horizontal, 0, true, 0.3f, {0.4f, 0.5f}, false},
      {M::Horizontal, 1, true, 0.3f, {0.8f, 0.5f}, true},
      {M::Vertical, 1, true, 0.5f, {0.5f, 0.4f}, false},
      {M::Radial360, 2, true, 0.25f, {0.8f, 0.8f}, true},  // from the top, clockwise: right
      {M::Radial360, 2, true, 0.25f, {0.2f, 0.8f}, false},
      {M::Radial360, 2, false, 0.25f, {0.2f, 0.8f}, true},  // counter-clockwise: left
      {M::Radial360, 0, true, 0.5f, {0.2f, 0.5f}, true},    // from the bottom, via the left
      {M::Radial360, 0, true, 0.5f, {0.8f, 0.5f}, false},
      {M::Radial180, 0, true, 0.5f, {0.2f, 0.3f}, true},  // bottom edge, from the left
      {M::Radial180, 0, true, 0.5f, {0.8f, 0.3f}, false},
      {M::Radial90, 0, true, 0.5f, {0.2f, 0.8f}, true},  // lower-left corner, from the top
      {M::Radial90, 0, true, 0.5f, {0.8f, 0.2f}, false},
  };
  for (const auto& c : cases) {
    img->fillMethod = c.method;
    img->fillOrigin = c.origin;
    img->fillClockwise = c.clockwise;
    img->SetFillAmount(c.amount);
    EXPECT_EQ(img->FillContains(c.point), c.inside)
        << static_cast<int>(c.method) << "/" << c.origin << " at " << c.point.x << "," << c.point.y;
  }
  // An amount of zero covers nothing, not even the centre, from which a full-circle fill turns.
  img->SetFillAmount(0);
  EXPECT_FALSE(img->FillContains({0.5f, 0.5f}));
  // The amount is still zero here, but a simple image ignores it.
  img->type = Image::Type::Simple;
  EXPECT_TRUE(img->FillContains({0.5f, 0.5f}));
}

TEST_F(Widgets, NativeSizeComesFromThePluggedTable) {
  auto* img = Node("icon", root, {0, 0}, {10, 10})->gameObject()->AddComponent<Image>();
  img->SetSprite("Coin");
  // With no lookup set there is no size to take, so the call fails.
  EXPECT_FALSE(img->SetNativeSize());
  // The lookup returns false for names it does not know and writes the size only on success.
  Image::SetSpriteSizeLookup([](std::string_view name, Vector2& size) {
    if (name != "Coin") return false;
    size = {64, 48};
    return true;
  });
  EXPECT_TRUE(img->SetNativeSize());
  EXPECT_EQ(img->rectTransform()->rect().size(), Vector2(64, 48));
  // The lookup is static and would otherwise stay in place for later tests.
  Image::SetSpriteSizeLookup(nullptr);
}

// Parsing needs no engine objects, so this is a plain test without the fixture.
TEST(RichText, ColourTagsSplitTheTextIntoRuns) {
  TextRun base;
  base.color = Color::white();
  base.size = 30;
  // Each change of style starts a new run. The bold part inside the colour tag splits the red text
  // in three, and with the text before and after it that makes five runs.
  auto runs = ParseRichText("张三在今天成功<color=#FF0000>提现<b>1.5</b>元</color>!", base);
  ASSERT_EQ(runs.size(), 5u);
  EXPECT_EQ(runs[0].text, "张三在今天成功");
  EXPECT_EQ(runs[0].color, Color::white());
  EXPECT_EQ(runs[1].text, "提现");
  EXPECT_EQ(runs[1].color, Color(1, 0, 0, 1));
  EXPECT_EQ(runs[2].text, "1.5");
  EXPECT_TRUE(runs[2].bold);
  // The inner tag adds bold and keeps the colour of the tag around it.
  EXPECT_EQ(runs[2].color, Color(1, 0, 0, 1));
  EXPECT_EQ(runs[3].text, "元");
  EXPECT_FALSE(runs[3].bold);
  EXPECT_EQ(runs[3].color, Color(1, 0, 0, 1));
  EXPECT_EQ(runs[4].text, "!");  // back to the base colour
  EXPECT_EQ(runs[4].color, Color::white());

  // Pairs of input and the text left after stripping. Unsupported colour names, bare angle
  // brackets and a stray closing tag stay as written, while size and italic tags vanish and an
  // unclosed colour tag is still accepted.
  const std::pair<const char*, const char*> literal[] = {
      {"a<color=red>b</color>", "a<color=red>b</color>"},  // names are not colours here
      {"1 < 2 > 0", "1 < 2 > 0"},
      {"x</color>y", "x</color>y"},
      {"<size=40>big</size> <i>it</i>", "big it"},
      {"<color=#00FF0080>open", "open"},
  };
  for (auto& [in, plain] : literal) EXPECT_EQ(StripRichText(in), plain) << in;
  auto translucent = ParseRichText("<color=#00FF0080>g</color>", base);
  // The fourth pair of hex digits is alpha: 80 is 128, so about 0.502.
  EXPECT_NEAR(translucent[0].color.a, 128 / 255.f, 1e-4f);
  EXPECT_EQ(ParseRichText("<size=40>b</size>", base)[0].size, 40);
}

TEST_F(Widgets, TextWidthIsEstimatedPerGlyph) {
  auto* t = Node("t", root, {0, 0}, {1000, 100})->gameObject()->AddComponent<Text>();
  t->SetFontSize(40);
  // At size 40 a Chinese character counts as 40 wide and a Latin letter as 22.
  t->SetText("提现ab");  // 2 × 40 + 2 × 22
  EXPECT_NEAR(t->preferredWidth(), 124, 1e-3f);
  t->SetText("<color=#FF0000>提现</color>ab");  // markup takes no room
  EXPECT_NEAR(t->preferredWidth(), 124, 1e-3f);
  t->SetRichText(false);
  // With rich text off the tags are measured as ordinary characters.
  EXPECT_GT(t->preferredWidth(), 124);
  t->SetRichText(true);
  t->SetText("一二\n三");
  // The widest line decides: two glyphs of 40, not all three.
  EXPECT_NEAR(t->preferredWidth(), 80, 1e-3f);
  // A line is 48 high at size 40, which is 1.2 times the font size.
  EXPECT_NEAR(t->preferredHeight(), 2 * 48, 1e-3f);
  t->SetText("<size=20>小</size>大");
  // Runs are measured at their own size: 20 for the small glyph and 40 for the other.
  EXPECT_NEAR(t->preferredWidth(), 60, 1e-3f);

  // Wrapping at the rect's width: at spaces for words, anywhere between wide glyphs.
  t->rectTransform()->SetSizeDelta({100, 100});
  t->SetText("aaaa bbbb");  // 4 × 22 = 88 per word
  // One word of 88 fits the width of 100, but two do not.
  EXPECT_EQ(t->LineCount(), 2);
  t->SetText("一二三四五六");
  // Two glyphs of 40 fit in 100, so six of them take three lines, with no space needed to break
  // at.
  EXPECT_EQ(t->LineCount(), 3);
  t->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
  EXPECT_EQ(t->LineCount(), 1);
}

TEST_F(Widgets, WebViewRecordsWhatItIsAsked) {
  auto* web = GameObject::Create("web")->AddComponent<WebView>();
  web->LoadUrl("https://example.test/privacyPolicy");
  web->SetMargins(50, 200, 50, 200);
  web->Show();
  web->EvaluateJavaScript("window.scrollTo(0, 0)");
  web->Hide();
  using C = WebView::Call;
  // Calls are kept in the order made, with their arguments joined into one string, which stays
  // empty for calls that take none.
  EXPECT_EQ(web->calls(), (std::vector<C>{{"LoadUrl", "https://example.test/privacyPolicy"},
                                          {"SetMargins", "50,200,50,200"},
                                          {"Show", ""},
                                          {"EvaluateJavaScript", "window.scrollTo(0, 0)"},
                                          {"Hide", ""}}));
  EXPECT_FALSE(web->visible());
  EXPECT_EQ(web->margins().top, 200);
  // Exactly one entry also means that no view from an earlier test is still registered.
  ASSERT_EQ(WebView::All().size(), 1u);
  EXPECT_EQ(WebView::All()[0], web);
  Destroy(web->gameObject());
  // The registry is read only after a frame has run, which gives the destruction time to take
  // effect.
  Frames(1);
  EXPECT_TRUE(WebView::All().empty());
}

}  // namespace
