#pragma once
#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "display/DisplayObject.h"
#include "display/TextFormat.h"

struct _PangoLayout;

namespace display {

enum class TextFieldType { Dynamic, Input };
// How the box follows the text: not at all, or growing from its left edge, centre or right edge.
enum class TextFieldAutoSize { None, Left, Center, Right };

// A box of text set in the shipped font: plain text or the game's markup, word wrap, several
// lines, alignment, auto-size, vertical scrolling, and input with a character limit. The text is
// inset 2 pixels from the box on every side.
class TextField : public DisplayObject {
public:
    static constexpr double GUTTER = 2;

    TextField();
    const TextField* asTextField() const override { return this; }
    ~TextField() override;

    // The box, in the field's own space (its scale comes on top).
    // With auto-size on, the box follows the text.
    double fieldWidth() const;
    double fieldHeight() const;
    void setFieldSize(double width, double height);
    void setFieldWidth(double width) { setFieldSize(width, height_); }
    void setFieldHeight(double height) { setFieldSize(width_, height); }

    // Plain text (line breaks as "\n"); setting it shows it literally in the default format.
    std::string text() const;
    void setText(std::string_view text);
    void appendText(std::string_view text);
    // The game's markup (see convertMarkup); text() then gives the text without the tags.
    std::string htmlText() const;
    void setHtmlText(std::string_view markup);

    // The format of text set from now on, and the format of the text as it stands.
    const TextFormat& defaultTextFormat() const { return defaultFormat_; }
    void setDefaultTextFormat(const TextFormat& f);
    const TextFormat& textFormat() const { return format_; }
    void setTextFormat(const TextFormat& f);
    uint32_t textColor() const { return format_.color; }
    void setTextColor(uint32_t rgb);

    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool v);
    bool multiline() const { return multiline_; }
    void setMultiline(bool v);
    TextFieldAutoSize autoSize() const { return autoSize_; }
    void setAutoSize(TextFieldAutoSize a);
    bool selectable() const { return selectable_; }
    void setSelectable(bool v) { selectable_ = v; }
    bool background() const { return background_; }
    void setBackground(bool v);
    uint32_t backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(uint32_t rgb);
    bool border() const { return border_; }
    void setBorder(bool v);
    uint32_t borderColor() const { return borderColor_; }
    void setBorderColor(uint32_t rgb);

    // Input: typed text goes in at the end; maxChars counts characters (0: no limit).
    TextFieldType type() const { return type_; }
    void setType(TextFieldType t) { type_ = t; }
    int maxChars() const { return maxChars_; }
    void setMaxChars(int n) { maxChars_ = n > 0 ? n : 0; }
    // Adds typed UTF-8 text, cut at the character limit; line breaks only in multiline fields.
    // Returns whether anything was added. Only input fields take it.
    bool insertText(std::string_view utf8);
    // Takes away the last character; returns whether there was one.
    bool backspace();
    int length() const;  // characters of text()

    // The size of the laid-out text, without the gutter, and its lines.
    double textWidth() const;
    double textHeight() const;
    int numLines() const;
    // Characters no font of the game could draw (shown as boxes).
    int unknownGlyphs() const;

    // The text as Pango lays it out for drawing at `scale` (at that resolution), in the field's
    // own space: the box, and the ink of every line with whether the field shows it.
    struct LaidOutLine {
        Rectangle ink;
        bool shown = false;
    };
    struct LaidOut {
        Rectangle box;
        std::vector<LaidOutLine> lines;
        bool ellipsized = false;
    };
    LaidOut laidOut(double scale = 1) const;
    // Where the characters of text() between two byte offsets, [begin, end), are set, in the
    // field's own space: one box a line, each as tall as its line.
    std::vector<Rectangle> textBoxes(std::size_t begin, std::size_t end) const;

    // The first line shown (1-based), the largest useful value of it, and the last line shown.
    int scrollV() const { return scrollV_; }
    void setScrollV(int line);
    int maxScrollV() const;
    int bottomScrollV() const;

    std::optional<Rectangle> contentBounds() const override;
    bool hitTestContent(Point local) const override;

    // Changes whenever what the field draws changes; the renderer keeps its picture until then.
    uint64_t contentVersion() const { return version_; }
    // Draws the box and the visible text into `cr`, in the field's own space.
    void drawContent(cairo_t* cr) const;

private:
    struct Layout;
    void changed();
    const Layout& layout() const;
    std::string pangoMarkup(const std::string& body) const;
    // Sets text, font and paragraph of a layout as the field shows them, at `scale` times size.
    TextAlign configure(_PangoLayout* layout, double scale) const;
    int visibleLinesFrom(int line) const;

    double width_ = 100, height_ = 100;  // as set; auto-size works from them
    std::string source_;
    bool html_ = false;
    TextFormat defaultFormat_;
    TextFormat format_;
    bool wordWrap_ = false;
    bool multiline_ = false;
    TextFieldAutoSize autoSize_ = TextFieldAutoSize::None;
    bool selectable_ = true;
    bool background_ = false;
    uint32_t backgroundColor_ = 0xFFFFFF;
    bool border_ = false;
    uint32_t borderColor_ = 0x000000;
    TextFieldType type_ = TextFieldType::Dynamic;
    int maxChars_ = 0;
    int scrollV_ = 1;
    uint64_t version_ = 1;
    mutable std::unique_ptr<Layout> layout_;
};

}  // namespace display
