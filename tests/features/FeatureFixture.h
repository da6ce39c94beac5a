// The withdrawal and task views on the game's own UI with the scripted server behind the
// network layer: a signed-in player, the feature views bound to their paths.
#pragma once

#include <string>
#include <vector>

#include "launch/FeatureViewBindings.h"
#include "platform/http/HttpTypes.h"
#include "session/SessionFixture.h"
#include "support/GameProtocol.h"
#include "ui/UIManager.h"

namespace features_test {

using testing_support::BodyJson;
using testing_support::Envelope;

using platform::HttpMethod;
using session_test::kBase;

class FeatureTest : public session_test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    // After the process reset: the views' declarations and hooks, then the binding scan.
    game::RegisterFeatureViews();
    game::InitCustomAttributes().Init();
    game::Global::Inst()->needCheckID.clear();
  }

  void Route(const std::string& path, const std::string& body) {
    net.On(HttpMethod::Post, kBase + path).Reply(200, body);
  }
};

}  // namespace features_test
