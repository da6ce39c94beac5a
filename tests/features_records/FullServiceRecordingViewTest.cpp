// The all-players withdrawal record: rows newest first on five pages, the row and notice
// texts, the page buttons and their lock, and fetching once per view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordFixture.h"
#include "features/records/FullServiceRecordItem.h"
#include "features/records/FullServiceRecordingView.h"
#include "platform/image/Png.h"
#include "support/DrawnPixels.h"

using namespace game;

namespace records_test {
namespace {

// An entry as the server sends it.
std::string Entry(const std::string& name, const std::string& amount, const std::string& optime,
                  const std::string& headurl = "") {
  return R"({"amount":")" + amount + R"(","headurl":")" + headurl + R"(","nickname":")" + name +
         R"(","optime":")" + optime + R"("})";
}

// Twelve withdrawals, the n-th at 1700000000 + 60 n (newest is n = 11), sent oldest first.
std::string TwelveRecords() {
  std::string data = "[";
  for (int n = 0; n < 12; ++n) {
    if (n) data += ",";
    data += Entry("p" + std::to_string(n), n == 11 ? "150" : std::to_string(100 * (n + 1)),
                  std::to_string(1700000000 + 60 * n));
  }
  return Envelope(data + "]");
}

std::string RowText(const std::string& name, const std::string& time, const std::string& yuan) {
  return name + "在" + time + "成功<color=#FF0000>提现" + yuan + "元</color>";
}

class FullServiceRecordingViewTest : public RecordTest {
 protected:
  FullServiceRecordingView* View() {
    return ui->GetViewObject<FullServiceRecordingView>(UIPath::FULLSERVERSRECORDINGVIEW);
  }
  FullServiceRecordItemParent* Page(int page) {
    auto* item = View()->loopList->GetShownItemByItemIndex(page);
    return item ? item->gameObject()->GetComponent<FullServiceRecordItemParent>() : nullptr;
  }
  // The texts of the shown rows of a page ("time|name|ID"); hidden slots are left out.
  std::vector<std::string> Rows(int page) {
    std::vector<std::string> rows;
    FullServiceRecordItemParent* p = Page(page);
    if (!p) return {"no page"};
    for (size_t i = 0; i < p->mItemList.size(); ++i)
      if (p->mItemDataList[i]->activeSelf()) {
        FullServiceRecordItem* row = p->mItemList[i].get();
        rows.push_back(row->timeTex->text() + "|" + row->nameTex->text() + "|" +
                       row->IDTex->text());
      }
    return rows;
  }
  int CurrentPage() { return View()->loopList->CurSnapNearItemIndex(); }
  void Press(const char* button) {
    Tap(View()->gameObject()->FindChild(std::string("parent/") + button));
  }
  std::string Notice() { return View()->moveNoticeText->NoticeText()->text(); }
};

TEST_F(FullServiceRecordingViewTest, ShowsTheRowsNewestFirstFivePerPageAfterTheDelay) {
  Route("data/GetTXData", TwelveRecords());
  Open(UIPath::FULLSERVERSRECORDINGVIEW);
  // The reply is in; the rows wait 0.8 seconds behind the loading sign.
  EXPECT_TRUE(View()->loading->activeSelf());
  EXPECT_EQ(View()->getConfigType, GetConfigType::NONE);
  EXPECT_FALSE(View()->loopList->isInited());
  Seconds(1);
  EXPECT_FALSE(View()->loading->activeSelf());
  EXPECT_EQ(View()->getConfigType, GetConfigType::GET);
  EXPECT_EQ(Sent("data/GetTXData").size(), 1u);

  // The wall clock's zone is UTC+8: 1700000000 is 2023-11-15 06:13:20 there.
  EXPECT_EQ(Rows(0), (std::vector<std::string>{
                         RowText("p11", "2023-11-15 06:24:20", "1.5") + "||0",
                         RowText("p10", "2023-11-15 06:23:20", "11") + "||1",
                         RowText("p9", "2023-11-15 06:22:20", "10") + "||2",
                         RowText("p8", "2023-11-15 06:21:20", "9") + "||3",
                         RowText("p7", "2023-11-15 06:20:20", "8") + "||4",
                     }));
  // The notice runs in the order received, amounts in yuan with the unit.
  std::string notice;
  for (int n = 0; n < 12; ++n)
    notice += "p" + std::to_string(n) + " 成功提现 ：" +
              (n == 11 ? std::string("1.5") : std::to_string(n + 1)) + "元           ";
  EXPECT_EQ(Notice(), notice);

  // Pages 1 and 2 hold the rest (5 and 2 rows), pages 3 and 4 nothing; Next stops at page 4.
  const std::vector<size_t> counts = {5, 5, 2, 0, 0};
  for (int page = 1; page <= 4; ++page) {
    Press("NextBtn");
    Seconds(1);
    EXPECT_EQ(CurrentPage(), page);
    EXPECT_EQ(Rows(page).size(), counts[static_cast<size_t>(page)]) << page;
    if (page == 2) {
      EXPECT_EQ(Rows(2), (std::vector<std::string>{
                             RowText("p1", "2023-11-15 06:14:20", "2") + "||0",
                             RowText("p0", "2023-11-15 06:13:20", "1") + "||1",
                         }));
    }
  }
  Press("NextBtn");
  Seconds(1);
  EXPECT_EQ(CurrentPage(), 4);
  Press("LastBtn");
  Seconds(1);
  EXPECT_EQ(CurrentPage(), 3);
}

