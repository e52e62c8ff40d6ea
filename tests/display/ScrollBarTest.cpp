#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "display/Fonts.h"
#include "display/ScrollBar.h"
#include "display/TextField.h"
#include "platform/Assets.h"
#include "headless/StageHarness.h"

namespace {

using namespace display;

// Ten lines in a box that shows three, and a bar 20 wide and 100 high with 20-pixel arrows
// beside it at (200, 0).
class ScrollBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(registerFonts(platform::assetPath("fonts")));
        field = h.stage().addChild(std::make_shared<TextField>());
        TextFormat f;
        f.size = 14;
        field->setDefaultTextFormat(f);
        field->setMultiline(true);
        std::string text;
        for (int i = 1; i <= 10; ++i) text += "line " + std::to_string(i) + (i < 10 ? "\n" : "");
        field->setText(text);
        field->setFieldSize(180, field->textHeight() / 10 * 3 + 5);
        bar = h.stage().addChild(std::make_shared<ScrollBar>());
        bar->setX(200);
        bar->setSize(20, 100);
        bar->setArrowHeight(20);
        bar->setScrollTarget(field);
    }
    headless::StageHarness h;
    std::shared_ptr<TextField> field;
    std::shared_ptr<ScrollBar> bar;
};

TEST_F(ScrollBarTest, ThumbFollowsTheFieldFromTopToBottom) {
    ASSERT_EQ(field->maxScrollV(), 8);
    ASSERT_TRUE(bar->thumbVisible());
    Rectangle t = bar->thumbRect();
    EXPECT_DOUBLE_EQ(t.y, 20);
    EXPECT_NEAR(t.height, 20, 0.01);  // 3 of 10 lines would be 18: no shorter than it is wide
    bar->setSize(20, 240);
    EXPECT_NEAR(bar->thumbRect().height, 200 * 3 / 10.0, 0.01);
    bar->setSize(20, 100);
    field->setScrollV(8);
    h.step();
    t = bar->thumbRect();
    EXPECT_NEAR(t.y + t.height, 80, 0.01);

    field->setText("one line");
    h.step();
    EXPECT_FALSE(bar->thumbVisible());
}

TEST_F(ScrollBarTest, ArrowsStepAndTheTrackPages) {
    h.tap(210, 90);  // down arrow
    EXPECT_EQ(field->scrollV(), 2);
    h.tap(210, 5);  // up arrow
    EXPECT_EQ(field->scrollV(), 1);
    h.tap(210, 5);
    EXPECT_EQ(field->scrollV(), 1);  // no further than the top
    h.tap(210, 70);                  // the track below the thumb: a page down
    EXPECT_EQ(field->scrollV(), 3);
}

TEST_F(ScrollBarTest, DraggingTheThumbScrolls) {
    const Rectangle t = bar->thumbRect();
    const double grabY = t.y + t.height / 2;
    h.drag(210, grabY, 210, grabY + 100, 4);  // past the bottom
    EXPECT_EQ(field->scrollV(), 8);
    h.drag(210, bar->thumbRect().y + 2, 210, 0, 4);
    EXPECT_EQ(field->scrollV(), 1);
}

}  // namespace
