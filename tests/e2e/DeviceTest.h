// The fixture of the tests that play the game through the driver: a server on loopback, a
// folder of phones (each a data folder; a new one is a new install), and the steps every such
// test starts with.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

#include "e2e/DriverProcess.h"
#include "e2e/LoopbackServer.h"
#include "platform/crypto/Random.h"
#include "session/Utils.h"

namespace e2e {

// Game time at which the test servers start (a fixed day, early in its morning).
inline constexpr int64_t kServerStart = 1'798'000'000;

// The breeding list's first row and its close button, quoted for the driver (the path has a
// space).
inline constexpr const char* kBreedingFirstRow =
    "\"Canvas/MIDDLE_UI/GenerateCattleView/parent/Scroll View/Viewport/Content/Item/button\"";
inline constexpr const char* kBreedingClose =
    "\"Canvas/MIDDLE_UI/GenerateCattleView/parent/Scroll View/Close\"";

class DeviceTest : public ::testing::Test {
 protected:
  using json = nlohmann::json;

  void SetUp() override {
    root = std::filesystem::temp_directory_path() /
           ("idlefarm-phones-" + platform::crypto::RandomString(10, "abcdefghijklmnop"));
    std::filesystem::create_directories(root);
  }
  void TearDown() override {
    std::error_code error;
    std::filesystem::remove_all(root, error);
  }

  void StartServer(std::string_view overrides = "{}", int port = 0) {
    server = std::make_unique<LoopbackServer>(kServerStart, overrides, port);
  }
  // A phone: its own data folder, signed in to WeChat as `identity`, against the server (or
  // `url` when given).
  std::unique_ptr<DriverProcess> Device(const std::string& folder, const std::string& identity,
                                        const std::string& url = {}) {
    return std::make_unique<DriverProcess>(
        (root / folder).string(), url.empty() ? server->baseUrl() : url,
        std::vector<std::string>{"--set", "host.wechatIdentity=" + identity});
  }

  // An idle player gets the auto-offer popup after half a minute; a player about to tap the
  // farm puts it away first.
  static void PutAwayTheAutoOffer(DriverProcess& game) {
    game.Ok("close UI/TOP_UI_UP/AutoOpenView");
    game.Ok("wait 1");
  }

  // Taps a farm animal (its screen point from `where`, read again before each try) until
  // `view` opens — a player taps again when a bubble, a car or the animal's own step got in
  // the way; at most three tries.
  static void TapUntilView(DriverProcess& game, const std::function<json()>& where,
                           const std::string& view) {
    for (int attempt = 0; attempt < 3; ++attempt) {
      const json animal = where();
      game.Ok("tap-at " + std::to_string(animal.at("screen")[0].get<float>()) + " " +
              std::to_string(animal.at("screen")[1].get<float>()));
      if (game.Send("until view " + view + " 3").value("ok", false)) return;
      game.Ok("wait 1");  // past the farm's one-second tap lock
    }
    game.Ok("until view " + view + " 1");  // fails with the driver's own message
  }

  // The player's state as the driver reports it.
  static json State(DriverProcess& game) { return game.Ok("state").at("state"); }
  // A land of the driver's farm description, by id.
  static const json& Land(const json& lands, int id) {
    for (const json& land : lands)
      if (land.at("id") == id) return land;
    throw std::runtime_error("no land " + std::to_string(id));
  }
  // The first unlocked land with a factory, or -1.
  static int BreedingLand(const json& lands) {
    for (const json& land : lands)
      if (land.value("unlocked", false) && land.contains("factory")) return land.at("id");
    return -1;
  }

  // Whether a view is open.
  static bool Shows(DriverProcess& game, const std::string& path) {
    // Held here: a range over a member of the temporary answer would outlive the answer.
    const json views = game.Ok("views").at("views");
    for (const auto& [layer, paths] : views.items())
      for (const auto& p : paths)
        if (p == path) return true;
    return false;
  }

  // A new install: accepts the agreement and the permission notice, signs in with WeChat and
  // waits for the farm.
  static void FirstStartToTheFarm(DriverProcess& game) {
    game.Ok("until view UI/TIP_UP_UI/PrivacyAgreementView 30");
    game.Ok("wait 1");
    game.Ok("tap Canvas/TIP_UP_UI/PrivacyAgreementView/bg/HideBtn");
    game.Ok("until view UI/TOP_UI_UP/APView 5");
    game.Ok("wait 1");
    game.Ok("tap Canvas/TOP_UI_UP/APView/bg/rightBtn");
    game.Ok("wait 1");
    ASSERT_TRUE(Shows(game, "UI/BASE_UI/MainView"));
    game.Ok("tap Canvas/BASE_UI/MainView/WeinXInLogin");
    game.Ok("until view UI/TIP_UI/LoadingView 30");
    game.Ok("until view UI/BASE_UI/GameView 60");
  }

  // Replaces the player's farm kept by the server with `farm` (the record as a phone saves
  // it), as an earlier phone would have left it.
  void SaveFarmOnServer(int64_t playerId, const json& farm, int64_t at = kServerStart) {
    server->store().Write([&](server::StoreTx& tx) {
      tx.SaveGameData(playerId, {game::Fram::Utils::EncodeGameData(farm.dump()), at});
    });
  }

  // A player whose guide is over (farm taps, collections and saves need that) on a second,
  // fresh phone that gets the record from the server; `adjust` may change the player's row
  // on the server first. The treasure bowl the HUD opens first is put away. Sets `playerId`.
  std::unique_ptr<DriverProcess> PlayerPastTheGuide(
      const std::string& identity,
      const std::function<void(server::StoreTx&, server::Player&)>& adjust = {}) {
    json first;
    {
      auto game = Device("phone-1", identity);
      FirstStartToTheFarm(*game);
      first = game->Ok("state").at("state");
    }
    playerId = std::stoll(first.at("userID").get<std::string>());
    json farm = first.at("cUserData");
    farm["gMainTaskProgress"] = 1;
    SaveFarmOnServer(playerId, farm);
    if (adjust)
      server->store().Write([&](server::StoreTx& tx) {
        auto player = tx.FindPlayer(playerId);
        if (!player) throw std::runtime_error("the player is not on the server");
        adjust(tx, *player);
        tx.UpdatePlayer(*player);
      });
    auto game = Device("phone-2", identity);
    FirstStartToTheFarm(*game);
    game->Ok("until view UI/MIDDLE_UI/ChipView 10");
    game->Ok("wait 1");
    game->Ok("close UI/MIDDLE_UI/ChipView");
    game->Ok("wait 1");
    return game;
  }

  std::filesystem::path root;
  std::unique_ptr<LoopbackServer> server;
  int64_t playerId = 0;
};

}  // namespace e2e
