/*
 * Lays out text in TextField with the game's registered fonts and checks what comes back: sizes,
 * line counts, scroll positions, character boxes and edited text. Where numbers can't show the
 * result, the field is put under a Sprite, rendered into a BitmapData and judged by its pixels.
 * The fixture registers the fonts before each test, because the expected measurements depend on
 * them. Two tests ask Pango directly, to check which font a name resolves to and whether each
 * character has a glyph.
 */
#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "display/Fonts.h"
#include "display/Renderer.h"
#include "display/Sprite.h"
#include "display/TextField.h"
#include "platform/Assets.h"

namespace {

using namespace display;

class TextFieldTest : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so no layout is measured without the
    // fonts.
    void SetUp() override { ASSERT_TRUE(registerFonts(platform::assetPath("fonts"))); }

    // The format is set before any text, so text set later takes this size and colour. The colour
    // is nearly white, which the pixel tests use to tell glyphs from a dark background.
    static std::shared_ptr<TextField> field(double w, double h, double size = 18) {
        auto tf = std::make_shared<TextField>();
        tf->setFieldSize(w, h);
        TextFormat f;
        f.size = size;
        f.color = 0xF4F8FB;
        tf->setDefaultTextFormat(f);
        return tf;
    }
};

TEST_F(TextFieldTest, EveryFaceResolvesToTheShippedFont) {
    // The default font map belongs to Pango and must not be released here; the context, the fonts
    // and the descriptions belong to the caller and are.
    PangoFontMap* map = pango_cairo_font_map_get_default();
    PangoContext* ctx = pango_font_map_create_context(map);
    for (const char* asked : {"Arial Bold 20", "Times New Roman 12", "Sans 10"}) {
        PangoFontDescription* d = pango_font_description_from_string(asked);
        PangoFont* font = pango_font_map_load_font(map, ctx, d);
        ASSERT_TRUE(font) << asked;
        PangoFontDescription* got = pango_font_describe(font);
        EXPECT_STREQ(pango_font_description_get_family(got), GAME_FONT_FAMILY) << asked;
        pango_font_description_free(got);
        g_object_unref(font);
        pango_font_description_free(d);
    }
    g_object_unref(ctx);
}

TEST_F(TextFieldTest, AutoSizeGrowsTheBoxWithTheText) {
    auto tf = field(10, 10);
    tf->setAutoSize(TextFieldAutoSize::Left);
    tf->setText("short");
    const double shortWidth = tf->fieldWidth();
    // The box is the text plus a gutter of 2 on each side, hence 4 in both directions.
    EXPECT_DOUBLE_EQ(shortWidth, tf->textWidth() + 4);
    EXPECT_DOUBLE_EQ(tf->fieldHeight(), tf->textHeight() + 4);
    tf->setText("a good deal longer");
    EXPECT_GT(tf->fieldWidth(), shortWidth * 2);

    // Centred auto-size keeps the middle of the box where it was.
    auto centred = field(200, 10);
    centred->setAutoSize(TextFieldAutoSize::Center);
    centred->setText("mid");
    const auto b = centred->contentBounds();
    ASSERT_TRUE(b);
    // The box began 200 wide, so its middle is at 100. If the text shrinks it to 40, its left edge
    // must move to 80, not stay at 0.
    EXPECT_NEAR(b->x + b->width / 2, 100, 0.01);
    EXPECT_LT(b->width, 100);
}

TEST_F(TextFieldTest, WordWrapBreaksLongLinesAndLineFeedsBreakToo) {
    auto tf = field(120, 300);
    tf->setWordWrap(true);
    tf->setMultiline(true);
    tf->setText("the quick brown robot jumps over the lazy charger");
    EXPECT_GT(tf->numLines(), 2);
    // 116 is the box width of 120 less the two gutters of 2.
    EXPECT_LE(tf->textWidth(), 116);

    auto plain = field(400, 300);
    plain->setText("one line only even though it is long enough to wrap");
    EXPECT_EQ(plain->numLines(), 1);
    // Both spellings of the break tag count, and text() gives each back as a line feed with the
    // tags gone.
    plain->setHtmlText("one<br/>two<br>three");
    EXPECT_EQ(plain->numLines(), 3);
    EXPECT_EQ(plain->text(), "one\ntwo\nthree");
}

