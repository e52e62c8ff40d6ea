/*
 * Feeds symbol definitions as JSON text straight to parseSymbol() and checks what comes back. The
 * first test reads one definition that uses all five kinds of child and follows the defaults and
 * inherited values into the result. The second goes through a table of broken definitions, where
 * the parser has to throw a SymbolError that gives the file and the path of the field at fault.
 * The path passed in is the one the errors report.
 */
#include <gtest/gtest.h>

#include "display/SymbolParser.h"

namespace {

using display::parseSymbol;
using display::SymbolChildDef;
using display::SymbolError;

TEST(SymbolFormat, ReadsFramesLabelsChildrenAndInheritsKeyframeFields) {
    const auto d = parseSymbol("Fade", "symbols/Fade.json", R"({
        "frames": 8,
        "labels": {"end": 8, "start": 1},
        "children": [
            {"name": "fill", "art": "fades.svg", "element": "white", "alpha": 0.5,
             "keys": [{"frame": 4, "x": 10}, {"frame": 8, "alpha": 0, "tween": false}]},
            {"name": "label", "frames": [2, 5], "text": {"width": 200, "height": 30, "size": 22,
             "bold": true, "color": "#FFD23F", "align": "center", "value": "Hi"}},
            {"name": "btn", "symbol": "StdInvisBtn", "x": 3, "y": 4, "mask": {"rect": [0, 0, 5, 6]}},
            {"hit": [480, 800], "mouseEnabled": false},
            {"name": "holderMC", "holder": true}
        ]})");
    EXPECT_EQ(d.frames, 8);
    ASSERT_EQ(d.labels.size(), 2u);
    EXPECT_EQ(d.labels[0].name, "start");  // in frame order
    EXPECT_EQ(d.labels[1].frame, 8);
    ASSERT_EQ(d.children.size(), 5u);

    const auto& fill = d.children[0];
    EXPECT_EQ(fill.kind, SymbolChildDef::Kind::Art);
    EXPECT_EQ(fill.element, "white");
    // A child without a "frames" range is there for the whole timeline, here 1 to 8.
    EXPECT_EQ(fill.firstFrame, 1);
    EXPECT_EQ(fill.lastFrame, 8);
    // Two keys give three keyframes, because the child's own fields make the first one, at its
    // first frame. Each later key starts as a copy of the one before and changes just the fields
    // it lists.
    ASSERT_EQ(fill.keyframes.size(), 3u);
    EXPECT_DOUBLE_EQ(fill.keyframes[0].alpha, 0.5);
    EXPECT_DOUBLE_EQ(fill.keyframes[1].x, 10);
    EXPECT_DOUBLE_EQ(fill.keyframes[1].alpha, 0.5);  // kept from the key before
    EXPECT_DOUBLE_EQ(fill.keyframes[2].x, 10);
    EXPECT_DOUBLE_EQ(fill.keyframes[2].alpha, 0);
    EXPECT_FALSE(fill.keyframes[2].tween);

    const auto& label = d.children[1];
    EXPECT_EQ(label.kind, SymbolChildDef::Kind::Text);
    EXPECT_EQ(label.firstFrame, 2);
    EXPECT_EQ(label.lastFrame, 5);
    // With no keys at all there is still one keyframe, and it stands at the child's first frame
    // and not at frame 1.
    EXPECT_EQ(label.keyframes[0].frame, 2);
    EXPECT_EQ(label.text.color, 0xFFD23Fu);
    EXPECT_TRUE(label.text.bold);
    EXPECT_EQ(label.text.align, "center");
    EXPECT_EQ(label.text.value, "Hi");

    EXPECT_EQ(d.children[2].symbol, "StdInvisBtn");
    ASSERT_TRUE(d.children[2].mask.has_value());
    // The rectangle is x, y, width and height, so the height is the fourth number.
    EXPECT_DOUBLE_EQ(d.children[2].mask->height, 6);
    EXPECT_EQ(d.children[3].kind, SymbolChildDef::Kind::Hit);
    EXPECT_FALSE(d.children[3].mouseEnabled);
    EXPECT_EQ(d.children[4].kind, SymbolChildDef::Kind::Holder);
}

