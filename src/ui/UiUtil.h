// How a view finds its parts: `UiUtil` (on the view object) looks nodes up by child name or
// child path once and keeps a `UiUtilData` record of each, holding the node and the widgets
// found on it.
//
//   UiUtilData* bg = Util()->Get("bg/rightBtn/btnTex");
//   bg->SetText(12);
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace game {

class UiUtilData {
 public:
  explicit UiUtilData(platform::GameObject* go);

  // The node and the widgets it had when the record was made (each none when absent).
  platform::Ref<platform::GameObject> Go;
  platform::Ref<platform::RectTransform> RectTrans;
  platform::Ref<platform::Image> Img;
  platform::Ref<platform::Text> Text;
  platform::Ref<platform::Slider> Slider;
  platform::Ref<platform::Button> Btn;
  platform::Ref<platform::RawImage> RawImg;
  platform::Ref<platform::InputField> IField;

  void SetSprite(const std::string& sprite);
  void SetText(const std::string& text);
  void SetText(const char* text) { SetText(std::string(text ? text : "")); }
  void SetText(int value);
  void SetText(float value);
  void SetSlider(float value);
  // Wires the node's button with the click sound and press scaling.
  void AddButtonClick(platform::Delegate<void()> action);
  void PlayBtnAudio();

  // The node's behaviour of class T, or a new one attached; none for an empty record.
  template <class T>
  T* Get() const {
    if (!Go) return NoObject<T>();
    return Go->GetComponent<T>();
  }
  template <class T>
  T* Add() {
    if (!Go) return NoObject<T>();
    return Go->AddComponent<T>();
  }

 private:
  template <class T>
  static T* NoObject() {
    platform::Debug::LogError("当前UiUtilData中没有物体");
    return nullptr;
  }
  std::string Name() const;
};

class UiUtil : public platform::Component {
 public:
  UiUtil() { SetReceivesFrameHooks(false); }
  UiUtil(const UiUtil&) : UiUtil() {}

  // One record per direct child, keyed by its name. When two children share a name, the
  // first keeps the key (as a path lookup finds it) and the others are reached by neither.
  void Init();
  // The record of a child name or a relative path ("bg/rightBtn/btnTex"), looked up once;
  // none after logging "无法按照路径查找到物体，路径为：" + path.
  UiUtilData* Get(std::string_view name);
  // The record of the view node itself.
  UiUtilData* Get();

  size_t Count() const { return _datas.size(); }

 private:
  UiUtilData* Make(platform::GameObject* go);

  std::map<std::string, UiUtilData*, std::less<>> _datas;
  UiUtilData* _self = nullptr;
  // Every record ever handed out: a second Init (the view and the controller each run one)
  // rebuilds the keys but leaves the records callers hold valid.
  std::vector<std::unique_ptr<UiUtilData>> _records;
};

}  // namespace game
