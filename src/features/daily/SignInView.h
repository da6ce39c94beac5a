// The seven-day sign-in "UI/MIDDLE_UI/SignInView": a strip of seven days, the day to sign
// enlarged; a rewarded video signs it (the video flow grants the day's reward) and leads on
// to the lucky wheel.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "data/records/RewardReplies.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/ControllerBase.h"
#include "ui/ViewBase.h"

namespace game {

// One day of the strip.
class SignInItem final : public platform::Component {
 public:
  enum class SignType : int { AlreadySign = 0, Signing = 1, CantSign = 2 };
  static constexpr const char* kSignedSprite = "YiLingQu";
  static constexpr const char* kLockedSprite = "Red";

  SignInItem() { SetReceivesFrameHooks(false); }
  SignInItem(const SignInItem& o) : platform::Component(o) {}

  // "第" + number + "天".
  static std::string CreateStr(int number);
  // Finds the day's parts and labels it with its number (1 … 7).
  void Init(int number);
  void RefreshData(SignType signType);
  void ClickFun() {
    if (clickCallBack) clickCallBack();
  }

  platform::Ref<platform::CanvasGroup> group;
  platform::Ref<platform::Image> img;
  platform::Ref<platform::Text> dayText;
  std::function<void()> clickCallBack;
};

// The strip on "parent/Scroll View" and the watch button beside it.
class SignInItemViewController final : public platform::Component {
 public:
  static constexpr int kDays = 7;
  // The content's x for each day to sign, so that day is in view.
  static constexpr std::array<float, kDays> kContentX = {292, -98, -474, -866, -1243, -1631, -2009};
  static constexpr const char* kItemPrefab = "UI/TOP_UI/SignInItemView";

  SignInItemViewController() { SetReceivesFrameHooks(false); }
  SignInItemViewController(const SignInItemViewController& o) : platform::Component(o) {}

  void InitItem();
  void Show();
  void RefreshItem(int index);
  void ADFun();
  void RewardVideoCheckBackFun(const RewardVideoCheckBack& answer);
  void SetContentPos(int index);

  std::array<platform::Ref<SignInItem>, kDays> itemArray;
  int signWhichDay = 0;
  platform::Ref<platform::Transform> rect;
};

class SignInView final : public ViewBase {
 public:
  SignInView() = default;
  SignInView(const SignInView& o) : ViewBase(o) {}

  void Close();

 protected:
  void InitChild() override;
};

class SignInViewController final : public ControllerBase {
 public:
  SignInViewController() = default;
  SignInViewController(const SignInViewController& o) : ControllerBase(o) {}

  void Show() override;

  platform::Ref<SignInItemViewController> items;

 protected:
  void InitChild() override;
};

}  // namespace game
