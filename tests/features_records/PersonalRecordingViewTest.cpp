// The player's own withdrawal record: the rows as the server sends them, fetched at every
// opening.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordFixture.h"
#include "features/records/PersonalRecordingView.h"

using namespace game;

namespace records_test {
namespace {

std::string Entry(const std::string& amount, const std::string& optime) {
  return R"({"amount":")" + amount + R"(","optime":")" + optime + R"("})";
}

class PersonalRecordingViewTest : public RecordTest {
 protected:
  PersonalRecordingView* View() {
    return ui->GetViewObject<PersonalRecordingView>(UIPath::PERSONALRECORDINGVIEW);
  }
  // "optime|amount" of every shown row, in list order.
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    auto* list = View()->loopList.get();
    for (int i = 0; i < list->itemCount(); ++i) {
      auto* item = list->GetShownItemByItemIndex(i);
      auto* row = item ? item->gameObject()->GetComponent<PersonalRecordingItem>() : nullptr;
      rows.push_back(row ? row->optime->text() + "|" + row->amount->text() : "none");
    }
    return rows;
  }
  void Reply(const std::string& body) {
    net.ClearRoutes();
    Route("data/GetSelfTXData", body);
  }
};

TEST_F(PersonalRecordingViewTest, ListsTheWithdrawalsTheServerSendsAtEveryOpening) {
  // Two paid; a third is held for review, and the server lists only what it paid.
  Reply(Envelope("[" + Entry("50", "1700000060") + "," + Entry("30", "1700000000") + "]"));
  Open(UIPath::PERSONALRECORDINGVIEW);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"2023-11-15 06:14:20|50", "2023-11-15 06:13:20|30"}));

  // Approved: the next opening asks again and shows it, in the order received.
  Reply(Envelope("[" + Entry("150", "1700003600") + "," + Entry("50", "1700000060") + "," +
                 Entry("30", "1700000000") + "]"));
  Close(UIPath::PERSONALRECORDINGVIEW);
  Open(UIPath::PERSONALRECORDINGVIEW);
  EXPECT_EQ(Sent("data/GetSelfTXData").size(), 2u);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"2023-11-15 07:13:20|150", "2023-11-15 06:14:20|50",
                                              "2023-11-15 06:13:20|30"}));
  // The close button hides the view.
  Tap(View()->gameObject()->FindChild("parent/Close"));
  Seconds(1);
  EXPECT_FALSE(ui->IsShow(UIPath::PERSONALRECORDINGVIEW));
}

TEST_F(PersonalRecordingViewTest, NoRecordsOrAFailedRequestShowNoRows) {
  Reply(Envelope("[" + Entry("30", "1700000000") + "]"));
  Open(UIPath::PERSONALRECORDINGVIEW);
  EXPECT_EQ(Rows().size(), 1u);
  Close(UIPath::PERSONALRECORDINGVIEW);

  Reply(R"({"code":"0","msg":""})");
  Open(UIPath::PERSONALRECORDINGVIEW);
  EXPECT_EQ(Rows(), std::vector<std::string>{});

  // A business error leaves the list as it was; a time that is no number stays as it came.
  Close(UIPath::PERSONALRECORDINGVIEW);
  Reply(Envelope("[" + Entry("30", "soon") + "]"));
  Open(UIPath::PERSONALRECORDINGVIEW);
  EXPECT_EQ(Rows(), std::vector<std::string>{"soon|30"});
  Close(UIPath::PERSONALRECORDINGVIEW);
  Reply(R"({"code":"1","msg":"服务器繁忙"})");
  Open(UIPath::PERSONALRECORDINGVIEW);
  EXPECT_EQ(Rows(), std::vector<std::string>{"soon|30"});
}

}  // namespace
}  // namespace records_test
