// The game's reading of server replies: the bytes come back as the answer to a request made
// through the request routine, whose callback reads every reply record from it, whole and from
// "data"; then each record is read from the bytes directly. Whatever arrives, the routine ends
// (called back or failed) and goes back to its pool, and a read fails with RecordError only.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "FuzzTarget.h"
#include "core/PoolManager.h"
#include "core/ProcessState.h"
#include "data/records/AccountReplies.h"
#include "data/records/CashReplies.h"
#include "data/records/ChipReplies.h"
#include "data/records/GameConfigSheet.h"
#include "data/records/LoginRecords.h"
#include "data/records/RewardReplies.h"
#include "data/records/UserInfoSheet.h"
#include "net/HttpManager.h"
#include "net/SAccount.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/http/HttpClient.h"
#include "platform/http/ScriptedTransport.h"
#include "state/Global.h"

namespace {

const std::string kBase = "http://127.0.0.1:9666/";

// Members are destroyed in reverse order, so the engine goes before the two clocks it was given by
// pointer, and the HTTP client before the transport it was built on. Keep the clocks above the
// engine and net above http.
struct Client {
  Client() {
    platform::Debug::SetEnabled(false);
    // The process id in the name keeps fuzz processes running side by side out of each other's
    // folder.
    dir = std::filesystem::temp_directory_path() /
          ("idlefarm-fuzz-replies-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    platform::EngineOptions options;
    options.realClock = &real;
    options.wallClock = &wall;
    options.persistentDataPath = dir.string();
    options.assetsPath = IDLEFARM_SOURCE_ASSETS;
    options.generatedAssetsPath = "-";
    engine = std::make_unique<platform::Engine>(options);
    game::ProcessState::ResetAll();
    game::SAccount::OverrideBaseUrl(kBase);
    http = std::make_unique<platform::HttpClient>(net);
    game::HttpManager::Inst()->SetRetry(-1);  // a failure ends at once
  }

  platform::ManualRealClock real;
  platform::ManualWallClock wall{1700000000, 8 * 3600};
  std::filesystem::path dir;
  std::unique_ptr<platform::Engine> engine;
  platform::ScriptedTransport net;
  std::unique_ptr<platform::HttpClient> http;
};

// Built on the first input and kept for the whole process, so pools, scripted answers and noted
// requests carry over from one input to the next.
Client& TheClient() {
  static Client client;
  return client;
}

// Results are dropped because only the reading is under test. Nothing is caught here, so an
// exception from either read leaves through the callback.
template <class T>
void ReadBothWays(const game::HttpCallBackArgs& args) {
  (void)args.Json2T<T>();
  (void)args.Json2TFirst<T>();
}

void ReadEveryRecord(const game::HttpCallBackArgs& args) {
  using namespace game;
  ReadBothWays<S2CData>(args);
  ReadBothWays<UserInfoSheet>(args);
  ReadBothWays<GameConfigSheet>(args);
  ReadBothWays<GUserData>(args);
  ReadBothWays<NormalGetRed>(args);
  ReadBothWays<NormalGetDiamond>(args);
  ReadBothWays<RewardVideoCheckBack>(args);
  ReadBothWays<RewardVideoFirst>(args);
  ReadBothWays<GetTXData>(args);
  ReadBothWays<GetSelfTXData>(args);
  ReadBothWays<GetJBPDataCheckBack>(args);
  ReadBothWays<RefreshClickEvent>(args);
  ReadBothWays<RefreshOnLine>(args);
  ReadBothWays<RequestGameGuide2000Back>(args);
  ReadBothWays<WithDrawal>(args);
  ReadBothWays<InviteUrl>(args);
  ReadBothWays<DailyRewardSheet>(args);
  ReadBothWays<DailyRewardUserInfoSheet>(args);
  // The tiers are compared only when a record came back, which takes the ordering code through odd
  // values too.
  if (auto tiers = args.Json2TFirst<TXConfigSheet>()) tiers->CompareTo();
}

template <class T>
void ReadDirectly(std::string_view text) {
  // Each read has its own try, so a RecordError from the first does not skip the second. Any other
  // exception escapes and ends the run.
  try {
    (void)game::ParseRecord<T>(text);
  } catch (const game::RecordError&) {
  }
  try {
    (void)game::ParseReplyData<T>(text);
  } catch (const game::RecordError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Client& client = TheClient();
  const std::string reply(fuzz::Text(data, size));
  const std::string url = game::SAccount::Inst().share;
  // The answer is scripted for the address up to its '?'. Without one, find gives npos and substr
  // keeps the whole address.
  client.net.On(platform::HttpMethod::Post, url.substr(0, url.find('?'))).Reply(200, reply);
  // Drops the requests of earlier inputs, otherwise the count of exactly one below would fail from
  // the second input on.
  client.net.ClearRequests();
  int calls = 0;
  // The callback holds calls and reply by reference, so the request must be over before this
  // function returns.
  game::HttpManager::Inst()->Get(url + "{}", false, [&](const game::HttpCallBackArgs& args) {
    ++calls;
    fuzz::Check(args.Value == reply, "the callback gets the whole reply");
    ReadEveryRecord(args);
  });
  for (int frame = 0; frame < 5; ++frame) client.engine->Frame(0.02f);
  fuzz::Check(client.http->runningCount() == 0, "the request is over");
  // At least one, not exactly one, as the pool outlives each input.
  fuzz::Check(game::PoolManager::Inst()->classObjectPool().IdleCount<game::HttpRoutine>() >= 1,
              "the routine is back in its pool");
  // Zero calls is allowed, since a reply may end the routine as a failure.
  fuzz::Check(calls <= 1, "called back at most once");
  fuzz::Check(client.net.requests().size() == 1, "sent once with no retry budget");

  using namespace game;
  // These reads do not depend on the callback, so the parsers get the bytes even when it was never
  // called.
  ReadDirectly<UserInfoSheet>(reply);
  ReadDirectly<GameConfigSheet>(reply);
  ReadDirectly<RewardVideoCheckBack>(reply);
  ReadDirectly<GetJBPDataCheckBack>(reply);
  ReadDirectly<TXConfigSheet>(reply);
  ReadDirectly<WXLoginInfo>(reply);  // the WeChat platform's answers
  ReadDirectly<UserInfo>(reply);
  return 0;
}
