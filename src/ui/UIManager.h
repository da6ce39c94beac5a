// The view manager: opens and closes every screen and pop-up by its path.
//
// Each path is configured to one of six layers, and a view object always lives under the
// node of its layer. A view is made on its first opening (its view and controller classes
// attached and initialised once) and kept for the run; opening a view closes the one open on
// the same layer first, after its hide animation. Arguments reach a freshly opened view
// through the event bus: `ShowViewWithListener(path, event, args)` sends the event once the
// view has been shown (the view registers its handler while it is initialised). The switch
// `ison` turns the whole manager off: while it is false no view opens or closes.
//
//   UIManager::Inst()->ShowViewWithListener(UIPath::REWARDVIEW,
//                                           EventMsgID::EVENT_GAME_GET_REWARD, {data, kind});
//   UIManager::Inst()->HideTopView(UIPath::REWARDVIEW);
//
// Opening and closing are asynchronous steps on the main thread: an opening that needs no
// hide completes within the call; one that waits for a hide completes on a later frame. An
// error inside a step is logged and ends that step. Before the first opening the layer nodes
// must have been built (`UILayerMgr::Init`, a start-up step).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/EventMsgID.h"
#include "core/MessageSystem.h"
#include "core/Singleton.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "ui/UILayer.h"
#include "ui/ViewInterfaces.h"

namespace game {

class UIManager final : public NormalSingleton<UIManager> {
 public:
  using PathCallback = std::function<void(const std::string& path)>;

  static constexpr const char* kCanvasResource = "UICanvas";

  // The global switch. The account-status checks and the notice views set it directly.
  bool ison = true;
  bool Ison() const { return ison; }

  // The UI root (the resource "UICanvas"), made on first use and kept across scene loads.
  platform::GameObject* Canvas();
  // The start screen's no-network picture below the root; none after logging
  // "场景中没有startNoNetImg".
  platform::GameObject* StartNoNetImg();
  // The picture waits hidden while the first request is on the wire: it shows once a request
  // has failed, until the configuration's answer puts it away for good.
  void ShowStartNoNetImg();
  void HideStartNoNetImg();

  // ---- Opening (nothing while the switch is off) ----
  // On the stack of the path's layer.
  void ShowView(std::string_view path);
  // On the stack of the given layer; the object still lives under its configured layer.
  void ShowView(std::string_view path, UILayer uILayer);
  void ShowBaseView(std::string_view path) { ShowView(path, UILayer::BASE_UI); }
  void ShowMidView(std::string_view path) { ShowView(path, UILayer::MIDDLE_UI); }
  void ShowTopView(std::string_view path) { ShowView(path, UILayer::TOP_UI); }
  void ShowTop_Up_View(std::string_view path) { ShowView(path, UILayer::TOP_UI_UP); }
  void ShowTipView(std::string_view path) { ShowView(path, UILayer::TIP_UI); }
  // Opens the view and, once it has been shown, dispatches `eventMsgID` with `obs`. When this
  // opening fails, the event is never sent. When the view is already open, the event is
  // dropped, except for the views that present a server grant (the reward popups): there the
  // opening waits until the open one has been hidden and then runs, so no grant is lost. The
  // layer argument plays no part.
  void ShowViewWithListener(UILayer uILayer, std::string_view path, EventMsgID eventMsgID,
                            MsgArgs obs);
  void ShowViewWithListener(std::string_view path, EventMsgID eventMsgID, MsgArgs obs);

  // ---- Closing (nothing while the switch is off) ----
  void HideView(std::string_view path);
  void HideView(std::string_view path, UILayer uILayer);
  void HideBaseView(std::string_view path) { HideView(path, UILayer::BASE_UI); }
  void HideMidView(std::string_view path) { HideView(path, UILayer::MIDDLE_UI); }
  void HideTopView(std::string_view path) { HideView(path, UILayer::TOP_UI); }
  void HideTop_Up_View(std::string_view path) { HideView(path, UILayer::TOP_UI_UP); }
  void HideTipView(std::string_view path) { HideView(path, UILayer::TIP_UI); }

  // ---- Listener slots: each firing calls the slot's callbacks in order, then empties it ----
  // The show slot fires with the path of every completed opening; the hide slot with the path
  // of every closing of a non-empty stack and of every completed hide.
  void AddShowListener(PathCallback callback);
  void AddHideListener(PathCallback callback);
  // While the switch is on: `callBack` at the next firing of the hide slot, whatever its path.
  void AddHideViewWithListener(UILayer uILayer, std::string_view path,
                               std::function<void()> callBack);

  // ---- Queries (whatever the switch says) ----
  bool IsShow(std::string_view path) const;
  // The view's node; none for a path never opened, after logging
  // "当前预制为在uimanager管理当中,path:" + path.
  platform::GameObject* GetViewObject(std::string_view path) const;
  // The behaviour of class T on the view's node (its view or controller class).
  template <class T>
  T* GetViewObject(std::string_view path) const {
    platform::GameObject* obj = GetViewObject(path);
    return obj ? obj->GetComponent<T>() : nullptr;
  }
  UILayer GetLayer(std::string_view path) const;
  // The path of an open or cached view object, or "".
  std::string PathOf(const platform::GameObject* viewObject) const;
  // The paths on a layer's stack, top last (at most one).
  const std::vector<std::string>& Stack(UILayer layer) const;
  size_t ShowSlotCount() const { return _showAction.size(); }
  // Openings of grant views waiting for the open one to be hidden.
  size_t QueuedOpenings() const { return _queued.size(); }
  size_t HideSlotCount() const { return _hideAction.size(); }

 private:
  friend class NormalSingleton<UIManager>;
  UIManager() = default;

  struct QueuedOpening {
    std::string path;
    EventMsgID eventMsgID;
    MsgArgs obs;
  };

  struct SlotEntry {
    uint64_t opening = 0;  // the opening a ShowViewWithListener callback belongs to; 0: none
    PathCallback callback;
  };

  std::vector<std::string>& StackOf(UILayer layer);
  IView* ViewOf(std::string_view path) const;
  void StartShow(std::string_view path, UILayer stackLayer, uint64_t opening);
  platform::Routine Show(std::string path, UILayer stackLayer, uint64_t opening);
  platform::Task<void> Hide(std::string name);
  platform::Routine HideStep(std::string name);
  void Back(std::vector<std::string>& stack, const std::string& path, bool isHide = true);
  IView* InitView(const std::string& path);
  void AddUpdateListener(platform::GameObject* obj);
  void Fire(std::vector<SlotEntry>& slot, const std::string& path);
  void Withdraw(uint64_t opening);
  bool QueueIfOpen(std::string_view path, EventMsgID eventMsgID, MsgArgs& obs);
  void ReplayQueued();

  platform::Ref<platform::GameObject> _canvas;
  platform::Ref<platform::GameObject> startNoNetImg;
  bool startNoNetDismissed_ = false;
  std::vector<std::string> _uiBaseStack, _uiMidStack, _uiTopStack, _uiTopUP_Stack, _uiTipStack,
      _uiTipUpStack;
  std::map<std::string, platform::Ref<platform::Component>, std::less<>> _views;
  std::vector<SlotEntry> _showAction;
  std::vector<SlotEntry> _hideAction;
  std::vector<QueuedOpening> _queued;
  uint64_t _lastOpening = 0;
};

}  // namespace game
