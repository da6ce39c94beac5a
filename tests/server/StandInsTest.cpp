// The WeChat open-platform and QR-code stand-ins on the server's listener.
#include <png.h>

#include "ServerFixture.h"
#include "data/records/LoginRecords.h"
#include "server/Png.h"

namespace server::testing {
namespace {

using StandInsTest = ServerTest;

// A picture reduced to gray so that tests can look at single pixels. Rows follow each other
// without padding, so pixel (x, y) is gray[y * width + x].
struct DecodedPng {
  int width = 0, height = 0;
  std::vector<uint8_t> gray;  // one byte per pixel
};

std::optional<DecodedPng> DecodePng(const std::string& bytes) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return std::nullopt;
  // Asking for 8-bit gray makes libpng convert whatever the file holds. PNG_IMAGE_SIZE depends on
  // the format, so it is set before the buffer is sized.
  image.format = PNG_FORMAT_GRAY;
  DecodedPng out;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.gray.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.gray.data(), 0, nullptr)) return std::nullopt;
  return out;
}

std::string AccessTokenPath(std::string_view appId, std::string_view secret,
                            std::string_view code) {
  return "/sns/oauth2/access_token?appid=" + std::string(appId) + "&secret=" + std::string(secret) +
         "&code=" + std::string(code) + "&grant_type=authorization_code";
}

nlohmann::json JsonOf(const httplib::Result& result) {
  return nlohmann::json::parse(result->body);
}

TEST_P(StandInsTest, AccessTokenChecksTheAppAndTheCode) {
  auto code = [&] { return Get("/dev/wx/authorize?identity=alice")->body; };
  std::string first = code();
  // A wrong app id or secret does not use up the code: the same one still works right after these
  // two refusals.
  EXPECT_EQ(JsonOf(Get(AccessTokenPath("wx-other", kAppSecret, first)))["errcode"], 40013);
  EXPECT_EQ(JsonOf(Get(AccessTokenPath(kAppId, "guessed", first)))["errcode"], 40125);
  auto token =
      game::ParseRecord<game::WXLoginInfo>(Get(AccessTokenPath(kAppId, kAppSecret, first))->body);
  EXPECT_EQ(token.errcode, 0);
  EXPECT_FALSE(token.access_token.empty());
  EXPECT_EQ(JsonOf(Get(AccessTokenPath(kAppId, kAppSecret, first)))["errcode"], 40029);  // used
  std::string late = code();
  // Moving the clock by exactly the lifetime is enough: a code is refused at that moment, not a
  // second later. The access token obtained earlier still works below.
  clock_.Advance(config_.wechat.codeTtlSeconds);
  EXPECT_EQ(JsonOf(Get(AccessTokenPath(kAppId, kAppSecret, late)))["errcode"], 40029);

  auto info = Get("/sns/userinfo?access_token=" + token.access_token + "&openid=" + token.openid);
  auto profile = game::ParseRecord<game::UserInfo>(info->body);
  EXPECT_EQ(profile.nickname, "alice");
  EXPECT_EQ(profile.openid, token.openid);
  EXPECT_EQ(profile.unionid, token.unionid);
  EXPECT_EQ(
      JsonOf(Get("/sns/userinfo?access_token=" + token.access_token + "&openid=oOther"))["errcode"],
      40003);

  // The picture's address is absolute, while Get wants only the path, from "/wx/" on.
  auto head = Get(profile.headimgurl.substr(profile.headimgurl.find("/wx/")));
  ASSERT_EQ(head->status, 200);
  EXPECT_EQ(head->get_header_value("Content-Type"), "image/png");
  auto picture = DecodePng(head->body);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, 132);
}

TEST_P(StandInsTest, ATestIdentityKeepsItsOpenId) {
  auto openidOf = [&](std::string_view identity) {
    std::string code = Get("/dev/wx/authorize?identity=" + std::string(identity))->body;
    return game::ParseRecord<game::WXLoginInfo>(
               Get(AccessTokenPath(kAppId, kAppSecret, code))->body)
        .openid;
  };
  // Each call goes through a new code, so equal ids come from the identity and not from the code.
  EXPECT_EQ(openidOf("alice"), openidOf("alice"));
  EXPECT_NE(openidOf("alice"), openidOf("bob"));
  EXPECT_EQ(Get("/dev/wx/authorize?identity=")->status, 400);
  EXPECT_EQ(Get("/dev/wx/authorize")->status, 400);
}

TEST_P(StandInsTest, QrPageLeadsToTheCodeOfTheText) {
  // Sent as the game sends it, not escaped: a "=" or "&" in it stays part of the text.
  std::string text = config_.publicBaseUrl + "invite/100001&channel=7";
  auto page = Get("/api/qrcode/code?text=" + text);
  ASSERT_EQ(page->status, 200);
  // The game takes the text from 12 characters after the first "<img src=" to the next quote.
  size_t marker = page->body.find("<img src=");
  ASSERT_NE(marker, std::string::npos);
  // The marker is 9 characters long, and the quote and two slashes make 3 more, hence the 12. The
  // address then starts at the host, without a scheme.
  EXPECT_EQ(page->body.substr(marker + 9, 3), "\"//");
  std::string address =
      page->body.substr(marker + 12, page->body.find('"', marker + 12) - marker - 12);
  std::string host = "127.0.0.1:" + std::to_string(port_);
  ASSERT_EQ(address.substr(0, host.size()), host);

  auto picture = Get(address.substr(host.size()));
  ASSERT_EQ(picture->status, 200);
  auto png = DecodePng(picture->body);
  ASSERT_TRUE(png);
  int modules = 0;
  std::vector<bool> expected = QrModules(text, modules);
  // The 8 is a quiet border of four modules on each side. With 29 modules, a width of 296 gives
  // 296 / 37 = 8; a width of 300 would also give 8 but fail the next check, as 37 * 8 is 296.
  int scale = png->width / (modules + 8);
  ASSERT_EQ(png->width, (modules + 8) * scale);
  for (int y = 0; y < modules; ++y)
    for (int x = 0; x < modules; ++x) {
      // Samples the middle of each module: at scale 8, module 0 is read at pixel 4 * 8 + 4 = 36. A
      // value below 128 is dark and must match a true in expected.
      uint8_t pixel = png->gray[static_cast<size_t>((y + 4) * scale + scale / 2) * png->width +
                                (x + 4) * scale + scale / 2];
      ASSERT_EQ(pixel < 128, expected[static_cast<size_t>(y) * modules + x]) << x << "," << y;
    }
  EXPECT_EQ(Get("/api/qrcode/png?text=")->status, 400);
}

TEST_P(StandInsTest, StandInsCanBeSwitchedOff) {
  UseSettings(R"({"standIns": {"wechat": false, "qrcode": false}})");
  // A 404, not the 400 of a missing parameter, shows that the route itself is off.
  EXPECT_EQ(Get("/dev/wx/authorize?identity=alice")->status, 404);
  EXPECT_EQ(Get("/api/qrcode/code?text=x")->status, 404);
}

IDLEFARM_ON_EVERY_STORE(StandInsTest);

}  // namespace
}  // namespace server::testing
