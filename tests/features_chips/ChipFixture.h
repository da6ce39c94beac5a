// The treasure-bowl views on the game's own UI with the scripted server behind the network
// layer: a signed-in player, the views bound to their paths, no bowl data yet.
#pragma once

#include <string>
#include <vector>

#include "features/chips/ChipItemDataMgr.h"
#include "launch/ChipViewBindings.h"
#include "launch/LayerHooks.h"
#include "platform/http/HttpTypes.h"
#include "session/SessionFixture.h"
#include "ui/UIManager.h"

namespace chips_test {

using platform::HttpMethod;
using session_test::kBase;

struct Piece {
  std::string id, restTime, pieces, piecesMax, category, title, amount;
};

inline std::string PieceJson(const Piece& p) {
  return R"({"id":")" + p.id + R"(","restTime":")" + p.restTime +
         R"(","timeLimit":"259200","pieces":")" + p.pieces + R"(","piecesMax":")" + p.piecesMax +
         R"(","category":")" + p.category + R"(","url":"","title":")" + p.title +
         R"(","amount":")" + p.amount + R"(","content":"集齐碎片"})";
}

// Four prizes, two days left on each unless a test changes one.
inline std::vector<Piece> FourPrizes() {
  return {{"1", "172800", "3", "10", "3day", "三天大奖", "50"},
          {"2", "172800", "5", "20", "7day", "七天大奖", "100"},
          {"3", "172800", "0", "40", "15day", "半月大奖", "150"},
          {"4", "172800", "9", "90", "30day", "月度大奖", "200"}};
}

// A bowl answer; `pieces` are JSON entries (a piece record or "null"), `updates` the renewal
// marks.
inline std::string Answer(const std::vector<std::string>& pieces,
                          const std::vector<std::string>& updates = {}) {
  auto join = [](const std::vector<std::string>& items) {
    std::string out;
    for (const auto& item : items) out += (out.empty() ? "" : ",") + item;
    return out;
  };
  return R"({"code":"0","msg":"","data":{"PieceData":[)" + join(pieces) + R"(],"UpdatePiece":[)" +
         join(updates) + "]}}";
}

inline std::string Answer(const std::vector<Piece>& prizes,
                          const std::vector<std::string>& updates = {}) {
  std::vector<std::string> pieces;
  for (const auto& p : prizes) pieces.push_back(PieceJson(p));
  return Answer(pieces, updates);
}

inline std::string Renewed(const std::string& category) {
  return R"({"PieceDataUpdated":"1","category":")" + category + R"("})";
}

class ChipTest : public session_test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    // After the process reset: the views' declarations and the HUD's hooks, then the binding
    // scan.
    game::RegisterChipViews();
    game::InstallHudAndGuideHooks();
    game::InitCustomAttributes().Init();
    game::ChipItemDataMgr::Reset();
    game::Loom::Initialize();  // the game manager starts the main-thread queue in the game
  }
  void TearDown() override {
    game::ChipItemDataMgr::Reset();
    SessionTest::TearDown();
  }

  void Reply(const std::string& body) {
    net.ClearRoutes();
    net.On(HttpMethod::Post, kBase + "data/GetJBPData").Reply(200, body);
  }
  size_t Requests() { return Sent("data/GetJBPData").size(); }
};

}  // namespace chips_test
