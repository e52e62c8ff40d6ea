/*
 * Checks display::escapeMarkup against a table of pairs: markup characters and quotes become
 * entities, an existing entity is escaped again, and plain or accented text passes unchanged.
 */
#include <gtest/gtest.h>

#include "display/TextEscape.h"

namespace {

TEST(TextEscape, MarkupCharactersOfAPlayersTextBecomeEntities) {
    const std::pair<const char*, const char*> cases[] = {
        {"Bo", "Bo"},
        {"", ""},
        {"<b>Bo&", "&lt;b&gt;Bo&amp;"},
        {"&lt;", "&amp;lt;"},
        {"Say \"hi\"", "Say &quot;hi&quot;"},
        {"Bo's", "Bo&#39;s"},
        {"<br/>", "&lt;br/&gt;"},
        {"Zoë 16 chars max", "Zoë 16 chars max"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(display::escapeMarkup(in), out) << in;
}

}  // namespace
