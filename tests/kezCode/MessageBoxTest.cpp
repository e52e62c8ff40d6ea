/*
 * Puts message boxes on a headless stage and checks what a player would meet: the texts, the fade
 * on top, taps held back from what lies below, and closing by OKAY. Taps go in at stage
 * coordinates, so they reach whatever is topmost there. The last test renders the stage and reads
 * pixels, because the text alone cannot show that a colour was applied.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "MessageBox.h"
#include "display/BitmapData.h"
#include "display/Fonts.h"
#include "display/MouseEvent.h"
#include "display/Renderer.h"
#include "display/TextField.h"
#include "platform/Assets.h"
#include "reuse/StdFaderIn.h"
#include "reuse/StdInvisBtn.h"
#include "headless/StageHarness.h"

namespace {

struct Counter {
    int n = 0;
    void hear(display::Event&) { ++n; }
};

class MessageBoxTest : public ::testing::Test {
protected:
    headless::StageHarness h;

    std::shared_ptr<display::TextField> field(const std::shared_ptr<MessageBox>& box,
                                              const char* name) {
        return box->getChildByNameAs<display::TextField>(name);
    }
};

TEST_F(MessageBoxTest, ShowsItsTextAndOkayUnderAFadeThatGoes) {
    auto box = h.stage().addChild(std::make_shared<MessageBox>());
    ASSERT_TRUE(field(box, "messageText") && field(box, "okayBtnTF"));
    EXPECT_EQ(field(box, "messageText")->text(), "Default Message Text");
    EXPECT_EQ(field(box, "okayBtnTF")->text(), "OKAY!");
    EXPECT_FALSE(box->isPlaying());
    // The last child is drawn topmost, so finding the fade there proves it covers the texts too.
    auto fade = std::dynamic_pointer_cast<StdFaderIn>(box->getChildAt(box->numChildren() - 1));
    ASSERT_TRUE(fade);  // over everything the box holds
    h.step(8);
    EXPECT_FALSE(fade->parent());

    auto said = h.stage().addChild(std::make_shared<MessageBox>("Not enough dataBits."));
    EXPECT_EQ(field(said, "messageText")->text(), "Not enough dataBits.");
}

TEST_F(MessageBoxTest, SwallowsEveryTapOutsideOkayAndOkayClosesIt) {
    auto below = h.stage().addChild(std::make_shared<StdInvisBtn>(0, 0, 480, 800));
    auto c = std::make_shared<Counter>();
    below->addEventListener(display::MouseEvent::CLICK, c, &Counter::hear);
    auto first = h.stage().addChild(std::make_shared<MessageBox>("first"));
    auto second = h.stage().addChild(std::make_shared<MessageBox>("second"));
    h.step(10);
    // The points at x 329 and 446 and at y 616 probe just outside OKAY, while 387,565 and 331,516
    // further down hit it. The first entry names the pair type, which lets the others be bare
    // braces.
    for (auto [x, y] : {std::pair{5.0, 5.0},
                        {240.0, 300.0},
                        {329.0, 600.0},
                        {446.0, 560.0},
                        {400.0, 616.0},
                        {475.0, 795.0}})
        h.tap(x, y);
    EXPECT_EQ(c->n, 0);
    EXPECT_TRUE(first->parent() && second->parent());

    h.tap(387, 565);  // OKAY of the box on top
    EXPECT_FALSE(second->parent());
    EXPECT_EQ(second->numChildren(), 0);
    EXPECT_TRUE(first->parent());
    // The lower box still stands, so it has to swallow this tap by itself; only with both gone
    // does the same point reach the button below.
    h.tap(240, 300);
    EXPECT_EQ(c->n, 0);
    h.tap(331, 516);
    EXPECT_FALSE(first->parent());
    h.tap(240, 300);
    EXPECT_EQ(c->n, 1);

    // A second close of a box already gone changes nothing.
    display::MouseEvent again(display::MouseEvent::CLICK);
    // The test's own shared pointer keeps the removed box alive for this call.
    first->removeThis(again);
    EXPECT_FALSE(first->parent());
}

TEST_F(MessageBoxTest, MarkupIsShownFormatted) {
    display::registerFonts(platform::assetPath("fonts"));
    auto box = h.stage().addChild(std::make_shared<MessageBox>(
        "<font color=\"#FF5A5F\"><b>WARNING</b></font><br/>second line &amp; more"));
    h.step(9);  // the fade has gone
    auto tf = field(box, "messageText");
    EXPECT_EQ(tf->numLines(), 2);
    EXPECT_EQ(tf->text().find('<'), std::string::npos);
    EXPECT_NE(tf->text().find("second line & more"), std::string::npos);

    display::BitmapData out;
    display::Renderer().render(h.stage(), out);
    int red = 0;
    for (int y = 240; y < 300; ++y)
        for (int x = 40; x < 440; ++x) {
            // Pixels are unpacked as alpha, red, green, blue from the high byte down. The word's
            // colour FF5A5F is 255, 90, 95 and passes, while white fails on green and blue.
            const uint32_t p = out.getPixel32(x, y);
            const int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            red += r > 200 && g < 130 && b < 130;
        }
    EXPECT_GT(red, 20);  // the coloured word is drawn in its colour
}

}  // namespace