TEST(SymbolFormat, EveryFaultNamesTheFileAndTheField) {
    // Pairs a broken text with the field path the error must carry. Indices in a path start at 0:
    // keys at frames 3 and 2 are out of order, and the second is blamed as
    // children[0].keys[1].frame. A missing field is named where it belongs, as in
    // children[0].text.width, and an unknown name such as "colour" is refused, not ignored. A
    // child with no kind, or with two, is blamed as a whole.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"frames": 3)", ""},
        {R"([1, 2])", ""},
        {R"({"frame": 3})", "frame"},
        {R"({"frames": 0})", "frames"},
        {R"({"frames": 2.5})", "frames"},
        {R"({"frames": 4, "labels": {"end": 5}})", "labels.end"},
        {R"({"frames": 4, "labels": {"a": 2, "b": 2}})", "labels.b"},
        {R"({"children": {}})", "children"},
        {R"({"children": [3]})", "children[0]"},
        {R"({"children": [{"name": "a"}]})", "children[0]"},
        {R"({"children": [{"art": "a.svg", "symbol": "B"}]})", "children[0]"},
        {R"({"children": [{"symbol": "no such"}]})", "children[0].symbol"},
        {R"({"children": [{"symbol": "B", "colour": 1}]})", "children[0].colour"},
        {R"({"children": [{"symbol": "B", "element": "x"}]})", "children[0].element"},
        {R"({"children": [{"symbol": "B", "alpha": "half"}]})", "children[0].alpha"},
        {R"({"children": [{"symbol": "B", "alpha": 2}]})", "children[0].alpha"},
        {R"({"frames": 5, "children": [{"symbol": "B", "frames": [4, 2]}]})", "children[0].frames"},
        {R"({"frames": 5, "children": [{"symbol": "B", "frames": [1, 6]}]})", "children[0].frames"},
        {R"({"frames": 5, "children": [{"symbol": "B", "keys": [{"x": 1}]}]})",
         "children[0].keys[0].frame"},
        {R"({"frames": 5, "children": [{"symbol": "B", "frames": [2, 3], "keys": [{"frame": 4}]}]})",
         "children[0].keys[0].frame"},
        {R"({"frames": 5, "children": [{"symbol": "B", "keys": [{"frame": 3}, {"frame": 2}]}]})",
         "children[0].keys[1].frame"},
        {R"({"frames": 5, "children": [{"symbol": "B", "keys": [{"frame": 2, "visible": 1}]}]})",
         "children[0].keys[0].visible"},
        {R"({"children": [{"text": {"height": 10}}]})", "children[0].text.width"},
        {R"({"children": [{"text": {"width": 10, "height": 10, "color": "red"}}]})",
         "children[0].text.color"},
        {R"({"children": [{"text": {"width": 10, "height": 10, "align": "middle"}}]})",
         "children[0].text.align"},
        {R"({"children": [{"hit": [10]}]})", "children[0].hit"},
        {R"({"children": [{"hit": [10, 0]}]})", "children[0].hit"},
        {R"({"children": [{"hit": [10, 10], "mask": {"rect": [0, 0, 1]}}]})",
         "children[0].mask.rect"},
        {R"({"children": [{"hit": [10, 10], "mask": {}}]})", "children[0].mask"},
    };
    for (const auto& [text, field] : cases) {
        try {
            parseSymbol("Bad", "symbols/Bad.json", text);
            // Reached when the parser accepts the text. ADD_FAILURE records the fault without
            // leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted: " << text;
        } catch (const SymbolError& e) {
            EXPECT_EQ(e.file(), "symbols/Bad.json") << text;
            EXPECT_EQ(e.field(), field) << text << " -> " << e.what();
            // The message itself has to name the file too, for callers that print what() and
            // nothing else.
            EXPECT_NE(std::string(e.what()).find("symbols/Bad.json"), std::string::npos);
        }
    }
}

}  // namespace
