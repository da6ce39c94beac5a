/*
 * Supplies the parts of the shared game state that rely on other modules: the table key is read
 * from the settings at construction, the two cameras are looked up on demand and cached, and the
 * ad SDK is handed the player record's channel.
 */
#include "state/Global.h"

#include "core/ProcessState.h"
#include "platform/ads/AdSdk.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefs.h"
#include "state/ClientSettings.h"

namespace game {

namespace {
// Put back by the process reset (tests).
const ProcessStateEntry kProcessReset([] { Global::HttpDESKEY.clear(); });
}  // namespace

// KEY is copied once, so a setting changed after construction does not reach it.
Global::Global() : KEY(ClientSettings::Get().String("tableKey")) {}

bool Global::IsNotHaveClientData() const {
  // The local account store keeps the ids under these preference keys.
  return platform::PlayerPrefs::GetString("userID").empty() ||
         platform::PlayerPrefs::GetString("tokenID").empty();
}

platform::Camera* Global::Camera() {
  if (!camera) camera = platform::Ref<platform::Camera>(platform::Camera::main());
  return camera.get();
}

platform::Camera* Global::UICamera() {
  if (!ui_camera) {
    // Without a "Canvas" node the cache stays empty and the next call searches again.
    if (auto* canvas = platform::GameObject::Find("Canvas"))
      ui_camera =
          platform::Ref<platform::Camera>(canvas->GetComponentInChildren<platform::Camera>(true));
  }
  return ui_camera.get();
}

void Global::SetAdSdkChannel() const {
  const std::string& serverChannel = userData.sUserData.Channel;
  if (serverChannel.empty() || serverChannel == channel) return;
  if (platform::AdSdk* sdk = platform::AdSdk::Current()) sdk->SetChannel(serverChannel);
}

}  // namespace game
