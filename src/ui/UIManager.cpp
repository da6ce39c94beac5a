/*
 * Opens and closes views by path, with one stack of paths per layer and `_views` mapping each path
 * to its view component for reuse. The opening calls end in the coroutine Show, which hides the
 * stack's top view, makes or reuses the wanted one, shows it, records it and fires the show slot.
 * Closing goes through Back, which pops the stack and starts Hide by way of HideStep. A completed
 * Hide fires the hide slot and lets ReplayQueued open a waiting grant view. Exceptions in these
 * steps end up logged in Show or HideStep.
 */
#include "ui/UIManager.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "core/FrameHooks.h"
#include "core/LoadManager.h"
#include "core/MessageManager.h"
#include "platform/engine/Log.h"
#include "ui/BindUtil.h"
#include "ui/UILayerMgr.h"
#include "ui/UiComponentTypes.h"

namespace game {

namespace {
platform::Component* Host() {
  // The view manager is no scene component: the process-wide frame hook object runs its steps.
  return FrameHookRuntime::Inst();
}

bool Holds(const std::vector<std::string>& stack, std::string_view path) {
  return std::find(stack.begin(), stack.end(), path) != stack.end();
}

// The popups whose opening event carries what the server granted: an opening that finds one
// of them open must wait for it rather than be dropped.
bool PresentsGrant(std::string_view path) {
  return path == UIPath::REWARDVIEW || path == UIPath::CHIPREWARDVIEW ||
         path == UIPath::TURNTABLEREWARDVIEW;
}
}  // namespace

// ---- The root ---------------------------------------------------------------------------

platform::GameObject* UIManager::Canvas() {
  if (!_canvas) {
    // The component types must be registered before the root is loaded, since the root itself
    // carries some of them.
    RegisterUiFrameworkComponents();
    platform::GameObject* root = LoadManager::Inst()->LoadTemplateAndInstantiate(kCanvasResource);
    if (root) platform::DontDestroyOnLoad(root);
    _canvas = root;
    // The cached picture was a child of the previous root, so it is looked up again below the new
    // one.
    startNoNetImg = nullptr;
  }
  return _canvas.get();
}

platform::GameObject* UIManager::StartNoNetImg() {
  if (!startNoNetImg) {
    platform::GameObject* root = Canvas();
    startNoNetImg = root ? root->FindChild("StartNoNetImg") : nullptr;
    if (!startNoNetImg) platform::Debug::LogError("场景中没有startNoNetImg");
  }
  return startNoNetImg.get();
}

void UIManager::ShowStartNoNetImg() {
  if (startNoNetDismissed_) return;
  if (platform::GameObject* img = StartNoNetImg()) img->SetActive(true);
}

void UIManager::HideStartNoNetImg() {
  // Set before the lookup, so the dismissal holds even if the picture cannot be found now.
  startNoNetDismissed_ = true;
  if (platform::GameObject* img = StartNoNetImg()) img->SetActive(false);
}

// ---- Opening ----------------------------------------------------------------------------

void UIManager::ShowView(std::string_view path) {
  if (!ison) return;
  // Opening number 0 means that no event belongs to this opening, so Withdraw has nothing to take
  // back.
  StartShow(path, GetLayer(path), 0);
}

void UIManager::ShowView(std::string_view path, UILayer uILayer) {
  if (!ison) return;
  // The layer picks only the stack. A view opened here on another layer than its configured one
  // must be closed with that same layer, because HideView(path) searches the configured layer's
  // stack.
  StartShow(path, uILayer, 0);
}

void UIManager::ShowViewWithListener(UILayer, std::string_view path, EventMsgID eventMsgID,
                                     MsgArgs obs) {
  ShowViewWithListener(path, eventMsgID, std::move(obs));
}

void UIManager::ShowViewWithListener(std::string_view path, EventMsgID eventMsgID, MsgArgs obs) {
  if (!ison) return;
  // `obs` is moved from only when this returns true; on false it is still whole for the callback
  // below.
  if (QueueIfOpen(path, eventMsgID, obs)) return;
  uint64_t opening = ++_lastOpening;
  // The callback must be in the slot before StartShow: an opening that needs no hide fires the
  // slot before that call returns.
  _showAction.push_back({opening, [eventMsgID, obs = std::move(obs)](const std::string&) {
                           MessageManager::Inst()->DispatchMsg(eventMsgID, obs);
                         }});
  StartShow(path, GetLayer(path), opening);
}

void UIManager::StartShow(std::string_view path, UILayer stackLayer, uint64_t opening) {
  // The path is copied because the coroutine may outlive the caller's string_view while it waits
  // for a hide.
  Host()->StartCoroutine(Show(std::string(path), stackLayer, opening));
}

platform::Routine UIManager::Show(std::string path, UILayer stackLayer, uint64_t opening) {
  try {
    // Already open: nothing happens, and this opening's event is dropped rather than left in
    // the slot to reach whatever view opens next.
    if (IsShow(path)) {
      Withdraw(opening);
      co_return;
    }
    if (!StackOf(stackLayer).empty()) {
      // A copy, because Back pops this string off the stack and still passes the path to the hide
      // slot afterwards.
      std::string top = StackOf(stackLayer).back();
      // Compares configured layers, not the stack's own. A top view configured lower than the new
      // one stays active and only loses its stack entry.
      if (GetLayer(top) >= GetLayer(path)) co_await Hide(top);
      // Popped only after Hide has returned, so the ReplayQueued inside Hide still finds this
      // stack occupied and cannot slip a grant view in ahead of the present opening. Passing false
      // keeps Back from starting a second hide.
      Back(StackOf(stackLayer), top, false);
    }
    IView* view = InitView(path);
    auto* viewComponent = dynamic_cast<platform::Component*>(view);
    platform::GameObject* obj = viewComponent->gameObject();
    for (IShow* s : obj->GetComponents<IShow>()) s->Show();
    auto& stack = StackOf(stackLayer);
    if (!Holds(stack, path)) stack.push_back(path);
    // Recorded before the slot fires, so callbacks can already find the view through GetViewObject
    // or IsShow.
    _views[path] = viewComponent;
    Fire(_showAction, path);
  } catch (const std::exception& e) {
    Withdraw(opening);
    platform::Debug::LogError("打开界面失败，路径：" + path + "，" + e.what());
  }
}

// Returns the cached view, or builds one: load, place under its layer, attach the bound classes,
// connect updates, initialise. It never returns null; failures throw and are logged by Show.
IView* UIManager::InitView(const std::string& path) {
  if (IView* cached = ViewOf(path)) return cached;
  platform::GameObject* root = Canvas();
  platform::GameObject* obj =
      LoadManager::Inst()->LoadTemplateAndInstantiate(path, root ? root->transform() : nullptr);
  if (!obj) throw std::runtime_error("没有界面资源");
  // Set before the move below, which keeps local values, so the view has scale 1 under its layer
  // node.
  obj->transform()->SetLocalScale({1, 1, 1});
  UILayerMgr::Inst()->SetParent(path, obj->transform());

  const std::vector<BindClass>* types = BindUtil::GetType(path);
  if (!types) {
    platform::DestroyImmediate(obj);  // a failed opening leaves no stray copy behind
    throw std::runtime_error("没有绑定的界面类");
  }
  // The classes must be attached before the next two steps, which find them on the object by
  // interface.
  for (const BindClass& cls : *types)
    if (cls.addTo) cls.addTo(*obj);
  AddUpdateListener(obj);
  for (IInit* i : obj->GetComponents<IInit>()) i->Init();

  IView* view = obj->GetComponent<IView>();
  if (!view) throw std::runtime_error("界面物体上没有IView组件");
  return view;
}

// Hands the UpdateFun of each IUpdate on the object to its controller. Without a controller the
// opening goes on, but none of them is connected.
void UIManager::AddUpdateListener(platform::GameObject* obj) {
  auto* controller = obj->GetComponent<IController>();
  if (!controller) {
    platform::Debug::LogError("当前物体没有IController组件，物体名称:" + obj->name());
    return;
  }
  for (IUpdate* u : obj->GetComponents<IUpdate>())
    controller->AddUpdateListener(platform::Delegate<void()>::Bind<&IUpdate::UpdateFun>(u));
}

// ---- Closing ----------------------------------------------------------------------------

void UIManager::HideView(std::string_view path) {
  if (!ison) return;
  Back(StackOf(GetLayer(path)), std::string(path));
}

void UIManager::HideView(std::string_view path, UILayer uILayer) {
  if (!ison) return;
  Back(StackOf(uILayer), std::string(path));
}

// Relies on `path` being the last entry when it is on the stack, since the last entry is what gets
// popped and hidden. A path that is not on a non-empty stack hides nothing but still fires the
// hide slot.
void UIManager::Back(std::vector<std::string>& stack, const std::string& path, bool isHide) {
  if (stack.empty()) return;
  if (Holds(stack, path)) {
    std::string popped = stack.back();
    stack.pop_back();
    if (isHide) Host()->StartCoroutine(HideStep(popped));
  }
  // Fires without waiting for the hide animation. With an IHide that waits, a callback added
  // before HideView therefore runs here, at the start of the closing, and the firing at the end of
  // Hide serves those added since.
  Fire(_hideAction, path);
}

// Gives a hide started by Back its own catch; a hide awaited by Show throws into Show instead and
// ends that opening.
platform::Routine UIManager::HideStep(std::string name) {
  try {
    co_await Hide(name);
  } catch (const std::exception& e) {
    platform::Debug::LogError("关闭界面失败，路径：" + name + "，" + e.what());
  }
}

platform::Task<void> UIManager::Hide(std::string name) {
  auto it = _views.find(name);
  if (it == _views.end() || !it->second) throw std::runtime_error("界面不在管理当中");
  platform::GameObject* obj = it->second->gameObject();
  // Held as Refs because a component can be destroyed during the waits between two hides; one that
  // is gone is skipped.
  std::vector<platform::Ref<platform::Component>> hides;
  for (IHide* h : obj->GetComponents<IHide>())
    hides.emplace_back(dynamic_cast<platform::Component*>(h));
  for (auto& ref : hides) {
    auto* h = dynamic_cast<IHide*>(ref.get());
    if (!h) continue;
    h->Hide();
    // The hides run one after another, so their waits add up: 0.3 and 0.2 seconds take at least
    // 0.5. A wait of zero or less still costs one frame.
    float wait = h->HideDailyTime();
    if (wait > 0)
      co_await platform::WaitForSeconds{wait};
    else
      co_await platform::NextFrame{};
  }
  Fire(_hideAction, name);
  // When the hide came from Back, the stack entry is already gone, so the layer can count as empty
  // here.
  ReplayQueued();
}

bool UIManager::QueueIfOpen(std::string_view path, EventMsgID eventMsgID, MsgArgs& obs) {
  if (!PresentsGrant(path)) return false;
  // A grant also queues behind an earlier one for the same path even if the view is hidden at this
  // moment, which keeps them in arrival order.
  const bool waiting = std::any_of(_queued.begin(), _queued.end(),
                                   [&](const QueuedOpening& q) { return q.path == path; });
  if (!waiting && !IsShow(path)) return false;
  _queued.push_back({std::string(path), eventMsgID, std::move(obs)});
  return true;
}

void UIManager::ReplayQueued() {
  // A queued grant opens once its layer has nothing open: a hide that is part of another
  // opening on the same layer leaves it waiting for that view to be hidden in turn.
  if (!ison) return;
  auto it = std::find_if(_queued.begin(), _queued.end(), [&](const QueuedOpening& q) {
    // Takes the oldest entry that can open now; one blocked on its own layer does not hold up
    // entries for other layers. At most one is started per call.
    return !IsShow(q.path) && StackOf(GetLayer(q.path)).empty();
  });
  if (it == _queued.end()) return;
  // Moved out and erased before StartShow, which can run code that changes `_queued` within the
  // call.
  QueuedOpening next = std::move(*it);
  _queued.erase(it);
  // A fresh opening; the next queued one waits for this one in turn.
  uint64_t opening = ++_lastOpening;
  // Added directly rather than through ShowViewWithListener, where a later grant for the same path
  // would send this one to the back of the queue.
  _showAction.push_back(
      {opening, [eventMsgID = next.eventMsgID, obs = std::move(next.obs)](const std::string&) {
         MessageManager::Inst()->DispatchMsg(eventMsgID, obs);
       }});
  StartShow(next.path, GetLayer(next.path), opening);
}

// ---- Slots ------------------------------------------------------------------------------

void UIManager::AddShowListener(PathCallback callback) {
  // Number 0 keeps the listener from being withdrawn when some opening fails.
  _showAction.push_back({0, std::move(callback)});
}

void UIManager::AddHideListener(PathCallback callback) {
  _hideAction.push_back({0, std::move(callback)});
}

void UIManager::AddHideViewWithListener(UILayer, std::string_view, std::function<void()> callBack) {
  if (!ison) return;
  _hideAction.push_back({0, [callBack = std::move(callBack)](const std::string&) {
                           if (callBack) callBack();
                         }});
}

void UIManager::Fire(std::vector<SlotEntry>& slot, const std::string& path) {
  // Emptied before the calls: a callback that opens or closes a view adds to a fresh slot.
  std::vector<SlotEntry> calls;
  calls.swap(slot);
  for (auto& entry : calls)
    if (entry.callback) entry.callback(path);
}

void UIManager::Withdraw(uint64_t opening) {
  // Without this check, a failed plain opening would erase every listener added with number 0.
  if (opening == 0) return;
  std::erase_if(_showAction, [&](const SlotEntry& e) { return e.opening == opening; });
}

// ---- Queries ----------------------------------------------------------------------------

IView* UIManager::ViewOf(std::string_view path) const {
  auto it = _views.find(path);
  return it == _views.end() ? nullptr : dynamic_cast<IView*>(it->second.get());
}

bool UIManager::IsShow(std::string_view path) const {
  auto it = _views.find(path);
  // Goes by the object's own active flag, not by the stacks, so a view without a stack entry still
  // counts as shown while its object is active.
  return it != _views.end() && it->second && it->second->gameObject()->activeSelf();
}

platform::GameObject* UIManager::GetViewObject(std::string_view path) const {
  auto it = _views.find(path);
  if (it == _views.end() || !it->second) {
    platform::Debug::LogError("当前预制为在uimanager管理当中,path:" + std::string(path));
    return nullptr;
  }
  return it->second->gameObject();
}

UILayer UIManager::GetLayer(std::string_view path) const {
  return UILayerMgr::Inst()->GetLayer(path);
}

std::string UIManager::PathOf(const platform::GameObject* viewObject) const {
  // Compares object identity and passes over views whose component no longer exists.
  for (auto& [path, view] : _views)
    if (view && view->gameObject() == viewObject) return path;
  return {};
}

std::vector<std::string>& UIManager::StackOf(UILayer layer) {
  switch (layer) {
    case UILayer::BASE_UI:
      return _uiBaseStack;
    case UILayer::MIDDLE_UI:
      return _uiMidStack;
    case UILayer::TOP_UI:
      return _uiTopStack;
    case UILayer::TOP_UI_UP:
      return _uiTopUP_Stack;
    case UILayer::TIP_UI:
      return _uiTipStack;
    case UILayer::TIP_UP_UI:
    case UILayer::COUNT:
      break;
  }
  // Serves TIP_UP_UI, and also COUNT or a value outside the enum, so a reference is returned for
  // any input.
  return _uiTipUpStack;
}

const std::vector<std::string>& UIManager::Stack(UILayer layer) const {
  // The cast only reuses the switch above; StackOf changes nothing itself.
  return const_cast<UIManager*>(this)->StackOf(layer);
}

}  // namespace game
