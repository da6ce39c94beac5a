// A fresh engine with the scripted transport and a recording feedback for the network
// layer's tests, pointed at a local server address.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/PoolManager.h"
#include "core/ProcessState.h"
#include "core/TimeUtil.h"
#include "data/EncryptionTools.h"
#include "net/ClientUserAndToken.h"
#include "net/DeviceIDHelper.h"
#include "net/DeviceInfo.h"
#include "net/HttpManager.h"
#include "net/HttpRoutine.h"
#include "net/NetFeedback.h"
#include "net/NetHooks.h"
#include "net/RequestWeb.h"
#include "net/SAccount.h"
#include "platform/host/HostStandIn.h"
#include "platform/http/HttpClient.h"
#include "platform/http/ScriptedTransport.h"
#include "state/ClientSettings.h"
#include "state/Global.h"
#include "support/EngineFixture.h"
#include "support/GameProtocol.h"

namespace net_test {

using testing_support::BodyJson;
using testing_support::Header;

// Ends in a slash, so the tests append paths without a leading one.
inline const std::string kBase = "http://127.0.0.1:9666/";

// Records what the network layer shows; the status checks answer as the default does.
struct RecordingFeedback : game::NetFeedback {
  std::vector<std::string> tips;
  std::vector<std::pair<std::string, int>> checks;  // which check, with which status
  int noNetViews = 0;

  void ShowTip(const std::string& text) override { tips.push_back(text); }
  // The status is recorded before the default decides, so blocked logins show up in checks too.
  // The default's answer is returned unchanged, which keeps the real blocking rules in force.
  bool CheckUserStatus(int32_t status, const game::PopupTexts& content) override {
    checks.emplace_back("user", status);
    return NetFeedback::CheckUserStatus(status, content);
  }
  bool CheckLoginOutStatus(int32_t status, const game::PopupTexts& content) override {
    checks.emplace_back("logout", status);
    return NetFeedback::CheckLoginOutStatus(status, content);
  }
  bool CheckCommonStatus(int32_t status, const game::PopupTexts& content) override {
    checks.emplace_back("common", status);
    return NetFeedback::CheckCommonStatus(status, content);
  }
  // Only counts; the base version is not called.
  void ShowNoNetView() override { ++noNetViews; }
  void HideNoNetView() override { ++noNetHides; }
  int noNetHides = 0;
};

class NetTest : public testing_support::EngineTest {
 protected:
  // The reset comes before the address, feedback and version are set, so each test starts from a
  // clean state with its own values on top. The client is built on net, so all its traffic meets
  // the script.
  void SetUp() override {
    EngineTest::SetUp();
    game::ProcessState::ResetAll();
    game::SAccount::OverrideBaseUrl(kBase);
    game::NetFeedback::Install(&feedback);
    game::Global::Inst()->version_Game = "1.0.0";
    http = std::make_unique<platform::HttpClient>(net);
  }
  // The host holds a raw pointer to the client, so it has to go first. The process state is reset
  // while feedback, installed by address, still exists.
  void TearDown() override {
    host.reset();
    http.reset();
    game::ProcessState::ResetAll();
    EngineTest::TearDown();
  }

  // The host stand-in, answering through the scripted transport.
  platform::HostStandIn& Host(platform::HostSettings settings = {}) {
    // The settings are a copy, and these two fields are overwritten whatever the caller passed.
    // The returned reference ends with the next call of Host() or with TearDown.
    settings.serverBaseUrl = kBase;
    settings.deviceSecret = "test-device-secret";
    host.reset();  // one stand-in at a time
    host = std::make_unique<platform::HostStandIn>(settings, http.get());
    return *host;
  }

  // Only stores the ids; no login request is sent.
  static void SignIn(const std::string& userId = "42",
                     const std::string& tokenId = "tok0123456789") {
    game::ClientUserAndToken::SetUserID(userId);
    game::ClientUserAndToken::SetTokenID(tokenId);
  }

  // Counts the request routines lying unused in the pool, so a test can tell whether finished ones
  // were given back.
  size_t IdleRoutines() {
    return game::PoolManager::Inst()->classObjectPool().IdleCount<game::HttpRoutine>();
  }

  // Declared before http, which refers to it, so that it is destroyed after it.
  platform::ScriptedTransport net;
  std::unique_ptr<platform::HttpClient> http;
  std::unique_ptr<platform::HostStandIn> host;
  RecordingFeedback feedback;
};

}  // namespace net_test
