// The treasure-bowl data: the four prizes as the server last reported them. Every answer of
// "data/GetJBPData" goes through GetChipItemConfig, which applies complete answers only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/records/ChipReplies.h"
#include "net/HttpCallBackArgs.h"
#include "net/Sprite.h"
#include "platform/ui/Image.h"

namespace game {

struct ChipData {
  int32_t id = 0;
  int32_t restTime = 0;
  int32_t timeLimit = 0;
  std::string category, url, content, title;
  int32_t pieces = 0;
  int32_t piecesMax = 0;
  int32_t PieceDataUpdated = 0;
  int32_t amount = 0;
};

// A downloaded prize picture: its address and the sprite (with its registered picture).
struct ChipPicture {
  std::string url;
  Sprite sprite;
};

// The arguments of one data update.
struct ChipItemParaStruct {
  bool ts = false;  // from a renewal or a view request: may show the renewal notice
  const HttpCallBackArgs* args = nullptr;
  std::function<void()> refreshList;      // redraws the bowl list, or none
  std::function<void()> loadingCallBack;  // the answer was incomplete, or none
};

class ChipItemDataMgr {
 public:
  static ChipItemDataMgr& Inst();
  static void Reset() { Inst() = ChipItemDataMgr(); }

  // Applies one answer; returns the applied record, or nothing when it was refused.
  std::optional<GetJBPDataCheckBack> GetChipItemConfig(const ChipItemParaStruct& para);
  void InitORRefreshData(const ChipItemParaStruct& para, const GetJBPDataCheckBack& answer);
  void InitChipItemData(const GetJBPDataCheckBack& answer);
  void DoRefresh(const GetJBPDataCheckBack& answer);
  const ChipData* GetItemData(int index) const;

  // The picture cache, by prize id; pictures are fetched once per run. A picture asked for
  // while its first fetch runs is handed over when it arrives; the image given with the first
  // request shows it then.
  using PictureCallback = std::function<void(const ChipPicture&)>;
  void GetChipSprite(int32_t id, PictureCallback callback, const std::string& url,
                     platform::Graphic* image);
  const ChipPicture* GetChipSprite(int32_t id) const;
  void GetChipSprite(int32_t id, const std::string& url) { GetChipSprite(id, {}, url, nullptr); }
  bool GetChipSP(int32_t id) const { return chip_SP.count(id) != 0; }
  void AddChipSprite(int32_t id, const ChipPicture& picture);

  const std::vector<ChipData>& ChipDatas() const { return chipDatas; }
  bool InitChipMgr() const { return initChipMgr; }

  int32_t totalCount = 4;

 private:
  std::vector<ChipData> chipDatas;
  std::optional<GetJBPDataCheckBack> _getJBPDataCheckBack;
  bool initChipMgr = false;
  std::map<int32_t, ChipPicture> chip_SP;
  std::map<int32_t, std::vector<PictureCallback>> waiting_;  // fetches under way
};

// The renewed categories of an answer (the first four renewal marks set to "1").
std::vector<std::string> RenewedCategories(const GetJBPDataCheckBack& answer, int32_t count);

}  // namespace game
