// The account buttons of the farm: portal pages, the referral dialog and its copy button, the
// VIP label.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/services/system_services.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_label.h"
#include "game/account/dialog_ma_gioi_thieu.h"
#include "game/account/get_api.h"
#include "game/account/referral_dialog.h"
#include "game/account/settings.h"
#include "game/account/ui_manger.h"
#include "game/base/until.h"

namespace {

// Puts only the two components under test into a bare world, with no scene and no account client;
// a test that needs an account adds a GetAPI itself.
class AccountUiTest : public ::testing::Test {
  protected:
    AccountUiTest() {
        auto services = std::make_unique<eng::RecordingSystemServices>();
        // Kept before the move, since the ownership passes to setSystem; the tests read the
        // recorded pages and clipboard through it.
        recorder = services.get();
        eng::setSystem(std::move(services));
        ui = world.createObject("UIManger")->addComponent<UIManger>();
        copy = world.createObject("BtnCopy")->addComponent<DialogMaGioiThieu>();
    }
    ~AccountUiTest() override { eng::setSystem(nullptr); }

    eng::World world;
    eng::RecordingSystemServices* recorder = nullptr;
    UIManger* ui = nullptr;
    DialogMaGioiThieu* copy = nullptr;
};

TEST_F(AccountUiTest, WithoutTheAccountClientLinksDoNothingAndCopyIsEmpty) {
    // A value left from before makes the difference visible: an empty clipboard afterwards proves
    // that the copy button overwrote it and did not merely do nothing.
    recorder->clip = "old";
    ui->OpenLinkNapTien();
    ui->OpenLinkGioiThieu();
    copy->OnClickBtnCopy();
    EXPECT_TRUE(recorder->openedUrls.empty());
    EXPECT_EQ(recorder->clip, "");
}

TEST_F(AccountUiTest, PagesOpenWithTheUserIdAndTheCopiedLinkNeverCarriesIt) {
    GetAPI* api = world.createObject("GetAPI")->addComponent<GetAPI>();
    // The id is read at each click and not remembered, so this page gets an empty "UserID=" while
    // those opened after the assignment below carry "a1b2".
    ui->OpenLinkRutTien();  // before a login: an empty id
    api->_userID = "a1b2";
    ui->OpenLinkNapTien();
    ui->OpenLinkLSGioiThieu();
    ui->OpenLinkLSGiaoDich();
    copy->OnClickBtnCopy();
    const std::string web = accountSettings().webPortal() + "/Default.aspx";
    EXPECT_EQ(
        recorder->openedUrls,
        (std::vector<std::string>{web + "?tabid=756&UserID=", web + "?tabid=757&UserID=a1b2",
                                  web + "?tabid=758&userid=a1b2", web + "?tabid=759&userid=a1b2"}));
    EXPECT_EQ(recorder->clip, "");  // no referral code read: nothing to share
}

TEST_F(AccountUiTest, ReferralDialogShowsTheLinkInItsLabel) {
    eng::GameObject* dialog = world.createObject("DialogMaGioiThieu");
    auto* link = world.createObject("Link", dialog)->addComponent<eng::UILabel>();
    // The dialog and the flag both start switched off, so the checks below can pass only if the
    // call switched them on.
    dialog->setActive(false);
    Until::flags(world).showPanel = false;
    // The link is passed in ready-made and must reach the label unchanged, so no account client is
    // needed here.
    ShowDialogMaGioiThieu(*dialog, link, "https://web.test/Default.aspx?tabid=605&ref=x");
    EXPECT_TRUE(dialog->activeSelf());
    EXPECT_TRUE(Until::flags(world).showPanel);
    EXPECT_EQ(link->text, "https://web.test/Default.aspx?tabid=605&ref=x");
    Until::flags(world).showPanel = false;
}

TEST_F(AccountUiTest, VipLabelShowsTheSecondBadge) {
    // The label and the image are wired by hand, as no scene is loaded to do it.
    ui->textVip.set(world.createObject("Vip")->addComponent<eng::UILabel>());
    ui->imageVip.set(world.createObject("Badge")->addComponent<eng::UIImage>());
    ui->spriteVips = {{"emoji/1f949"}, {"emoji/1f451"}};
    ui->EditTextVip("VIP 1");
    EXPECT_EQ(ui->textVip->text, "VIP 1");
    // Entries count from 0, so the second badge is the one at index 1, "emoji/1f451"; the label
    // keeps the text as given.
    EXPECT_EQ(ui->imageVip->sprite.name, "emoji/1f451");
}

}  // namespace
