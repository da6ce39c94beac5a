/*
 * Loads UI prefabs by resource name and checks that rects, widget fields and references between
 * nodes arrive in the instance. Load puts a fresh copy of the test panel under the canvas on each
 * call, so one test can hold two copies and show that they do not share parts. Values set at load
 * are read straight away, while positions given by a layout are read after a frame. Prefabs with
 * unknown fields or values must load as null and leave an error in the log.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

using namespace platform;

namespace {

class UiPrefab : public testing_support::UiTest {
 protected:
  // Gives null when the resource does not load, so a test asserts on the result before reaching
  // into it.
  GameObject* Load() {
    GameObject* tpl = Resources::Load<GameObject>("UI/TestPanel");
    if (!tpl) return nullptr;
    return Instantiate(tpl, root);
  }
};

TEST_F(UiPrefab, RectsAndWidgetsLoadWithTheirFields) {
  GameObject* view = Load();
  // On failure the last log line is printed with the assertion; the empty check keeps back() from
  // being called on an empty log.
  ASSERT_NE(view, nullptr) << (log.Lines().empty() ? "" : log.Lines().back().text);
  auto* rt = dynamic_cast<RectTransform*>(view->transform());
  ASSERT_NE(rt, nullptr);
  EXPECT_EQ(rt->rect().size(), Vector2(1080, 1920));  // stretched, no size: fills the canvas
  EXPECT_FLOAT_EQ(view->GetComponent<CanvasGroup>()->alpha(), 0.5f);

  GameObject* bg = view->FindChild("bg");
  auto* img = bg->GetComponent<Image>();
  EXPECT_EQ(img->sprite(), "PopupBg");
  EXPECT_NEAR(img->color().a, 128 / 255.f, 1e-4f);
  // The image's own alpha, 128/255 or about 0.502, is multiplied by the canvas group's 0.5, giving
  // about 0.251.
  EXPECT_NEAR(img->EffectiveAlpha(), 0.5f * 128 / 255.f, 1e-4f);
  EXPECT_EQ(dynamic_cast<RectTransform*>(bg->transform())->anchoredPosition(), Vector2(0, 140));

  GameObject* close = view->FindChild("bg/close");
  EXPECT_EQ(close->GetComponent<Button>()->transition, Selectable::Transition::None);
  auto* closeRt = dynamic_cast<RectTransform*>(close->transform());
  // Both offsets are 20 in from the corner at (450, 550), which gives (430, 530).
  EXPECT_EQ(closeRt->localPosition(), Vector3(450 - 20, 550 - 20, 0));

  // A node without "rect" still gets one from its widget, at the default size.
  auto* title = view->FindChild("bg/title")->GetComponent<Text>();
  EXPECT_NE(title->rectTransform(), nullptr);
  EXPECT_EQ(title->fontSize(), 48);
  EXPECT_EQ(title->alignment, TextAnchor::MiddleCenter);
  EXPECT_EQ(title->PlainText(), "看视频领取");

  // Clamped and rounded at load; the fill reference points into this copy.
  auto* slider = view->FindChild("bg/progress")->GetComponent<Slider>();
  EXPECT_FLOAT_EQ(slider->value(), 10);
  EXPECT_FALSE(slider->interactable());
  ASSERT_NE(slider->fillRect(), nullptr);
  // Comparing with the node found in this instance shows that the reference was redirected from
  // the template to the copy.
  EXPECT_EQ(slider->fillRect()->gameObject(), view->FindChild("bg/progress/Fill Area/Fill"));
  // The value 10 is the full range, so the fill's right anchor reaches 1.
  EXPECT_EQ(slider->fillRect()->anchorMax(), Vector2(1, 1));
  EXPECT_FLOAT_EQ(slider->fillRect()->rect().width, 580);  // the fill area's own margins
  EXPECT_FLOAT_EQ(slider->fillRect()->rect().height, 40);  // "Fill": stretched, no size
  auto* fill = slider->fillRect()->gameObject()->GetComponent<Image>();
  EXPECT_EQ(fill->type, Image::Type::Filled);
  EXPECT_EQ(fill->fillMethod, Image::FillMethod::Horizontal);

  auto* field = view->FindChild("bg/name")->GetComponent<InputField>();
  EXPECT_EQ(field->characterLimit(), 4);
  EXPECT_EQ(field->contentType(), InputField::ContentType::IntegerNumber);
  // The text reference must likewise lead to this copy's own child.
  EXPECT_EQ(field->textComponent()->gameObject(), view->FindChild("bg/name/Text"));
  EXPECT_TRUE(view->FindChild("bg/name/Placeholder")->activeSelf());

  // Two copies each reach their own parts.
  GameObject* second = Load();
  auto* slider2 = second->FindChild("bg/progress")->GetComponent<Slider>();
  EXPECT_EQ(slider2->fillRect()->gameObject(), second->FindChild("bg/progress/Fill Area/Fill"));
  // 5 out of 10 puts this fill's anchor at 0.5, while the first copy's stays at 1, so the two
  // sliders share no rect.
  slider2->SetValue(5);
  EXPECT_FLOAT_EQ(slider2->fillRect()->anchorMax().x, 0.5f);
  EXPECT_FLOAT_EQ(slider->fillRect()->anchorMax().x, 1);
}

TEST_F(UiPrefab, LayoutRunsAfterTheFrame) {
  GameObject* view = Load();
  ASSERT_NE(view, nullptr);
  // The rows are placed by the layout during the frame, so their corners are read only after it.
  Frames(1);
  auto* row0 = dynamic_cast<RectTransform*>(view->FindChild("bg/list/row0")->transform());
  auto* row1 = dynamic_cast<RectTransform*>(view->FindChild("bg/list/row1")->transform());
  auto* list = dynamic_cast<RectTransform*>(view->FindChild("bg/list")->transform());
  // In the list's space: upper edge 150, padding top 20; centred across (padding 10 + 10).
  Vector3 c[4];
  row0->GetLocalCorners(c);
  // Going from row space through world space into list space makes the result independent of the
  // row's own pivot.
  Vector3 ul = list->InverseTransformPoint(row0->TransformPoint(c[1]));
  EXPECT_NEAR(ul.y, 150 - 20, 1e-3f);
  EXPECT_NEAR(ul.x, -150, 1e-3f);
  row1->GetLocalCorners(c);
  ul = list->InverseTransformPoint(row1->TransformPoint(c[1]));
  // The second row starts below the first one's height of 50 and a gap of 5: 130 - 55 = 75.
  EXPECT_NEAR(ul.y, 150 - 20 - 50 - 5, 1e-3f);
  EXPECT_NEAR(ul.x, -100, 1e-3f);
}

TEST_F(UiPrefab, UnknownFieldsAndValuesAreErrorsNamingTheFile) {
  EXPECT_EQ(Resources::Load<GameObject>("UI/BadField"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "UI/BadField"));
  // The misspelt field name is deliberate, and the error has to quote it so that the faulty entry
  // can be found.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "spirte"));
  EXPECT_EQ(Resources::Load<GameObject>("UI/BadEnum"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Radial360"));
}

}  // namespace