TEST_F(TextFieldTest, MarkupSizesAndBoldChangeTheLayout) {
    auto a = field(400, 100);
    a->setHtmlText("MIV");
    auto b = field(400, 100);
    b->setHtmlText("<font size=\"36\">MIV</font>");
    // 36 is twice the default size of 18, so the line should be about twice as tall; 1.7 leaves
    // some slack.
    EXPECT_GT(b->textHeight(), a->textHeight() * 1.7);
    auto c = field(400, 100);
    c->setHtmlText("<b>MIV</b>");
    EXPECT_GT(c->textWidth(), a->textWidth());
    EXPECT_EQ(c->text(), "MIV");
}

// The left and right edge of the drawn ink of a field at the origin.
std::pair<int, int> inkSpan(const std::shared_ptr<TextField>& tf) {
    // At scale 1 and with the field at the origin, pixel columns equal field coordinates, so the
    // tests can compare the result with the box directly.
    auto root = std::make_shared<Sprite>();
    root->addChild(tf);
    Renderer r;
    BitmapData out;
    r.render(*root, out, 1);
    // These starting values lie outside the scan, so a field without ink returns {10000, -1} and
    // fails the callers' checks.
    int l = 10000, rt = -1;
    // The scan is larger than the 300 by 40 fields, so ink spilling out of the box is found too.
    // Pixels at half opacity or less are ignored, which keeps faint smoothed edges from widening
    // the span.
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 480; ++x)
            if ((out.getPixel32(x, y) >> 24) > 128) {
                l = std::min(l, x);
                rt = std::max(rt, x);
            }
    return {l, rt};
}

TEST_F(TextFieldTest, AlignsWithinTheBoxFromTheFormatOrTheMarkup) {
    for (bool wrap : {false, true}) {
        auto left = field(300, 40);
        left->setWordWrap(wrap);
        left->setText("OKAY");
        auto [l0, r0] = inkSpan(left);
        // The gutter of 2 plus the small space before the first letter.
        EXPECT_NEAR(l0, 3, 2) << wrap;

        auto centre = field(300, 40);
        centre->setWordWrap(wrap);
        centre->setHtmlText("<p align=\"center\">OKAY</p>");
        auto [l1, r1] = inkSpan(centre);
        EXPECT_NEAR((l1 + r1) / 2.0, 150, 2) << wrap;

        auto right = field(300, 40);
        right->setWordWrap(wrap);
        // A copy of the field's format with just the alignment changed, so size and colour stay as
        // field() set them and the widths can be compared.
        TextFormat f = right->defaultTextFormat();
        f.align = TextAlign::Right;
        right->setDefaultTextFormat(f);
        right->setText("OKAY");
        auto [l2, r2] = inkSpan(right);
        // The mirror of the left case: 300 - 3 = 297.
        EXPECT_NEAR(r2, 297, 2) << wrap;
        // Alignment may move the word but not stretch it.
        EXPECT_NEAR(r0 - l0, r2 - l2, 1);
    }
}

TEST_F(TextFieldTest, InputCountsCharactersNotBytes) {
    auto tf = field(200, 40);
    tf->setType(TextFieldType::Input);
    tf->setMaxChars(3);
    EXPECT_TRUE(tf->insertText("\xC3\xA9\xC3\xA9"));  // "éé"
    // Inserting part of the text still counts as success. The literal is in two pieces because a
    // hex escape takes in every hex digit after it, so an "a" straight after \xA9 would become
    // part of the escape.
    EXPECT_TRUE(
        tf->insertText("\xC3\xA9"
                       "a"));  // only the "é" fits
    EXPECT_EQ(tf->text(), "\xC3\xA9\xC3\xA9\xC3\xA9");
    EXPECT_EQ(tf->length(), 3);
    // The field is full, so nothing goes in and the result is false.
    EXPECT_FALSE(tf->insertText("b"));
    EXPECT_TRUE(tf->backspace());
    EXPECT_EQ(tf->text(), "\xC3\xA9\xC3\xA9");  // a whole character went, not a byte
    // Two of three places are taken. The line feed is dropped without using the last one, "<"
    // fills it as a plain character, and the rest no longer fits.
    EXPECT_TRUE(tf->insertText("\n<b>\x01"));   // no line breaks or controls in one line
    EXPECT_EQ(tf->text(), "\xC3\xA9\xC3\xA9<");

    auto shown = field(200, 40);
    EXPECT_FALSE(shown->insertText("x"));  // a display field takes no typing
    EXPECT_FALSE(shown->backspace());
}

