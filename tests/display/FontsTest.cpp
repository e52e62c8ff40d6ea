// The shipped font sets the text; what it lacks (a name typed with emoji on a phone) falls back
// to the emoji and symbol fonts tools/install-deps installs, instead of drawing boxes.
#include <gtest/gtest.h>

#include "display/BitmapData.h"
#include "display/Fonts.h"
#include "display/Renderer.h"
#include "display/TextField.h"
#include "platform/Assets.h"

namespace {

using display::TextField;

TEST(FontsTest, EmojiAndSymbolsInANameDrawWithTheFallbackFonts) {
    ASSERT_TRUE(display::registerFonts(platform::assetPath("fonts")));
    EXPECT_EQ(display::fallbackFontCount(), 2) << "tools/install-deps installs both fonts";
    TextField plain;
    plain.setText("Bolt");
    TextField name;
    name.setFieldSize(300, 40);
    name.setText("Bolt \xF0\x9F\x98\x80\xF0\x9F\xA4\x96 \xE2\x98\x85\xE2\x99\xA5");  // grin, robot,
                                                                                     // star, heart
    EXPECT_EQ(name.unknownGlyphs(), 0);
    EXPECT_EQ(plain.unknownGlyphs(), 0);
    // The emoji take room of their own after the letters.
    TextField bolt;
    bolt.setText("Bolt ");
    EXPECT_GT(name.textWidth(), bolt.textWidth() + 40);

    // The emoji is drawn: pixels right of the Latin letters.
    display::BitmapData out(300, 40);
    display::Renderer().drawObject(name, out);
    int inked = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = static_cast<int>(bolt.textWidth()) + 4; x < 300; ++x)
            if ((out.getPixel32(x, y) >> 24) > 128) ++inked;
    EXPECT_GT(inked, 100);
}

TEST(FontsTest, ACharacterNoFontHasIsCountedAsUnknown) {
    ASSERT_TRUE(display::registerFonts(platform::assetPath("fonts")));
    TextField tf;
    tf.setText("\xF3\xB0\x80\x81");  // a private-use character of plane 15
    EXPECT_EQ(tf.unknownGlyphs(), 1);
}

}  // namespace
