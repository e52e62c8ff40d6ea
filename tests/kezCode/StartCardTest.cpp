/*
 * Shows the start card on a headless stage and checks its texts and frames, its scrolled
 * description, the name field and the BEGIN button. A valid name leads from the field through
 * BEGIN into KezMain::yourKezName, then a navigation event reaches the stage and the card leaves
 * it; an empty name opens a message box instead. A listener on the stage counts those events. Two
 * tests draw the stage and look at single pixels, which needs real fonts registered before the
 * card is built.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "KezMain.h"
#include "MessageBox.h"
#include "StartCard.h"
#include "display/BitmapData.h"
#include "display/Event.h"
#include "display/Fonts.h"
#include "display/Renderer.h"
#include "display/ScrollBar.h"
#include "display/TextField.h"
#include "headless/FakeServices.h"
#include "headless/StageHarness.h"
#include "platform/Assets.h"
#include "support/Shots.h"

namespace {

// Counts navigation events, so a test can tell one move from none or from a double one.
struct Heard {
    int navigations = 0;
    void navigate(display::Event&) { ++navigations; }
};

class StartCardTest : public ::testing::Test {
protected:
    headless::FakeServices fakes;
    headless::StageHarness h;
    std::shared_ptr<Heard> heard = std::make_shared<Heard>();

    // The listener is attached before a card exists, so no event from a card can be missed.
    void SetUp() override {
        KezMain::resetRecordForTests();
        h.stage().addEventListener(KezMain::EVENT_FOR_NAVIGATION, heard, &Heard::navigate);
    }
    // The first argument, the kind, is fixed at 4, which is why the picture clips are expected on
    // frame 5; the second varies by test. Earlier cards stay on the stage unless they are removed.
    std::shared_ptr<StartCard> show(int duru) {
        auto card = h.stage().addChild(std::make_shared<StartCard>(4, duru));
        h.step(10);
        return card;
    }
    std::shared_ptr<display::DisplayObject> at(const std::shared_ptr<StartCard>& card,
                                               const std::string& path) {
        return headless::StageHarness::find(card, path);
    }
    // A wrong path or a child of another type gives a readable marker with the path in it, so the
    // check fails with a clear message instead of crashing on a null pointer.
    std::string text(const std::shared_ptr<StartCard>& card, const std::string& path) {
        auto tf = std::dynamic_pointer_cast<display::TextField>(at(card, path));
        return tf ? tf->text() : "<missing " + path + ">";
    }
    // Looks at direct children of the stage only, so a box nested deeper would not be counted. The
    // comparison adds 1 or 0.
    int messageBoxes() const {
        int n = 0;
        for (int i = 0; i < h.stagePtr()->numChildren(); ++i)
            n += std::dynamic_pointer_cast<MessageBox>(h.stagePtr()->getChildAt(i)) != nullptr;
        return n;
    }
};

TEST_F(StartCardTest, ShowsTheKindAndTheChosenIncubatorsBonus) {
    const char* bonus[][2] = {{"OVERDRIVE!", "All CPUs run 20% faster"},
                              {"CLEANER!", "Programs use 20% less HDD"},
                              {"EFFICIENT!", "MIV Uses 20% less power!"}};
    for (int duru = 1; duru <= 3; ++duru) {
        SCOPED_TRACE(duru);
        auto card = show(duru);
        // duru runs from 1 while the table starts at 0, hence duru - 1; the frame of the bonus box
        // takes duru as it is.
        EXPECT_EQ(text(card, "detailsMC.statBox.bonus.headerTF"), bonus[duru - 1][0]);
        EXPECT_EQ(text(card, "detailsMC.statBox.bonus.bodyTF"), bonus[duru - 1][1]);
        auto bonusBox =
            std::dynamic_pointer_cast<display::MovieClip>(at(card, "detailsMC.statBox.bonus"));
        EXPECT_EQ(bonusBox->currentFrame(), duru);
        EXPECT_FALSE(bonusBox->isPlaying());
        for (const char* pic : {"whichMIVPic", "games"})
            EXPECT_EQ(std::dynamic_pointer_cast<display::MovieClip>(at(card, pic))->currentFrame(),
                      5);
        EXPECT_EQ(text(card, "detailsMC.detailsText.headerTF"), "TYPE: Synthface!");
        // rfind with position 0 can match only at the start, so this tests for a prefix and leaves
        // the rest of the description free.
        EXPECT_EQ(text(card, "detailsMC.detailsText.bodyTF").rfind("This MIV is full of fun", 0),
                  0u);
        EXPECT_EQ(text(card, "bgAssets.titleTF"), "YOUR MIV!");
        EXPECT_EQ(text(card, "bgAssets.beginBtnTF"), "BEGIN!");
        EXPECT_EQ(text(card, "detailsMC.nameItTF"), "NAME YOUR MIV!");
        EXPECT_EQ(text(card, "detailsMC.maxLengthTF"), "MAX LENGTH = 16 CHRS");
        EXPECT_EQ(text(card, "detailsMC.includedGamesTF"), "GAMES INCLUDED WITH THIS MIV");
        EXPECT_EQ(text(card, "detailsMC.warning1TF"),
                  "ONCE YOU CLICK BEGIN, YOUR\nCUSTODIANSHIP WILL COMMENCE.");
        EXPECT_EQ(text(card, "detailsMC.warning2TF"), "THERE WILL BE NO\nRETRIES WITH THIS MIV.");
        EXPECT_EQ(text(card, "games.gameGift1TF"), "MEMORY");
        EXPECT_EQ(text(card, "games.gameGift2TF"), "MATCH 3 +");
        // Compares the pointers: the scroll bar must move this very field, not another one with
        // the same text.
        EXPECT_EQ(card->scrollBar->scrollTarget(), std::dynamic_pointer_cast<display::TextField>(
                                                       at(card, "detailsMC.detailsText.bodyTF")));
        // The card is taken down so that the next round's card stands alone on the stage.
        h.stage().removeChild(card);
    }
    // Three cards were shown, so the sound must have been started once for each.
    EXPECT_EQ(std::count(fakes.sound->effects.begin(), fakes.sound->effects.end(), "63532_success"),
              3);
}

// The description shows whole lines wherever it is scrolled to: below its last whole line the
// field shows only its own background, never the top of the next line.
TEST_F(StartCardTest, TheDescriptionShowsWholeLinesAfterScrolling) {
    display::registerFonts(platform::assetPath("fonts"));
    auto card = show(1);
    auto body =
        std::dynamic_pointer_cast<display::TextField>(at(card, "detailsMC.detailsText.bodyTF"));
    ASSERT_TRUE(body);
    // If the text fitted the field, the loop would run for one position and no scrolling would be
    // tested.
    ASSERT_GT(body->maxScrollV(), 1);
    for (int line = 1; line <= body->maxScrollV(); ++line) {
        SCOPED_TRACE(line);
        body->setScrollV(line);
        const auto box = *body->stageBounds();
        // The second scale is not a whole number, so field edges can fall between pixels, where a
        // line cut off wrongly is more likely to show.
        for (double scale : {1.0, 2.25}) {
            SCOPED_TRACE(scale);
            display::BitmapData out;
            display::Renderer().render(h.stage(), out, scale);
            // The light letters on the dark panel: none in the gutter above the first line.
            int lit = 0;
            // Rounding inwards keeps to pixels that lie wholly in the strip. For a box at y 10
            // with a gutter of 2, scale 2.25 gives 22.5 to 27, so rows 23 to 26 are read.
            const int x0 = static_cast<int>(std::ceil(box.x * scale));
            const int x1 = static_cast<int>(std::floor((box.x + box.width) * scale));
            const int y0 = static_cast<int>(std::ceil(box.y * scale));
            const int y1 =
                static_cast<int>(std::floor((box.y + display::TextField::GUTTER) * scale));
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    if ((out.getPixel32(x, y) & 0xff) > 120) ++lit;
            EXPECT_EQ(lit, 0) << "the line scrolled past shows above the first";
        }
    }
}

TEST_F(StartCardTest, AnEmptyNameIsRefusedEveryTimeAndTheCardStays) {
    auto card = show(2);
    KezMain::yourKezName = "MIVNAME";
    // Two rounds show that closing the box does not let the empty name through on the next press.
    // OKAY is pressed in the first round only, which leaves the second box open for the text check
    // below.
    for (int i = 1; i <= 2; ++i) {
        h.tap(387, 715);  // BEGIN
        EXPECT_EQ(messageBoxes(), 1);
        EXPECT_TRUE(card->parent());
        h.tap(387, 715);  // the box is modal: BEGIN is out of reach until OKAY
        EXPECT_EQ(messageBoxes(), 1);
        if (i == 1) h.tap(387, 565);  // OKAY
    }
    // The box was added last, so it is the topmost child of the stage.
    auto box = std::dynamic_pointer_cast<MessageBox>(
        h.stagePtr()->getChildAt(h.stagePtr()->numChildren() - 1));
    EXPECT_EQ(box->getChildByNameAs<display::TextField>("messageText")->text(),
              "You should name your MIV first...");
    EXPECT_EQ(heard->navigations, 0);
    EXPECT_EQ(KezMain::yourKezName, "MIVNAME");

    // Pictures are taken only when a folder for them is set. The box is removed and a name typed
    // first, so the picture shows the card uncovered; no check follows that this could upset.
    if (testsupport::shotsFolder()) {
        h.stage().removeChild(box);
        card->nameField->insertText("Sparky");
        testsupport::shotOfStage(h.stage(), "StartCard");
    }
}

TEST_F(StartCardTest, BeginTakesTheNameAsTypedAndMovesOnOnce) {
    // Three spaces count as a name and must be stored untrimmed, since only an empty field is
    // refused. The other name fills all 16 places.
    const std::string names[] = {"   ", "ABCDEFGHIJKLMNOP"};
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        auto card = show(1);
        auto field = card->nameField;
        EXPECT_EQ(field->maxChars(), 16);
        EXPECT_EQ(field->type(), display::TextFieldType::Input);
        field->insertText(name);
        if (name.size() == 16) {
            EXPECT_FALSE(field->insertText("Q"));  // a 17th character
        }
        // The counter runs on across both names, so the check compares with its value just before
        // the tap.
        const int before = heard->navigations;
        h.tap(387, 715);
        EXPECT_EQ(heard->navigations, before + 1);
        EXPECT_EQ(KezMain::yourKezName, name);
        EXPECT_EQ(KezMain::nextScreen, KezMain::GAME_SCREEN);
        EXPECT_FALSE(card->parent());
        EXPECT_EQ(messageBoxes(), 0);
    }
}

// The field grows and steps its text down for a long name, and goes back as the name is erased.
TEST_F(StartCardTest, TheNameFieldFollowsTheNameAsItIsTypedAndErased) {
    display::registerFonts(platform::assetPath("fonts"));
    auto card = show(1);
    auto field = card->nameField;
    // The bounds are copied, so they still describe the empty field after it has grown.
    const auto startBox = *field->stageBounds();
    EXPECT_EQ(field->textFormat().size, 18);
    for (int i = 0; i < 16; ++i) field->insertText("W");  // typed one by one
    const auto longBox = *field->stageBounds();
    EXPECT_GT(longBox.width, startBox.width);
    EXPECT_LT(field->textFormat().size, 18);
    // Both gutters are taken off the field's width, and half a unit is left for rounding in the
    // text measure.
    EXPECT_LE(field->textWidth(), field->fieldWidth() - 2 * display::TextField::GUTTER + 0.5);
    // As drawn, every letter keeps clear of the border by the field's gutter: the pixels from
    // the border's inner edge two units inwards stay white, at the design size and on a phone.
    for (double scale : {1.0, 2.25}) {
        SCOPED_TRACE(scale);
        display::BitmapData out;
        display::Renderer().render(h.stage(), out, scale);
        const double g = display::TextField::GUTTER;
        const double x0 = longBox.x + 1, x1 = longBox.x + longBox.width - 1;  // inside the border
        // One unit for the border and one more pixel are skipped at top and bottom, so a blended
        // border pixel is not taken for ink.
        const int top = static_cast<int>(std::ceil((longBox.y + 1) * scale)) + 1;
        const int bottom =
            static_cast<int>(std::floor((longBox.y + longBox.height - 1) * scale)) - 1;
        int inked = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = static_cast<int>(std::ceil(x0 * scale)); x < (x0 + g) * scale; ++x)
                if ((out.getPixel32(x, y) & 0xff) < 200) ++inked;
            // Starts two pixels inside the border and walks left. With x1 at 100 and a gutter of
            // 2, scale 1 reads column 98 alone, and scale 2.25 reads 223 down to 221. Dark letters
            // on white make a low value mean ink, the reverse of the description test.
            for (int x = static_cast<int>(std::floor(x1 * scale)) - 2; x >= (x1 - g) * scale; --x)
                if ((out.getPixel32(x, y) & 0xff) < 200) ++inked;
        }
        EXPECT_EQ(inked, 0) << "a letter comes up to the border";
    }
    // Fourteen of the sixteen letters go, and the two left must fit at the starting size again; a
    // field that only ever shrank its text would stay small.
    for (int i = 0; i < 14; ++i) field->backspace();
    EXPECT_EQ(field->text(), "WW");
    EXPECT_EQ(field->textFormat().size, 18);
    const auto shortBox = *field->stageBounds();
    EXPECT_NEAR(shortBox.width, startBox.width, 0.5);
    // Equal centres show that the field widens to both sides, not just to the right.
    EXPECT_NEAR(shortBox.x + shortBox.width / 2, longBox.x + longBox.width / 2, 0.5);
}

}  // namespace