TEST_F(TextFieldTest, ScrollsLineByLineWithinItsBox) {
    auto tf = field(200, 0, 14);
    tf->setMultiline(true);
    std::string text;
    // The last line gets no line feed, which would otherwise add an empty eleventh line.
    for (int i = 1; i <= 10; ++i) text += "line " + std::to_string(i) + (i < 10 ? "\n" : "");
    tf->setText(text);
    const double lineHeight = tf->textHeight() / 10;
    // The height is derived from the measured line: three lines, 4 for the gutters and 1 to spare.
    tf->setFieldHeight(lineHeight * 3 + 4 + 1);
    EXPECT_EQ(tf->numLines(), 10);
    EXPECT_EQ(tf->bottomScrollV(), 3);
    // Lines count from 1, so with three in view the last full position is 10 - 3 + 1 = 8. Values
    // beyond either end are clamped to 1 or 8.
    EXPECT_EQ(tf->maxScrollV(), 8);
    tf->setScrollV(100);
    EXPECT_EQ(tf->scrollV(), 8);
    tf->setScrollV(-3);
    EXPECT_EQ(tf->scrollV(), 1);

    // A box a little over three lines tall shows three whole lines and nothing of the fourth,
    // at any scale: no tops of letters in the gutter below the last line.
    auto root = std::make_shared<Sprite>();
    root->addChild(tf);
    tf->setFieldHeight(lineHeight * 3.6 + 4);
    EXPECT_EQ(tf->bottomScrollV(), 3);
    for (double scale : {1.0, 2.25}) {
        Renderer r;
        BitmapData out;
        r.render(*root, out, scale);
        // The first pixel row under the third line: the top gutter of 2, three lines and half a
        // unit of tolerance, rounded up. With a line height of 16 at scale 2.25 this is row 114,
        // and the box ends at row 138.
        const int below = static_cast<int>(std::ceil((lineHeight * 3 + 2 + 0.5) * scale));
        const int bottom = static_cast<int>((lineHeight * 3.6 + 4) * scale);
        // ink counts pixels of any opacity in the band between the third line and the bottom of
        // the box, and shown counts those elsewhere.
        int ink = 0, shown = 0;
        for (int y = 0; y < out.height(); ++y)
            for (int x = 0; x < out.width(); ++x)
                if (out.getPixel32(x, y) >> 24) ++(y >= below && y < bottom ? ink : shown);
        EXPECT_EQ(ink, 0) << "at " << scale;
        // Without this, a blank picture would pass the check above.
        EXPECT_GT(shown, 0) << "at " << scale;
    }
}

TEST_F(TextFieldTest, DrawsLegibleTextInsideItsBox) {
    auto root = std::make_shared<Sprite>();
    auto tf = root->addChild(field(200, 40, 22));
    tf->setX(10);
    tf->setY(10);
    tf->setBackground(true);
    tf->setBackgroundColor(0x1B2432);
    tf->setText("HELLO");
    Renderer r;
    BitmapData out;
    r.render(*root, out, 1);
    // Red tells the two colours apart: 0xF4 (244) in the glyphs is over 200, 0x1B (27) in the
    // background is not.
    int light = 0;
    for (int y = 10; y < 50; ++y)
        for (int x = 10; x < 210; ++x)
            if (((out.getPixel32(x, y) >> 16) & 0xFF) > 200) ++light;
    EXPECT_GT(light, 50);                             // glyphs in the text colour
    EXPECT_EQ(out.getPixel32(200, 45), 0xFF1B2432u);  // the background
    EXPECT_EQ(out.getPixel32(5, 5), 0u);              // nothing outside the box
    // Setting the same text again still changes the version.
    const uint64_t version = tf->contentVersion();
    tf->setText("HELLO");
    EXPECT_NE(tf->contentVersion(), version);
}

