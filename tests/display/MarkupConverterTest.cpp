/*
 * Feeds HTML-like markup to convertMarkup and checks its two texts: pango, which must be markup
 * Pango accepts, and plainText, the words left once tags are dropped and entities decoded. One
 * table drives a parameterized test over well-formed, sloppy and broken input. The separate tests
 * cover escaping text before it is joined into markup, paragraph alignment and the UTF-8 helpers.
 */
#include <gtest/gtest.h>
#include <pango/pango.h>

#include "display/MarkupConverter.h"
#include "display/TextEscape.h"

namespace {

using display::convertMarkup;

struct Case {
    const char* input;
    const char* pango;
    const char* plain;
};

class MarkupTable : public ::testing::TestWithParam<Case> {};

TEST_P(MarkupTable, ConvertsToPangoMarkup) {
    const Case& c = GetParam();
    // The 18 is the base for relative sizes: size='+2' gives 20, written as 20 * 1024 = 20480
    // because Pango counts size in 1024ths of a point. The absolute size="20" ends at the same
    // number, and an oversized value ends at 300 * 1024 = 307200.
    const auto r = convertMarkup(c.input, 18);
    EXPECT_EQ(r.pango, c.pango) << "input: " << c.input;
    EXPECT_EQ(r.plainText, c.plain) << "input: " << c.input;
    EXPECT_TRUE(pango_parse_markup(r.pango.c_str(), -1, 0, nullptr, nullptr, nullptr, nullptr));
}

// Crossed tags show how nesting is repaired: in "<b><i>x</b>y</i>" the closing b first closes the
// open i, then i is opened again for y. Unknown tags vanish but their content stays.
INSTANTIATE_TEST_SUITE_P(
    Markup, MarkupTable,
    ::testing::Values(
        Case{"plain words", "plain words", "plain words"},
        Case{"one<br/>two<br>three<BR />four", "one\ntwo\nthree\nfour", "one\ntwo\nthree\nfour"},
        Case{"a\nb\r\nc\rd", "a\nb\nc\nd", "a\nb\nc\nd"},
        Case{"<b>bold</b> <i>it</i> <u>under</u>", "<b>bold</b> <i>it</i> <u>under</u>",
             "bold it under"},
        Case{"<li>one</li><li>two</li>", "\xE2\x80\xA2 one\n\xE2\x80\xA2 two",
             "\xE2\x80\xA2 one\n\xE2\x80\xA2 two"},
        Case{"<font color=\"#ff0000\" size=\"20\" face=\"Arial\">red</font>",
             "<span foreground=\"#FF0000\" size=\"20480\">red</span>", "red"},
        Case{"<font color='#0f0' size='+2'>g</font>",
             "<span foreground=\"#00FF00\" size=\"20480\">g</span>", "g"},
        Case{"<font color=\"red\" size=\"huge\">x</font>", "<span>x</span>", "x"},
        Case{"<font size=\"99999999\">x</font>", "<span size=\"307200\">x</span>", "x"},
        Case{"<p align=\"center\">mid</p><p>next</p>", "mid\nnext", "mid\nnext"},
        Case{"&lt;b&gt; &amp; &#33;&#63;&#40;&#41; &quot;&apos;",
             "&lt;b&gt; &amp; !?() &quot;&#39;", "<b> & !?() \"'"},
        Case{"Fish & Chips", "Fish &amp; Chips", "Fish & Chips"},
        Case{"&bogus; &#; &#xZZ; &#0; &#1114112;",
             "&amp;bogus; &amp;#; &amp;#xZZ; &amp;#0; &amp;#1114112;",
             "&bogus; &#; &#xZZ; &#0; &#1114112;"},
        // Hostile and broken markup still gives valid output.
        Case{"<b>open", "<b>open</b>", "open"}, Case{"close</b></i>", "close", "close"},
        Case{"<b><i>x</b>y</i>", "<b><i>x</i></b><i>y</i>", "xy"},
        Case{"<script>alert(1)</script>", "alert(1)", "alert(1)"},
        Case{"<span foreground='red'>x</span>", "x", "x"},
        Case{"1 < 2 > 0", "1 &lt; 2 &gt; 0", "1 < 2 > 0"}, Case{"a <b", "a &lt;b", "a <b"},
        Case{"<font color=\"#fff>x", "&lt;font color=&quot;#fff&gt;x", "<font color=\"#fff>x"},
        Case{"<!-- note -->shown", "shown", "shown"},
        Case{"bad\xFF"
             "byte",
             "bad\xEF\xBF\xBD"
             "byte",
             "bad\xEF\xBF\xBD"
             "byte"},
        Case{"ctl\x01"
             "char",
             "ctlchar", "ctlchar"}));

TEST(MarkupConverter, PlayerTextEscapedBeforeJoiningShowsLiterally) {
    const std::string name = "<b>Bolt & Co</b>";
    // escapeMarkup turns the name's brackets and ampersand into entities, so only the outer b acts
    // as a tag, and plainText decodes them again.
    const auto r = convertMarkup("Hello <b>" + display::escapeMarkup(name) + "</b>!");
    EXPECT_EQ(r.plainText, "Hello <b>Bolt & Co</b>!");
    EXPECT_EQ(r.pango, "Hello <b>&lt;b&gt;Bolt &amp; Co&lt;/b&gt;</b>!");
}

TEST(MarkupConverter, FirstParagraphAlignmentIsReported) {
    EXPECT_EQ(convertMarkup("<p align=\"right\">a</p><p align=\"left\">b</p>").align,
              display::TextAlign::Right);
    // Without a paragraph align stays empty, so a caller can tell "not given" from Left.
    EXPECT_FALSE(convertMarkup("no paragraphs").align.has_value());
}

TEST(MarkupConverter, CodePointsAreCountedNotBytes) {
    EXPECT_EQ(display::codePointCount("\xC3\xA9t\xC3\xA9"), 3u);               // "été"
    EXPECT_EQ(display::codePointCount("\xF0\x9F\x98\x80"), 1u);                // one emoji
    // Neither byte can begin a valid sequence, so each is replaced on its own: two bytes in, two
    // U+FFFD out.
    EXPECT_EQ(display::sanitizeUtf8("\xC0\xAF"), "\xEF\xBF\xBD\xEF\xBF\xBD");  // overlong "/"
}

}  // namespace
