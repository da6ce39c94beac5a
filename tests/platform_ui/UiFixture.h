// A fresh engine with the UI registered, a portrait 1080×1920 screen and an overlay canvas
// "Canvas" (world units = screen pixels); helpers to build nodes and to press the pointer.
#pragma once

#include <string>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/UiComponents.h"
#include "support/EngineFixture.h"

namespace testing_support {

class UiTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    platform::Screen::SetSize(1080, 1920);
    platform::RegisterUiComponents();
    auto* go = platform::GameObject::Create("Canvas");
    canvas = go->AddComponent<platform::Canvas>();
    root = canvas->rectTransform();
    Frames(1);  // places the canvas and makes the event system
  }
  void TearDown() override {
    platform::Screen::SetSize(1080, 1920);
    EngineTest::TearDown();
  }

  // A UI node under `parent` (the canvas when none), centred unless told otherwise.
  platform::RectTransform* Node(const std::string& name, platform::Transform* parent,
                                platform::Vector2 pos, platform::Vector2 size,
                                platform::Vector2 anchorMin = {0.5f, 0.5f},
                                platform::Vector2 anchorMax = {0.5f, 0.5f},
                                platform::Vector2 pivot = {0.5f, 0.5f}) {
    auto* go = platform::GameObject::Create(name, parent ? parent : root);
    auto* rt = platform::EnsureRectTransform(*go);
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
  }

  void Press(platform::Vector2 p) {
    platform::Input::QueuePointerDown(p);
    Frames(1);
  }
  void MoveTo(platform::Vector2 p) {
    platform::Input::QueuePointerMove(p);
    Frames(1);
  }
  void Release(platform::Vector2 p) {
    platform::Input::QueuePointerUp(p);
    Frames(1);
  }
  void Tap(platform::Vector2 p) {
    Press(p);
    Release(p);
  }
  void TapOn(platform::RectTransform* rt) { Tap(platform::RectTransformUtility::ScreenCenter(rt)); }

  platform::Canvas* canvas = nullptr;
  platform::RectTransform* root = nullptr;
};

}  // namespace testing_support
