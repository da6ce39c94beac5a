// The invite reward view: the number of invited players and the coupons they are worth, its
// close button, and its invite button that opens the share card only once the QR code is there.
#include <gtest/gtest.h>

#include <string>

#include "ShareFixture.h"
#include "features/share/InviteRewardView.h"
#include "net/ClientUserAndToken.h"
#include "platform/render/RawTextures.h"
#include "ui/TipMsg.h"
#include "ui/UILayer.h"

using namespace game;

namespace share_test {
namespace {

class InviteRewardViewTest : public ShareTest {
 protected:
  // The count travels as the only argument of the event sent with the opening, so a test sees the
  // texts the view fills from that event.
  InviteRewardView* Open(int32_t invited) {
    ui->ShowViewWithListener(UIPath::INVITEREWARDVIEW, EventMsgID::EVENT_GAME_INVITEREWARD,
                             {invited});
    Seconds(0.5f);  // past the pop-in
    return ui->GetViewObject<InviteRewardView>(UIPath::INVITEREWARDVIEW);
  }
  platform::GameObject* Node(const char* path) {
    return ui->GetViewObject(UIPath::INVITEREWARDVIEW)->FindChild(path);
  }
};

TEST_F(InviteRewardViewTest, ShowsTheInvitedPlayersAndThreeThousandCouponsEach) {
  struct Case {
    int32_t invited;
    const char* count;
    const char* red;
  };
  // Each invited player is worth 3000 coupons: 4 × 3000 = 12000. Zero must show as "0" rather than
  // an empty text, and 3000000 comes without grouping marks.
  for (const Case& c : {Case{4, "4", "12000"}, Case{0, "0", "0"}, Case{1000, "1000", "3000000"}}) {
    InviteRewardView* view = Open(c.invited);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->texCount->text(), c.count) << c.invited;
    EXPECT_EQ(view->texRed->text(), c.red) << c.invited;
    // Hiding between cases, with time to finish, makes the next count arrive through a new
    // opening.
    ui->HideView(UIPath::INVITEREWARDVIEW);
    Seconds(0.5f);
  }
}

TEST_F(InviteRewardViewTest, CloseButtonHidesTheView) {
  ASSERT_NE(Open(4), nullptr);
  Tap(Node("bg/Close"));
  Seconds(0.5f);
  EXPECT_FALSE(ui->IsShow(UIPath::INVITEREWARDVIEW));
}

TEST_F(InviteRewardViewTest, InviteBeforeTheQrCodeIsReadyTellsToWaitAndMakesItAgain) {
  // Set before the press, because this flag alone decides between the waiting tip and the share
  // card.
  Global::Inst()->isReady = false;
  ASSERT_NE(Open(2), nullptr);
  // Counted after the opening, so that the difference below is the work of the button press alone.
  const size_t before = QrRequests();
  Tap(Node("bg/InviteBtn"));
  Frames(2);
  EXPECT_EQ(TipTexts(), std::vector<std::string>{TipMsg::shareNotReady});
  EXPECT_FALSE(ui->IsShow(UIPath::SHAREIMGPANELVIEW));
  EXPECT_EQ(QrRequests(), before + 1);
}

TEST_F(InviteRewardViewTest, InviteOnceReadyOpensTheCardWithTheStoredPicturesAndNickname) {
  const std::string folder = platform::Application::persistentDataPath();
  // The two pictures differ in size, 12 and 20 pixels, so the widths checked at the end tell
  // whether the head image and the QR code landed in their own frames.
  ASSERT_TRUE(platform::WritePng(folder + "/WxHeadImg.png", *Filled(12, 12, {255, 0, 0, 255})));
  ASSERT_TRUE(platform::WritePng(folder + "/WxShareImg.png", *Filled(20, 20, {0, 0, 0, 255})));
  WXLoginInfoBD::SetNickName("牧场主");
  Global::Inst()->isReady = true;
  ASSERT_NE(Open(2), nullptr);
  const size_t before = QrRequests();
  Tap(Node("bg/InviteBtn"));
  Seconds(0.5f);  // the card takes the invite view's place on the layer after its hide
  ASSERT_TRUE(ui->IsShow(UIPath::SHAREIMGPANELVIEW));
  EXPECT_TRUE(TipTexts().empty());
  // With the code ready, the press uses the stored picture and asks the QR service for nothing.
  EXPECT_EQ(QrRequests(), before);
  auto* card = ui->GetViewObject<ShareImgPanelView>(UIPath::SHAREIMGPANELVIEW);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->texName->text(), "牧场主");
  auto head = platform::render::RawTextures::Get(card->headRawImg->textureHandle());
  auto ewm = platform::render::RawTextures::Get(card->ewmRawImg->textureHandle());
  // Both lookups by texture handle must find a picture before their widths can be read.
  ASSERT_TRUE(head && ewm);
  EXPECT_EQ(head->width(), 12);
  EXPECT_EQ(ewm->width(), 20);
}

}  // namespace
}  // namespace share_test
