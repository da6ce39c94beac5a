// The game's web pages from the pages folder: real HTML with their style sheet, read at each
// request (an operator's edit shows at once), and nothing outside the folder.
#include <gtest/gtest.h>

#include <fstream>

#include "server/ServerFixture.h"

namespace server::testing {
namespace {

using PagesTest = ServerTest;

TEST_P(PagesTest, ThePolicyAndTheAgreementAreHtmlPagesWithTheirStyleSheet) {
  const std::pair<const char*, const char*> pages[] = {
      {"/privacyPolicy", "<h1>《来养牛》隐私政策"}, {"/userAgreement", "<h1>《来养牛》用户协议"}};
  for (const auto& [path, heading] : pages) {
    auto page = Get(path);
    ASSERT_TRUE(page) << path;
    EXPECT_EQ(page->status, 200) << path;
    EXPECT_EQ(page->get_header_value("Content-Type"), "text/html; charset=utf-8");
    EXPECT_NE(page->body.find(heading), std::string::npos) << path;
    EXPECT_NE(page->body.find("<link rel=\"stylesheet\" href=\"pages/style.css\">"),
              std::string::npos);
  }
  // What the policy must tell: the device identifiers, the WeChat profile, the ad identifier,
  // what the server keeps and how to have the account deleted.
  const std::string policy = Get("/privacyPolicy")->body;
  for (const char* words :
       {"IMEI", "MEID", "MAC", "OAID", "微信昵称", "广告", "服务器保存", "删除账户"})
    EXPECT_NE(policy.find(words), std::string::npos) << words;
  auto css = Get("/pages/style.css");
  ASSERT_TRUE(css);
  EXPECT_EQ(css->status, 200);
  EXPECT_EQ(css->get_header_value("Content-Type"), "text/css; charset=utf-8");
}

TEST_P(PagesTest, AnOperatorsPageIsServedAsItStandsAndNothingOutsideTheFolder) {
  const auto pages = dir_ / "pages";
  std::filesystem::create_directories(pages / "img");
  std::ofstream(pages / "privacyPolicy.html") << "<h1>第一版</h1>";
  std::ofstream(dir_ / "secret.html") << "secret";
  std::ofstream(pages / "img" / "a.png") << "png";
  std::ofstream(pages / "run.sh") << "#!/bin/sh";
  std::filesystem::create_symlink(dir_ / "secret.html", pages / "link.html");
  UseSettings(R"({"pagesDir": ")" + pages.string() + R"("})");

  EXPECT_EQ(Get("/privacyPolicy")->body, "<h1>第一版</h1>");
  std::ofstream(pages / "privacyPolicy.html") << "<h1>第二版</h1>";  // no restart
  EXPECT_EQ(Get("/privacyPolicy")->body, "<h1>第二版</h1>");
  EXPECT_EQ(Get("/pages/img/a.png")->status, 200);
  EXPECT_EQ(Get("/userAgreement")->status, 404);  // not written yet

  for (const char* path : {"/pages/../secret.html", "/pages/%2e%2e/secret.html",
                           "/pages/img/../../secret.html", "/pages//etc/passwd", "/pages/link.html",
                           "/pages/run.sh", "/pages/.hidden.html", "/pages/img"}) {
    auto reply = Get(path);
    ASSERT_TRUE(reply) << path;
    EXPECT_EQ(reply->status, 404) << path;
    EXPECT_EQ(reply->body.find("secret"), std::string::npos) << path;
  }
}

IDLEFARM_ON_EVERY_STORE(PagesTest);

}  // namespace
}  // namespace server::testing
