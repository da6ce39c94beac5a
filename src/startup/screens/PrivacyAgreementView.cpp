/*
 * Finds the screen's parts by path, wires its four buttons and keeps the policy panel hidden until
 * it is asked for. EVENT_PA_USER brings a text for the log and the action to run on acceptance, so
 * it has to arrive before the accept press for that action to run. Both answers are stored under
 * GETPriv and committed; accepting then leaves the boot to the action, refusing quits.
 */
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
// The two answers kept under GETPriv: ReadSuccess writes 1, Exit writes 2.
constexpr int kAccepted = 1;
constexpr int kRefused = 2;

// Logs a missing node and returns null, so the caller can leave out what depends on it.
platform::GameObject* Node(platform::GameObject* root, const char* path) {
  platform::GameObject* node = root->FindChild(path);
  if (!node) platform::Debug::LogError(std::string("PrivacyAgreementView: 缺少 ") + path);
  return node;
}
}  // namespace

void PrivacyAgreementView::InitChild() {
  platform::GameObject* root = gameObject();
  APDes = root->RequireChildComponent<platform::Text>("bg/Middle/Viewport/Content/APDes");
  // The same node as APDes, taken as a rectangle because ShowPA needs its height.
  desTex = root->RequireChildComponent<platform::RectTransform>("bg/Middle/Viewport/Content/APDes");
  contentSize = root->RequireChildComponent<platform::RectTransform>("bg/Middle/Viewport/Content");
  APBtn = root->RequireChildComponent<platform::Button>("bg/APBtn");
  HideBtn = root->RequireChildComponent<platform::Button>("bg/HideBtn");
  exitbtn = root->RequireChildComponent<platform::Button>("bg/CloseBtn");
  CloseBtn = root->RequireChildComponent<platform::Button>("Description/closeWeb");
  ReadToggle = root->RequireChildComponent<platform::Toggle>("bg/IsonAP");
  // The web view and the canvas group are added if the panel lacks them. Without the panel both
  // references stay empty, which ShowPanel, Read and ClosePA check for.
  if (platform::GameObject* panel = Node(root, "Description")) {
    auto* web = panel->GetOrAddComponent<UserInfoWebView>();
    userInfoWebView = platform::Ref<UserInfoWebView>(web);
    auto* group = panel->GetOrAddComponent<platform::CanvasGroup>();
    userInfoWebViewCanvasGroup = platform::Ref<platform::CanvasGroup>(group);
  }
  // The button names do not tell their roles: HideBtn accepts, APBtn opens the policy, CloseBtn
  // closes the policy panel, and exitbtn refuses and quits.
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

// The three settings change together: with alpha alone, a hidden panel could still catch clicks
// meant for the buttons beneath it.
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
  // This height becomes the height of the scroll content: a text 1800 high gives a size delta of
  // (0, 1800), a missing one gives 0.
  const float height = desTex ? desTex->rect().height : 0.f;
  std::ostringstream h;
  h << height;
  platform::Debug::Log(className + ": " + h.str());
  // The whole agreement can be scrolled.
  if (contentSize) contentSize->SetSizeDelta({0, height});
  // With fewer than two arguments the earlier action is kept; a second argument of another type
  // clears it.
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
  // Runs after this view is hidden but before the acceptance is saved, so code in the action that
  // reads GETPriv still finds the earlier value. An empty action is skipped and the answer is
  // stored all the same.
  if (actionClose) actionClose();
  DataManager::Inst()->SaveIntValue(DataKeys::GETPriv, kAccepted);
  DataManager::Inst()->Commit();
}

void PrivacyAgreementView::Exit() {
  DataManager::Inst()->SaveIntValue(DataKeys::GETPriv, kRefused);
  // The refusal is committed before Quit, so storing it does not depend on what still runs during
  // shutdown.
  DataManager::Inst()->Commit();
  platform::Application::Quit();
  platform::Debug::Log("退出游戏");
}

}  // namespace game
