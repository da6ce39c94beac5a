#include "app/GameCommands.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/records/RecordJson.h"
#include "net/ClientUserAndToken.h"
#include "platform/ads/AdSdk.h"
#include "platform/host/HostStandIn.h"
#include "state/Global.h"
#include "ui/GameViewTool.h"
#include "ui/UIManager.h"
#include "ui/ViewTable.h"

namespace app {

using nlohmann::ordered_json;

namespace {

ordered_json OpenViews() {
  // Each layer gets its array first, so a layer with nothing open appears as [] instead of being
  // absent.
  ordered_json layers = ordered_json::object();
  for (int i = 0; i < static_cast<int>(game::UILayer::COUNT); ++i)
    layers[game::ToString(static_cast<game::UILayer>(i))] = ordered_json::array();
  for (const game::ViewTableRow& row : game::ViewTable())
    if (row.bound && game::UIManager::Inst()->IsShow(row.path))
      layers[game::ToString(row.layer)].push_back(row.path);
  return layers;
}

ordered_json PlayerState() {
  game::Global* g = game::Global::Inst();
  ordered_json state;
  state["userID"] = game::ClientUserAndToken::UserID();
  state["tokenStored"] = !game::ClientUserAndToken::TokenID().empty();
  state["rewardRedCount"] = g->rewardRedCount;
  // DumpRecord yields JSON text; parsing it nests the record as an object instead of one quoted
  // string.
  state["sUserData"] = ordered_json::parse(game::DumpRecord(g->userData.sUserData));
  state["cUserData"] = ordered_json::parse(game::DumpRecord(g->userData.cUserData));
  return state;
}

// `at` is an index: "host CALL delay 5" reads a[2], so three arguments must be there.
int Frames(const Driver::Args& a, size_t at) {
  if (a.size() <= at) throw DriverError("a number of frames is missing");
  return WholeArg(a[at], "frames");
}

}  // namespace

void AddGameCommands(Driver& driver, platform::HostStandIn& host, platform::AdSdk& ads) {
  driver.Add("views", "views",
             [](const Driver::Args&, ordered_json& out) { out["views"] = OpenViews(); });
  driver.AddCondition("view", 1, [](const Driver::Args& a) -> std::function<bool()> {
    std::string path = a[0];
    // The condition owns a copy of the path, so it does not depend on how long the arguments live.
    return [path] { return game::UIManager::Inst()->IsShow(path); };
  });
  driver.Add("state", "state",
             [](const Driver::Args&, ordered_json& out) { out["state"] = PlayerState(); });

  // Owned jointly by the callback and the command, which both go on using it after this function
  // returns.
  auto tips = std::make_shared<std::vector<std::string>>();
  game::GameViewTool::Inst()->tipShown = [tips](const std::string& text) { tips->push_back(text); };
  driver.Add("tips", "tips", [tips](const Driver::Args&, ordered_json& out) {
    out["tips"] = *tips;
    // Reading empties the list: after tips A and B, one call returns both and the next returns [].
    tips->clear();
  });

  const char* hostUsage =
      "host CALL count|fail|refuse|noanswer|reset|delay FRAMES|answer TEXT  (e.g. host "
      "AuthronizeWX "
      "refuse)";
  driver.Add("host", hostUsage, [&host, hostUsage](const Driver::Args& a, ordered_json& out) {
    if (a.size() < 2) throw DriverError(std::string("usage: ") + hostUsage);
    const std::string& how = a[1];
    if (how == "count") {  // only how often the game made the call
      out["call"] = a[0];
      out["calls"] = host.CountOf(a[0]);
      return;
    }
    // Fetched after the count branch has returned, so counting does not touch the script.
    platform::HostCallScript& script = host.Script(a[0]);
    if (how == "fail") {
      script.Fail();
    } else if (how == "refuse") {
      script.Refuse();
    } else if (how == "noanswer") {
      script.NoAnswer();
    } else if (how == "reset") {
      script.Reset();
    } else if (how == "delay") {
      script.Delay(Frames(a, 2));
    } else if (how == "answer") {
      if (a.size() < 3) throw DriverError("host CALL answer TEXT: the text is missing");
      script.Answer(a[2]);
    } else {
      throw DriverError("host: unknown behaviour \"" + how + "\"");
    }
    out["call"] = a[0];
    out["calls"] = host.CountOf(a[0]);
  });

  const char* adsUsage = "ads noready|noanswer|skip|delay FRAMES|reset";
  driver.Add("ads", adsUsage, [&ads, adsUsage](const Driver::Args& a, ordered_json& out) {
    if (a.empty()) throw DriverError(std::string("usage: ") + adsUsage);
    platform::AdSdkScript& script = ads.Script();
    if (a[0] == "noready") {
      script.failLoads = true;  // every load fails: no video is ever ready
    } else if (a[0] == "noanswer") {
      script.noAnswer = true;
    } else if (a[0] == "skip") {
      script.skipVideo = true;  // a shown video closes without its reward
    } else if (a[0] == "delay") {
      // At least one frame: "ads delay 0" sets 1.
      script.loadDelayFrames = std::max(1, Frames(a, 1));
    } else if (a[0] == "reset") {
      // The other branches each change one field and keep the rest, so settings add up until this
      // restores the defaults.
      script = {};
    } else {
      throw DriverError("ads: unknown behaviour \"" + a[0] + "\"");
    }
    out["initialized"] = ads.initialized();
    out["channel"] = ads.channel();
  });
}

}  // namespace app