TEST_F(FullServiceRecordingViewTest, PageButtonsIgnorePressesForHalfASecond) {
  Route("data/GetTXData", TwelveRecords());
  Open(UIPath::FULLSERVERSRECORDINGVIEW);
  Seconds(1);
  Press("NextBtn");
  Press("NextBtn");  // four frames later: locked
  Seconds(1);
  EXPECT_EQ(CurrentPage(), 1);
  Press("NextBtn");
  Seconds(0.3f);
  Press("LastBtn");  // still locked by the press before
  Seconds(1);
  EXPECT_EQ(CurrentPage(), 2);
  Press("LastBtn");
  Seconds(1);
  EXPECT_EQ(CurrentPage(), 1);
}

TEST_F(FullServiceRecordingViewTest, AReplyWithoutRecordsShowsEmptyPages) {
  Route("data/GetTXData", R"({"code":"0","msg":""})");
  Open(UIPath::FULLSERVERSRECORDINGVIEW);
  Seconds(1);
  EXPECT_EQ(View()->fullServiceRecordDataMgr->totalCount, 0);
  EXPECT_EQ(Rows(0), std::vector<std::string>{});
  EXPECT_EQ(Notice(), "");
  EXPECT_FALSE(View()->loading->activeSelf());
  EXPECT_EQ(View()->getConfigType, GetConfigType::GET);
}

TEST_F(FullServiceRecordingViewTest, RowsAreFetchedOnceAndAgainOnlyAfterAFailure) {
  // A business error: a tip, no rows, and the next opening asks again.
  Route("data/GetTXData", R"({"code":"1","msg":"服务器繁忙"})");
  Open(UIPath::FULLSERVERSRECORDINGVIEW);
  Seconds(1);
  EXPECT_EQ(View()->getConfigType, GetConfigType::NONE);
  EXPECT_TRUE(View()->loading->activeSelf());
  Close(UIPath::FULLSERVERSRECORDINGVIEW);

  net.ClearRoutes();
  Route("data/GetTXData",
        Envelope("[" + Entry("小明", "150", "1700000000") + "," + Entry("小红", "30", "x") + "]"));
  Open(UIPath::FULLSERVERSRECORDINGVIEW);
  Seconds(1);
  EXPECT_EQ(Sent("data/GetTXData").size(), 2u);
  // A time that is no number sorts last and is shown as it came.
  EXPECT_EQ(Rows(0),
            (std::vector<std::string>{RowText("小明", "2023-11-15 06:13:20", "1.5") + "||0",
                                      RowText("小红", "x", "0.3") + "||1"}));
  Close(UIPath::FULLSERVERSRECORDINGVIEW);
  Open(UIPath::FULLSERVERSRECORDINGVIEW);
  Seconds(1);
  EXPECT_EQ(Sent("data/GetTXData").size(), 2u);
  EXPECT_EQ(Rows(0).size(), 2u);

  Press("Close");
  Seconds(1);
  EXPECT_FALSE(ui->IsShow(UIPath::FULLSERVERSRECORDINGVIEW));
}

TEST_F(FullServiceRecordingViewTest, EachRowDrawsItsPlayersHeadImageAndARowWithoutOneNone) {
  testing_support::DrawnPixels screen;
  // Two players' head pictures, one blue and one yellow; a third player has none.
  const std::string blue = "http://img.example/h1.png", yellow = "http://img.example/h2.png";
  for (const auto& [url, colour] : {std::pair{blue, platform::Rgba8{30, 60, 230, 255}},
                                    std::pair{yellow, platform::Rgba8{240, 220, 30, 255}}}) {
    platform::Texture2D picture(4, 4);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) picture.SetPixel(x, y, colour);
    net.On(platform::HttpMethod::Get, url).Reply(200, platform::EncodePng(picture));
  }
  Route("data/GetTXData", Envelope("[" + Entry("a", "100", "1700000200", blue) + "," +
                                   Entry("b", "100", "1700000100") + "," +
                                   Entry("c", "100", "1700000000", yellow) + "]"));
  Open(UIPath::FULLSERVERSRECORDINGVIEW);
  Seconds(1);
  auto head = [&](int slot) { return Page(0)->mItemList[slot]->icon->rectTransform(); };
  EXPECT_GT(screen.Of(head(0)).Share({30, 60, 230}), 0.9);
  EXPECT_GT(screen.Of(head(2)).Share({240, 220, 30}), 0.9);
  EXPECT_FALSE(Page(0)->mItemList[1]->icon->picture());  // no address: no picture
  EXPECT_EQ(net.RequestsTo(blue).size(), 1u);
}

}  // namespace
}  // namespace records_test
