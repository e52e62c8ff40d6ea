#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace display {

// What one symbol file says, checked and with every default filled in (see docs/symbols.md).

struct SymbolKeyframe {
    int frame = 1;
    double x = 0, y = 0;
    double scaleX = 1, scaleY = 1;
    double rotation = 0;  // degrees
    double alpha = 1;
    bool visible = true;
    bool tween = true;  // moves linearly to the next keyframe
};

struct SymbolTextDef {
    double width = 100, height = 20;
    double size = 18;
    bool bold = false;
    bool italic = false;
    uint32_t color = 0xF4F8FB;
    std::string align = "left";
    double leading = 0;
    bool multiline = false;
    bool wrap = false;
    bool html = false;
    bool input = false;
    int maxChars = 0;
    bool selectable = false;
    std::string value;  // the text set in the artwork
};

// A shape that clips a child: a drawing or a rectangle, in the child's own space.
struct SymbolMaskDef {
    std::string art;      // file under the art folder; empty for a rectangle
    std::string element;  // id inside the file; empty for the whole drawing
    double x = 0, y = 0, width = 0, height = 0;
};

struct SymbolChildDef {
    enum class Kind { Symbol, Art, Text, Hit, Holder };
    std::string field;  // where it stands in its file, for messages: "children[3]"
    std::string name;
    Kind kind = Kind::Holder;
    std::string symbol;   // Kind::Symbol
    std::string art;      // Kind::Art: file under the art folder
    std::string element;  // Kind::Art: id of one element, empty for the whole drawing
    SymbolTextDef text;   // Kind::Text
    double hitWidth = 0, hitHeight = 0;  // Kind::Hit
    bool mouseEnabled = true;
    std::optional<SymbolMaskDef> mask;
    int firstFrame = 1, lastFrame = 1;
    std::vector<SymbolKeyframe> keyframes;  // at least one, in frame order
};

struct SymbolLabelDef {
    std::string name;
    int frame = 1;
};

struct SymbolDef {
    std::string name;
    std::string file;  // as named in messages, e.g. "symbols/MessageBox.json"
    int frames = 1;
    std::vector<SymbolLabelDef> labels;    // in frame order
    std::vector<SymbolChildDef> children;  // back to front
};

}  // namespace display
