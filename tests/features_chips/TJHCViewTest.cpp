// The TJHC progress view: the player's TJHC money towards the 200-yuan goal.
#include <gtest/gtest.h>

#include "ChipFixture.h"
#include "features/chips/TJHCView.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/Global.h"
#include "ui/UILayer.h"

using namespace game;

namespace chips_test {
namespace {

using TJHCViewTest = ChipTest;

TEST_F(TJHCViewTest, ShowsTheBalanceInYuanAndTheShareOfTheGoal) {
  // The balance is held in hundredths of a yuan and is set before the view opens: 5000 / 100 gives
  // the 50元 in the label, and 50 of the 200-yuan goal fills 0.25 of the bar.
  Global::Inst()->userData.sUserData.TJHC = 5000;
  Open(UIPath::TJHCVIEW);
  auto* view = ui->GetViewObject<TJHCView>(UIPath::TJHCVIEW);
  ASSERT_NE(view, nullptr);
  auto* label = view->gameObject()
                    ->FindChild("parent/progressBG/progressTex")
                    ->GetComponent<platform::Text>();
  auto* bar =
      view->gameObject()->FindChild("parent/progressBG/progress")->GetComponent<platform::Image>();
  EXPECT_EQ(label->text(), "<color=#A24F38>当前进度:</color><color=#FF312B>50元</color>");
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.25f);

  Tap(view->gameObject()->FindChild("parent/Close"));
  // Closing takes time to play out, so the clock runs on before the view is checked as hidden.
  Seconds(1);
  EXPECT_FALSE(ui->IsShow(UIPath::TJHCVIEW));
}

TEST_F(TJHCViewTest, OpeningShowsTheBalanceTheServerHolds) {
  Global::Inst()->userData.sUserData.TJHC = 0;  // money that came with chips, not seen here
  // The route has to stand before Open, since opening the view is what sends this request. The
  // local balance starts at 0, so the 1元 expected below (100 / 100) can come only from this reply.
  net.On(HttpMethod::Post, kBase + "data/GetUserDataWithDraw")
      .Reply(200, R"({"code":"0","msg":"","data":{"UserID":"42","TokenID":"tok0123456789",)"
                  R"("TJHC":100}})");
  Open(UIPath::TJHCVIEW);
  Frames(10);
  auto* view = ui->GetViewObject<TJHCView>(UIPath::TJHCVIEW);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->gameObject()
                ->FindChild("parent/progressBG/progressTex")
                ->GetComponent<platform::Text>()
                ->text(),
            "<color=#A24F38>当前进度:</color><color=#FF312B>1元</color>");
  // The reply must also reach the shared user data, not just the label.
  EXPECT_EQ(Global::Inst()->userData.sUserData.TJHC, 100);
}

}  // namespace
}  // namespace chips_test
