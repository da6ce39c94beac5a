/*
 * Keeps the prize list and a picture cache. An answer passes GetChipItemConfig, which rejects
 * errors and gaps, then InitORRefreshData, which rebuilds the list through DoRefresh, redraws it
 * and may show the renewal notice. Pictures take their own path: GetChipSprite answers from
 * chip_SP, joins a running load in waiting_ or starts one, and AddChipSprite stores the result and
 * calls those waiting.
 */
#include "features/chips/ChipItemDataMgr.h"

#include "core/Loom.h"
#include "core/ProcessState.h"
#include "features/chips/PromptRefreshView.h"
#include "platform/engine/Log.h"
#include "platform/text/Decimal.h"
#include "session/Utils.h"
#include "ui/GameViewTool.h"

namespace game {

namespace {
// Put back by the process reset (tests).
const ProcessStateEntry kProcessReset([] { ChipItemDataMgr::Reset(); });
}  // namespace

namespace {

// A number of the chip record; one that is not a whole number counts as none.
int32_t ToInt(const std::string& text) {
  return platform::ParseDecimal<int32_t>(text).value_or(0);
}

}  // namespace

ChipItemDataMgr& ChipItemDataMgr::Inst() {
  static ChipItemDataMgr mgr;
  return mgr;
}

std::optional<GetJBPDataCheckBack> ChipItemDataMgr::GetChipItemConfig(
    const ChipItemParaStruct& para) {
  if (!para.args || para.args->HasError || para.args->Value.empty()) return std::nullopt;
  platform::Debug::Log("聚宝盆配置  " + para.args->Value);
  std::optional<GetJBPDataCheckBack> answer = para.args->Json2TFirst<GetJBPDataCheckBack>();
  if (!answer) return std::nullopt;
  // A missing prize makes the answer incomplete; the list header reports it a little later.
  bool incomplete = answer->PieceData.size() < static_cast<size_t>(totalCount);
  for (const auto& piece : answer->PieceData)
    if (!piece) incomplete = true;
  if (incomplete) {
    if (para.loadingCallBack) {
      // Only the callback is copied, since para may be gone when the queued call runs.
      std::function<void()> fail = para.loadingCallBack;
      Loom::QueueOnMainThread([fail](const std::any&) { fail(); }, {}, 5.0f);
    }
    return std::nullopt;
  }
  InitORRefreshData(para, *answer);
  return answer;
}

void ChipItemDataMgr::InitORRefreshData(const ChipItemParaStruct& para,
                                        const GetJBPDataCheckBack& answer) {
  if (initChipMgr)
    DoRefresh(answer);
  else
    InitChipItemData(answer);
  // The list is rebuilt before this redraw, so the rows can read the new prizes.
  if (para.refreshList) para.refreshList();
  platform::Debug::Log(std::string("聚宝盆刷新 ts: ") + (para.ts ? "true" : "false"));
  if (!para.ts) return;
  std::vector<std::string> renewed = RenewedCategories(answer, totalCount);
  if (!renewed.empty() && Fram::Utils::GuideIsOver())
    GameViewTool::Inst()->ShowChipPRefreshView(PRefreshData{renewed, {}, false});
}

void ChipItemDataMgr::InitChipItemData(const GetJBPDataCheckBack& answer) {
  if (initChipMgr) {
    platform::Debug::Log("已经初始化过了，不可二次初始化");
    return;
  }
  _getJBPDataCheckBack = answer;
  totalCount = 4;
  DoRefresh(answer);
  // Set last; from here on InitORRefreshData goes straight to DoRefresh.
  initChipMgr = true;
}

void ChipItemDataMgr::DoRefresh(const GetJBPDataCheckBack& answer) {
  // The list is rebuilt from scratch, so pointers from GetItemData and references to its elements
  // do not outlive a refresh.
  chipDatas.clear();
  for (int i = 0; i < totalCount && i < static_cast<int>(answer.PieceData.size()); ++i) {
    const auto& p = answer.PieceData[i];
    if (!p) continue;
    ChipData d;
    d.id = ToInt(p->id);
    d.restTime = ToInt(p->restTime);
    d.timeLimit = ToInt(p->timeLimit);
    d.pieces = ToInt(p->pieces);
    d.piecesMax = ToInt(p->piecesMax);
    d.amount = ToInt(p->amount);
    d.category = p->category;
    d.url = p->url;
    d.title = p->title;
    d.content = p->content;
    chipDatas.push_back(std::move(d));
  }
}

const ChipData* ChipItemDataMgr::GetItemData(int index) const {
  // An index outside the list gives null, as does any index before the first answer.
  if (index < 0 || index >= static_cast<int>(chipDatas.size())) return nullptr;
  return &chipDatas[index];
}

void ChipItemDataMgr::GetChipSprite(int32_t id, PictureCallback callback, const std::string& url,
                                    platform::Graphic* image) {
  if (const ChipPicture* cached = GetChipSprite(id)) {
    if (callback) callback(*cached);
    return;
  }
  auto waiting = waiting_.find(id);
  if (waiting != waiting_.end()) {
    // A load for this id is running, so the callback joins it and this call's url and image are
    // not used.
    if (callback) waiting->second.push_back(std::move(callback));
    return;
  }
  if (url.empty()) return;
  // The entry is made even without a callback, because its presence marks the load as running. It
  // is filled before the load starts, so a load that finishes at once still finds the callback.
  auto& callbacks = waiting_[id];
  if (callback) callbacks.push_back(std::move(callback));
  Fram::Utils::LoadLocalImage(url, image, [id, url](const Sprite& sprite) {
    ChipItemDataMgr& mgr = Inst();
    mgr.AddChipSprite(id, ChipPicture{url, sprite});
  });
}

const ChipPicture* ChipItemDataMgr::GetChipSprite(int32_t id) const {
  auto it = chip_SP.find(id);
  return it == chip_SP.end() ? nullptr : &it->second;
}

void ChipItemDataMgr::AddChipSprite(int32_t id, const ChipPicture& picture) {
  chip_SP.emplace(id, picture);  // a picture already there stays
  auto waiting = waiting_.find(id);
  if (waiting == waiting_.end()) return;
  // Taken out and erased before the calls, so a callback that asks for pictures again cannot
  // disturb the loop; by then the picture is cached and a request for this id is answered at once.
  std::vector<PictureCallback> callbacks = std::move(waiting->second);
  waiting_.erase(waiting);
  for (auto& callback : callbacks) callback(chip_SP.at(id));
}

std::vector<std::string> RenewedCategories(const GetJBPDataCheckBack& answer, int32_t count) {
  std::vector<std::string> out;
  for (int i = 0; i < count && i < static_cast<int>(answer.UpdatePiece.size()); ++i) {
    const auto& mark = answer.UpdatePiece[i];
    // With count 4, marks of "1", "0", null and "1" give the first and fourth categories.
    if (mark && mark->PieceDataUpdated == "1") out.push_back(mark->category);
  }
  return out;
}

}  // namespace game
