// Collecting the device identifiers: the permission wait, the phone ids by SDK level, the
// advertising id and each way the collection can fail.
#include <gtest/gtest.h>

#include "net/DeviceIDHelper.h"
#include "net/DeviceIDHelperObject.h"
#include "net/NetFixture.h"
#include "net/PhoneConfig.h"
#include "platform/engine/GameObject.h"

using namespace game;

namespace net_test {
namespace {

class DeviceIDTest : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    DeviceInfo::Values device;
    device.deviceUniqueIdentifier = "device-uid";
    DeviceInfo::Set(device);
    // The boot flow's identity object.
    auto* obj = platform::GameObject::Create(platform::kIdentityReceiver);
    // The host addresses its answer by object name, so the receiver has to exist under
    // kIdentityReceiver before a collection starts.
    obj->AddComponent<DeviceIDHelperObject>();
    obj->AddComponent<GetOaid>();
  }
  platform::HostSettings Phone(int sdk) {
    platform::HostSettings s;
    s.sdkLevel = sdk;
    s.imei = {"imei-a", "imei-b"};
    s.meid = {"", "meid-b"};
    s.advertisingId = "oaid-123";
    return s;
  }
  void Collect() {
    DeviceIDHelper::inst().getDeviceID(
        [this](const std::optional<std::string>& error, const std::vector<std::string>& ids) {
          // Counted, not just flagged, so a second report for one collection shows up as 2.
          ++calls;
          lastError = error;
          lastIds = ids;
        });
  }
  int calls = 0;
  std::optional<std::string> lastError;
  std::vector<std::string> lastIds;
};

TEST_F(DeviceIDTest, ThePhoneIdsFollowTheSdkLevelAndTheAdvertisingIdArrivesLater) {
  struct Case {
    int sdk;
    const char* imei1;
    const char* imei2;
    const char* call;
  };
  // SDK 25 and 28 read both IMEIs through different host methods; at 29 neither is called and both
  // stay empty, while the MEID is still read.
  for (const Case c : {Case{25, "imei-a", "imei-b", "getDeviceId"},
                       Case{28, "imei-a", "imei-b", "getImei"}, Case{29, "", "", nullptr}}) {
    SCOPED_TRACE(c.sdk);
    calls = 0;
    Host(Phone(c.sdk));
    Collect();
    Frames(5);
    ASSERT_EQ(calls, 1);
    EXPECT_FALSE(lastError);
    EXPECT_EQ(lastIds, std::vector<std::string>{"oaid-123"});
    EXPECT_EQ(PhoneConfig::Oaid(), "oaid-123");
    EXPECT_EQ(PhoneConfig::Meid(), "meid-b");  // slot 1 when slot 0 gives nothing
    EXPECT_EQ(PhoneConfig::Imei1(), c.imei1);
    EXPECT_EQ(PhoneConfig::Imei2(), c.imei2);
    // One call per slot gives 2 for the method of this SDK level and 0 for the other. At 29 c.call
    // is null, and testing it first keeps a std::string from being built from null.
    for (const char* name : {"getDeviceId", "getImei"})
      EXPECT_EQ(host->CountOf(name), c.call && std::string(c.call) == name ? 2u : 0u) << name;
    // The request for the advertising id is the last host call, and it names the object and method
    // that get the answer.
    EXPECT_EQ(host->calls().back().args,
              (std::vector<std::string>{"activity", platform::kIdentityReceiver, "onOAIDRecv"}));
    Frames(400);  // the 5-second wait has nothing left to report
    EXPECT_EQ(calls, 1);
  }
}

TEST_F(DeviceIDTest, FailuresReportTheErrorWithTheDeviceIdentifier) {
  using Script = void (*)(platform::HostStandIn&);
  struct Case {
    const char* name;
    Script script;
    float waitSeconds;  // how long the collection waits before it gives up
    const char* error;
  };
  const Case cases[] = {
      {"permission refused",
       [](platform::HostStandIn& h) { h.settings().phoneStatePermission = false; }, 30,
       "wait permission timeout"},
      {"no advertising id", [](platform::HostStandIn& h) { h.Script("GetDeviceID").NoAnswer(); }, 5,
       "unknow error."},
      {"unsupported device", [](platform::HostStandIn& h) { h.Script("GetDeviceID").Refuse(); }, 0,
       "不支持的设备"},
      {"empty advertising id", [](platform::HostStandIn& h) { h.Script("GetDeviceID").Answer(""); },
       0, "unknow error."},
      {"no telephony service",
       [](platform::HostStandIn& h) { h.Script("getMeid").Fail("no such method"); }, 0,
       "no such method"},
  };
  const float dt = 0.1f;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    calls = 0;
    c.script(Host(Phone(30)));
    Collect();
    if (c.waitSeconds > 0) {
      // Stops half a second short of the limit: (30 - 0.5) / 0.1 is about 295 frames, (5 - 0.5) /
      // 0.1 about 45. The 20 frames below then carry it past the limit.
      Frames(static_cast<int>((c.waitSeconds - 0.5f) / dt), dt);
      EXPECT_EQ(calls, 0);  // still waiting
    }
    // Cases with no wait get only these 2 s, less than the 5 s limit. That tells an empty
    // advertising id from a missing one, as both report the same text.
    Frames(20, dt);
    ASSERT_EQ(calls, 1);
    ASSERT_TRUE(lastError);
    EXPECT_NE(lastError->find(c.error), std::string::npos) << *lastError;
    // A failure still hands over one id, the device identifier set in SetUp.
    EXPECT_EQ(lastIds, std::vector<std::string>{"device-uid"});
  }
}

TEST_F(DeviceIDTest, AnAdvertisingIdAfterTheWaitIsDropped) {
  Host(Phone(30)).Script("GetDeviceID").Delay(80);  // 8 s at 0.1 s a frame
  Collect();
  // Ten seconds cover both events: the wait ends at 5 s with the error, and the answer at 8 s must
  // neither report again nor store its id.
  Frames(100, 0.1f);
  ASSERT_EQ(calls, 1);
  EXPECT_EQ(lastError, "unknow error.");
  EXPECT_EQ(PhoneConfig::Oaid(), "");
}

TEST_F(DeviceIDTest, AnUnaskedAdvertisingIdIsKeptWhenLongerThanOneCharacter) {
  auto* obj = platform::GameObject::Find(platform::kIdentityReceiver);
  // No collection was started, so the message alone has to store the id; a text of length 1 leaves
  // the stored value empty.
  obj->SendMessage("GetIdResult", "x");
  EXPECT_EQ(PhoneConfig::Oaid(), "");
  obj->SendMessage("GetIdResult", "oaid-9");
  EXPECT_EQ(PhoneConfig::Oaid(), "oaid-9");
}

}  // namespace
}  // namespace net_test
