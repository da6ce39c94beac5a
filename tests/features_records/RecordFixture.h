// The withdrawal record views on the game's own UI with the scripted server behind the
// network layer: a signed-in player, the record views bound to their paths.
#pragma once

#include <string>

#include "launch/RecordViewBindings.h"
#include "platform/http/HttpTypes.h"
#include "session/SessionFixture.h"
#include "support/GameProtocol.h"
#include "ui/UIManager.h"

namespace records_test {

using testing_support::Envelope;

using platform::HttpMethod;
using session_test::kBase;

class RecordTest : public session_test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    // After the process reset: the views' declarations and hooks, then the binding scan.
    game::RegisterRecordViews();
    game::InitCustomAttributes().Init();
  }

  void Route(const std::string& path, const std::string& body) {
    net.On(HttpMethod::Post, kBase + path).Reply(200, body);
  }
};

}  // namespace records_test