TEST_F(TextFieldTest, EmojiAndSymbolsFromAPhoneKeyboardDrawFromTheFallbackFonts) {
    // Faces, a robot, a heart with its emoji selector, a skin tone, a flag, symbols, a clef.
    const std::string name =
        "Bo\xF0\x9F\x98\x80\xF0\x9F\xA4\x96\xE2\x9D\xA4\xEF\xB8\x8F"
        "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7"
        "\xE2\x98\x85\xE2\x99\xAA\xE2\x9C\x93\xF0\x9D\x84\x9E";
    PangoContext* ctx = pango_font_map_create_context(pango_cairo_font_map_get_default());
    PangoLayout* layout = pango_layout_new(ctx);
    PangoFontDescription* d = pango_font_description_from_string("DejaVu Sans 18");
    pango_layout_set_font_description(layout, d);
    // Pango takes the length in bytes, not in characters.
    pango_layout_set_text(layout, name.c_str(), static_cast<int>(name.size()));
    // Zero means that each character found a glyph, in the named font or in a fallback.
    EXPECT_EQ(pango_layout_get_unknown_glyphs_count(layout), 0);
    pango_font_description_free(d);
    g_object_unref(layout);
    g_object_unref(ctx);

    // A smiley draws in its own colours, at the size of the text, not as a plain drawing or a
    // box in the text colour.
    auto root = std::make_shared<Sprite>();
    auto tf = root->addChild(field(100, 50, 28));
    tf->setText("\xF0\x9F\x98\x80");
    Renderer r;
    BitmapData out;
    r.render(*root, out, 1);
    int yellow = 0;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; ++x) {
            const uint32_t p = out.getPixel32(x, y);
            // The text colour has a blue of 0xFB (251), so a glyph drawn in it fails the blue test
            // and can't pass for yellow.
            yellow += ((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) > 150 && (p & 0xFF) < 100;
        }
    EXPECT_GT(yellow, 100);
    EXPECT_EQ(out.getPixel32(60, 45), 0u);  // not the font's own big picture
}

// The boxes of a run of characters lie where the run is set: on its own line, between the
// characters around it, centred lines included; a range past the end stops at the end.
TEST_F(TextFieldTest, TheBoxesOfARunOfCharactersLieWhereItIsSet) {
    TextField tf;
    tf.setFieldSize(300, 80);
    tf.setMultiline(true);
    tf.setHtmlText("<p align=\"center\">time: <font size=\"24\">4:30</font>!<br/>x2</p>");
    const std::string shown = tf.text();
    // Positions count in the shown text, without tags: after "time: " the run starts at 6 and ends
    // before 10.
    const auto at = shown.find("4:30");
    ASSERT_NE(at, std::string::npos) << shown;
    const auto line1 = tf.laidOut().lines.at(0).ink;
    const auto boxes = tf.textBoxes(at, at + 4);
    ASSERT_EQ(boxes.size(), 1u);
    // After "time: " and before "!".
    EXPECT_GT(boxes[0].x, line1.x + 20);
    EXPECT_LT(boxes[0].x + boxes[0].width, line1.x + line1.width - 2);
    EXPECT_GT(boxes[0].width, 30);
    EXPECT_GE(boxes[0].y + boxes[0].height, line1.y + line1.height - 1);
    const auto second = tf.textBoxes(shown.find("x2"), std::string::npos);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_GE(second[0].y, boxes[0].y + boxes[0].height - 0.5);
    EXPECT_NEAR(second[0].x + second[0].width / 2, 150, 3);  // centred in the box
    // A range that starts at the end of the text gives no boxes.
    EXPECT_TRUE(tf.textBoxes(shown.size(), shown.size() + 5).empty());
}

}  // namespace
