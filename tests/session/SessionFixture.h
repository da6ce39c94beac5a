// The game's own UI on a fresh engine (tips, views) with the scripted transport behind the
// network layer, a signed-in player and the session's hooks emptied — the state in which the
// loading flow hands over to the game session.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/EventMsgID.h"
#include "core/Loom.h"
#include "core/MessageManager.h"
#include "data/DataManager.h"
#include "data/EncryptionTools.h"
#include "net/ClientUserAndToken.h"
#include "net/NetFeedback.h"
#include "net/NetHooks.h"
#include "net/SAccount.h"
#include "platform/http/HttpClient.h"
#include "platform/http/ScriptedTransport.h"
#include "session/SessionHooks.h"
#include "session/Utils.h"
#include "state/ClientSettings.h"
#include "state/Global.h"
#include "support/GameProtocol.h"
#include "ui/UiGameFixture.h"

namespace session_test {

using testing_support::BodyJson;
using testing_support::Header;

inline const std::string kBase = "http://127.0.0.1:9666/";

class SessionTest : public ui_test::UiGameTest {
 protected:
  void SetUp() override {
    UiGameTest::SetUp();
    game::SAccount::OverrideBaseUrl(kBase);
    game::Global::Inst()->version_Game = "1.0.0";
    game::ClientUserAndToken::SetUserID("42");
    game::ClientUserAndToken::SetTokenID("tok0123456789");
    http = std::make_unique<platform::HttpClient>(net);
  }
  void TearDown() override {
    http.reset();
    UiGameTest::TearDown();
  }

  // A player past the guide with one land: the state in which saves are sent.
  static void PlayerPastTheGuide() {
    auto& c = game::Global::Inst()->userData.cUserData;
    c.gMainTaskProgress = 1;
    c.gLands[0] = game::Land(0, 1, 10);
    c.gLands[0].animals.push_back({});
    c.gLands[0].animals.back().animalID = 10001;
    c.gLands[0].animals.back().growTime = 1699990000;
  }

  // Opens a view and lets it settle.
  void Open(const char* path) {
    ui->ShowView(path);
    Frames(10);
  }
  // Closes a view and lets its hide animation end, so it can open again.
  void Close(const char* path) {
    ui->HideView(path);
    Seconds(1);
  }

  std::vector<platform::ScriptedTransport::RecordedRequest> Sent(const std::string& path) {
    return net.RequestsTo(kBase + path);
  }

  platform::ScriptedTransport net;
  std::unique_ptr<platform::HttpClient> http;
};

}  // namespace session_test
