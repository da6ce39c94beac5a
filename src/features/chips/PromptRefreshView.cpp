/*
 * Shows which prize categories were renewed and what their old pieces became. The view listens for
 * its message from InitChild() until OnDestroy(); the message supplies the categories for the text
 * and an action that Close() may run afterwards.
 */
#include "features/chips/PromptRefreshView.h"

#include <map>

#include "core/MessageManager.h"
#include "ui/UILayer.h"
#include "ui/UIManager.h"

namespace game {
namespace {

// Starting pieces the old pieces of a renewed category are exchanged for.
std::string ExchangeCount(const std::string& category) {
  static const std::map<std::string, std::string> kCounts = {
      {"3day", "2"}, {"7day", "4"}, {"15day", "8"}, {"30day", "20"}};
  auto it = kCounts.find(category);
  return it == kCounts.end() ? "" : it->second;
}

// Drops the last three characters, so "15day" becomes "15"; three characters or fewer give an
// empty string.
std::string DayNumber(const std::string& category) {
  return category.size() > 3 ? category.substr(0, category.size() - 3) : "";
}

}  // namespace

// Day numbers and counts are gathered in the same order and pair up by position: {"3day", "15day"}
// names 3 and 15 days with 2 and 8 pieces. Four categories get a fixed text that does not read the
// entries.
std::optional<std::string> PromptRefreshMessage(const std::vector<std::string>& c) {
  std::vector<std::string> d, n;
  for (const auto& category : c) {
    d.push_back(DayNumber(category));
    n.push_back(ExchangeCount(category));
  }
  const std::string tail = "个初始碎片奖励。集齐碎片，获得大奖";
  switch (c.size()) {
    case 1:
      return d[0] + "天的奖励已更新，历史奖励碎片自动兑换为" + n[0] + tail;
    case 2:
      return d[0] + "天、" + d[1] + "天的奖励已更新，历史奖励碎片自动兑换为" + n[0] + "、" + n[1] +
             tail;
    case 3:
      return d[0] + "天、" + d[1] + "天、" + d[2] + "天的奖励已更新，历史奖励碎片自动兑换为" +
             n[0] + "、" + n[1] + "、" + n[2] + tail;
    case 4:
      return "3天、7天、15天、30天的奖励已更新，历史奖励碎片分别自动兑换为2、4、8、20" + tail;
    default:
      return std::nullopt;
  }
}

void PromptRefreshView::InitChild() {
  for (const char* path : {"bg/close", "bg/rightBtn"})
    if (UiUtilData* btn = Util()->Get(path))
      btn->AddButtonClick(platform::Delegate<void()>::Bind<&PromptRefreshView::Close>(this));
  MessageManager::Inst()->AddListener(EventMsgID::EVENT_GAME_GET_PROMPTHIPREWARD,
                                      MsgCallback::Bind<&PromptRefreshView::PReCallBack>(this));
}

void PromptRefreshView::OnDestroy() {
  MessageManager::Inst()->RemoveListener(EventMsgID::EVENT_GAME_GET_PROMPTHIPREWARD,
                                         MsgCallback::Bind<&PromptRefreshView::PReCallBack>(this));
}

void PromptRefreshView::PReCallBack(const MsgArgs& args) {
  if (args.empty()) return;
  // The pointer form of any_cast yields null for another payload type instead of throwing, so such
  // a message is ignored.
  const auto* data = std::any_cast<PRefreshData>(&args[0]);
  if (!data) return;
  pRefreshData = *data;
  showTurn = data->showTurn;
  if (std::optional<std::string> msg = PromptRefreshMessage(data->strs))
    if (UiUtilData* label = Util()->Get("bg/msg")) label->SetText(*msg);
}

void PromptRefreshView::Close() {
  UIManager::Inst()->HideView(UIPath::PROMPTREFRESHVIEW);
  // The action runs after the notice is hidden and only with showTurn set; clearing the flag keeps
  // a second Close() from repeating it.
  if (showTurn && pRefreshData.actionP) pRefreshData.actionP();
  showTurn = false;
}

}  // namespace game
