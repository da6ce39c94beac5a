/*
 * Looks up a view's nodes and keeps a record of each with the widgets found on it. Init files the
 * direct children by name, and Get adds deeper nodes under their path on first request. Both
 * create records through Make, which owns them, while the map only points to them. The setters on
 * a record log an error when their widget is absent.
 */
#include "ui/UiUtil.h"

#include <charconv>

#include "ui/ExtendUtil.h"

namespace game {

UiUtilData::UiUtilData(platform::GameObject* go) : Go(go) {
  // A record without a node is allowed: every member stays empty.
  if (!go) return;
  RectTrans = dynamic_cast<platform::RectTransform*>(go->transform());
  Img = go->GetComponent<platform::Image>();
  Text = go->GetComponent<platform::Text>();
  Slider = go->GetComponent<platform::Slider>();
  Btn = go->GetComponent<platform::Button>();
  RawImg = go->GetComponent<platform::RawImage>();
  IField = go->GetComponent<platform::InputField>();
}

std::string UiUtilData::Name() const {
  return Go ? Go->name() : std::string();
}

void UiUtilData::SetSprite(const std::string& sprite) {
  if (!Img) {
    platform::Debug::LogError("当前物体上没有image组件，物体名称为" + Name());
    return;
  }
  Img->SetSprite(sprite);
}

void UiUtilData::SetText(const std::string& text) {
  if (!Text) {
    platform::Debug::LogError("当前物体上没有Text组件，物体名称为" + Name());
    return;
  }
  Text->SetText(text);
}

void UiUtilData::SetText(int value) {
  SetText(std::to_string(value));
}

void UiUtilData::SetText(float value) {
  // The shortest text that reads back as the same number ("1.5", "3").
  char buf[32];
  // The shorter notation is chosen, so 1e10 becomes "1e+10". No terminator is written, hence the
  // string is built up to `res.ptr`.
  auto res = std::to_chars(buf, buf + sizeof buf, value);
  SetText(std::string(buf, res.ptr));
}

void UiUtilData::SetSlider(float value) {
  if (!Slider) {
    platform::Debug::LogError("当前物体上没有Slider组件，物体名称为" + Name());
    return;
  }
  Slider->SetValue(value);
}

void UiUtilData::AddButtonClick(platform::Delegate<void()> action) {
  ExtendUtil::ButtonAction(Btn.get(), std::move(action), true, true);
}

void UiUtilData::PlayBtnAudio() {
  ExtendUtil::AddButtonAudio();
}

UiUtilData* UiUtil::Make(platform::GameObject* go) {
  // Each record is allocated on its own, so growth of the vector does not move those already
  // handed out.
  _records.push_back(std::make_unique<UiUtilData>(go));
  return _records.back().get();
}

void UiUtil::Init() {
  _datas.clear();
  _self = nullptr;
  for (auto& child : gameObject()->children()) {
    // A child queued for destruction is still listed; skipping it leaves its name to a
    // replacement.
    if (child->destroyQueued()) continue;
    if (_datas.contains(child->name())) {
      platform::Debug::LogWarning("子物体名称重复，只保留第一个：" + child->name() + "，父物体：" +
                                  gameObject()->name());
      continue;
    }
    _datas.emplace(child->name(), Make(child.get()));
  }
}

UiUtilData* UiUtil::Get(std::string_view name) {
  if (auto it = _datas.find(name); it != _datas.end()) return it->second;
  platform::GameObject* found = gameObject()->FindChild(name);
  if (!found) {
    // A failed lookup is not stored, so a node added later can still be found.
    platform::Debug::LogError("无法按照路径查找到物体，路径为：" + std::string(name));
    return nullptr;
  }
  return _datas.emplace(std::string(name), Make(found)).first->second;
}

UiUtilData* UiUtil::Get() {
  platform::GameObject* self = gameObject();
  auto it = _datas.find(self->name());
  if (it == _datas.end()) it = _datas.emplace(self->name(), Make(self)).first;
  // Tells the two cases apart by node, not name: for a view "bag" with a child "bag", the key may
  // lead to the child.
  if (it->second->Go.get() == self) return it->second;
  // A child bearing the view's own name keeps that key; the node's record is kept aside.
  if (!_self) _self = Make(self);
  return _self;
}

}  // namespace game
