#include "startup/screens/PrivacyAgreementView.h"

#include <sstream>

#include "core/MessageManager.h"
#include "data/DataManager.h"
#include "data/Paths.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/TypeName.h"
#include "ui/ExtendUtil.h"
#include "ui/UILayer.h"
#include "ui/UIManager.h"

namespace game {

namespace {
constexpr int kAccepted = 1;
constexpr int kRefused = 2;

platform::GameObject* Node(platform::GameObject* root, const char* path) {
  platform::GameObject* node = root->FindChild(path);
  if (!node) platform::Debug::LogError(std::string("PrivacyAgreementView: 缺少 ") + path);
  return node;
}
template <class T>
platform::Ref<T> Part(platform::GameObject* root, const char* path) {
  platform::GameObject* node = Node(root, path);
  return platform::Ref<T>(node ? node->GetComponent<T>() : nullptr);
}
}  // namespace

void PrivacyAgreementView::InitChild() {
  platform::GameObject* root = gameObject();
  APDes = Part<platform::Text>(root, "bg/Middle/Viewport/Content/APDes");
  desTex = Part<platform::RectTransform>(root, "bg/Middle/Viewport/Content/APDes");
  contentSize = Part<platform::RectTransform>(root, "bg/Middle/Viewport/Content");
  APBtn = Part<platform::Button>(root, "bg/APBtn");
  HideBtn = Part<platform::Button>(root, "bg/HideBtn");
  exitbtn = Part<platform::Button>(root, "bg/CloseBtn");
  CloseBtn = Part<platform::Button>(root, "Description/closeWeb");
  ReadToggle = Part<platform::Toggle>(root, "bg/IsonAP");
  if (platform::GameObject* panel = Node(root, "Description")) {
    auto* web = panel->GetComponent<UserInfoWebView>();
    if (!web) web = panel->AddComponent<UserInfoWebView>();
    userInfoWebView = platform::Ref<UserInfoWebView>(web);
    auto* group = panel->GetComponent<platform::CanvasGroup>();
    if (!group) group = panel->AddComponent<platform::CanvasGroup>();
    userInfoWebViewCanvasGroup = platform::Ref<platform::CanvasGroup>(group);
  }
  if (HideBtn)
    ExtendUtil::ButtonAction(HideBtn.get(),
                             UIAction::Bind<&PrivacyAgreementView::ReadSuccess>(this));
  if (APBtn)
    ExtendUtil::ButtonAction(APBtn.get(), UIAction::Bind<&PrivacyAgreementView::Read>(this), true,
                             false);
  if (CloseBtn)
    ExtendUtil::ButtonAction(CloseBtn.get(), UIAction::Bind<&PrivacyAgreementView::ClosePA>(this));
  if (exitbtn)
    ExtendUtil::ButtonAction(exitbtn.get(), UIAction::Bind<&PrivacyAgreementView::Exit>(this));
  ShowPanel(false);
  MessageManager::Inst()->AddListener(EventMsgID::EVENT_PA_USER,
                                      MsgCallback::Bind<&PrivacyAgreementView::ShowPA>(this));
}

void PrivacyAgreementView::OnDestroy() {
  MessageManager::Inst()->RemoveListener(EventMsgID::EVENT_PA_USER,
                                         MsgCallback::Bind<&PrivacyAgreementView::ShowPA>(this));
}

void PrivacyAgreementView::ShowPanel(bool on) {
  if (auto* group = userInfoWebViewCanvasGroup.get()) {
    group->SetAlpha(on ? 1.f : 0.f);
    group->SetInteractable(on);
    group->blocksRaycasts = on;
  }
}

void PrivacyAgreementView::ShowPA(const MsgArgs& args) {
  const std::string className = platform::TypeName<PrivacyAgreementView>();
  const std::string label = APDes ? APDes->text() : std::string();
  if (auto message = TryArgAs<std::string>(args, 0))
    platform::Debug::Log(className + ": " + label + " ***********  " + *message);
  const float height = desTex ? desTex->rect().height : 0.f;
  std::ostringstream h;
  h << height;
  platform::Debug::Log(className + ": " + h.str());
  // The whole agreement can be scrolled.
  if (contentSize) contentSize->SetSizeDelta({0, height});
  if (args.size() >= 2) actionClose = TryArgAs<std::function<void()>>(args, 1).value_or(nullptr);
}

void PrivacyAgreementView::Read() {
  ShowPanel(true);
  if (userInfoWebView) userInfoWebView->Show();
}

void PrivacyAgreementView::ClosePA() {
  ShowPanel(false);
  if (userInfoWebView) userInfoWebView->Close();
}

void PrivacyAgreementView::ReadSuccess() {
  UIManager::Inst()->HideView(UIPath::PRIVACYAGREEMENTVIEW);
  if (actionClose) actionClose();
  DataManager::Inst()->SaveIntValue(DataKeys::GETPriv, kAccepted);
  DataManager::Inst()->Commit();
}

void PrivacyAgreementView::Exit() {
  DataManager::Inst()->SaveIntValue(DataKeys::GETPriv, kRefused);
  DataManager::Inst()->Commit();
  platform::Application::Quit();
  platform::Debug::Log("退出游戏");
}

}  // namespace game
