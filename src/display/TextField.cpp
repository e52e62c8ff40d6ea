/*
 * Lays out, measures, edits and draws a text field with Pango and Cairo. Changes to the text,
 * format or box go through changed(), which marks the cached layout dirty; the next call that
 * measures or draws reaches layout(), which rebuilds it. configure() puts the field's state on a
 * PangoLayout, both for that cache and for the temporary layouts of laidOut() and textBoxes(), so
 * they all follow the same rules. Lines are numbered from 1 for scrolling, but indexed from 0 in
 * the vectors. The Pango contexts are shared between fields without a lock, so the code expects to
 * run on one thread.
 */
#include "display/TextField.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "display/Event.h"
#include "display/Fonts.h"
#include "display/MarkupConverter.h"
#include "display/TextEscape.h"

namespace display {

namespace {

// One Pango context for every field: 72 dpi so that a point is a pixel, and no hinting, so
// that text measures the same at every scale it is drawn at.
PangoContext* newContext(PangoFontMap* map, double scale) {
    PangoContext* context = pango_font_map_create_context(map);
    // Pango turns points into pixels by resolution / 72, so at scale 2 the resolution is 144 and a
    // 12 point font comes out 24 pixels high.
    pango_cairo_context_set_resolution(context, 72 * scale);
    cairo_font_options_t* opts = cairo_font_options_create();
    cairo_font_options_set_antialias(opts, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context, opts);
    // The context has taken its own copy of the options, so they are freed here.
    cairo_font_options_destroy(opts);
    return context;
}

PangoContext* sharedContext() {
    static PangoContext* context = nullptr;
    static PangoFontMap* contextMap = nullptr;
    PangoFontMap* map = pango_cairo_font_map_get_default();
    if (map != contextMap || !context) {
        // Layouts already made on the old context hold their own reference to it, so they outlive
        // this unref. layout() later sees that the pointer differs from the one it kept and starts
        // afresh.
        if (context) g_object_unref(context);
        contextMap = map;
        context = newContext(map, 1);
    }
    return context;
}

// A context laying text out at `scale` times its size, for measuring (the last one is kept).
PangoContext* scaledContext(double scale) {
    static PangoContext* context = nullptr;
    static PangoFontMap* contextMap = nullptr;
    static double contextScale = 0;
    PangoFontMap* map = pango_cairo_font_map_get_default();
    // One context is kept and the scale is compared exactly, so calls that alternate between two
    // scales build a new context each time.
    if (map != contextMap || !context || scale != contextScale) {
        if (context) g_object_unref(context);
        contextMap = map;
        contextScale = scale;
        context = newContext(map, scale);
    }
    return context;
}

std::string colorAttr(uint32_t rgb) {
    // Eight bytes hold the '#', six digits and the terminating zero exactly. The mask keeps a
    // colour with higher bits set from needing more digits and being cut short.
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%06X", rgb & 0xFFFFFFu);
    return buf;
}

double sane(double v, double lo, double hi, double fallback) {
    // The finite test comes first because clamp lets NaN through. Infinity also gives the
    // fallback, not the nearest limit: with limits 1 and 300 and fallback 12, infinity gives 12
    // but 1000 gives 300.
    return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback;
}

// Typed text as the field takes it: valid UTF-8, no controls, line breaks only when allowed.
std::string cleanTyped(std::string_view in, bool allowBreaks) {
    const std::string s = sanitizeUtf8(in);
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '\r' || c == '\n') {
            // A carriage return followed by a line feed counts as one break: "a\r\nb" becomes
            // "a\nb", or "ab" where breaks are not allowed.
            if (c == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
            if (allowBreaks) out += '\n';
            continue;
        }
        const unsigned char b = static_cast<unsigned char>(c);
        // Tabs stay. Testing single bytes is enough, since the bytes of a multi-byte UTF-8
        // character are all 0x80 or above.
        if ((b < 0x20 && b != '\t') || b == 0x7F) continue;
        out += c;
    }
    return out;
}

// The first `n` code points of valid UTF-8.
std::string firstCodePoints(const std::string& s, size_t n) {
    size_t i = 0, count = 0;
    while (i < s.size()) {
        // Bytes of the form 10xxxxxx continue a character, so only the others are counted. The
        // stop is made at the first byte of the next character, which keeps the cut between
        // characters: "éa" with n = 1 keeps both bytes of the é and stops at the a.
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (count == n) break;
            ++count;
        }
        ++i;
    }
    return s.substr(0, i);
}

}  // namespace

// The PangoLayout and the figures taken from it, in the field's own units. They hold only while
// dirty is false and context is still the shared one. context is a borrowed pointer; the
// PangoLayout holds the reference that keeps it alive.
struct TextField::Layout {
    ~Layout() {
        if (layout) g_object_unref(layout);
    }
    PangoLayout* layout = nullptr;
    PangoContext* context = nullptr;
    bool dirty = true;
    double textWidth = 0, textHeight = 0;
    double boxX = 0, boxWidth = 0, boxHeight = 0;
    double alignOffset = 0;  // for unwrapped text, which Pango aligns only among its lines
    // These run in parallel, one entry per line, measured from the top of the text without gutter
    // or scrolling.
    std::vector<double> lineTop, lineBottom;
};

TextField::TextField() : layout_(std::make_unique<Layout>()) {
    format_ = defaultFormat_;
}

// Defined here rather than in the class because destroying the unique_ptr needs the complete
// Layout type.
TextField::~TextField() = default;

// This only marks the layout, so a run of setter calls costs one new layout at the next read, not
// one per call.
void TextField::changed() {
    ++version_;
    layout_->dirty = true;
}

// body is pasted in as it is, so it must already be Pango markup: escaped plain text or the output
// of convertMarkup.
std::string TextField::pangoMarkup(const std::string& body) const {
    const TextFormat& f = format_;
    std::string open = "<span foreground=\"" + colorAttr(f.color) + "\"";
    if (f.underline) open += " underline=\"single\"";
    // Pango takes letter spacing in 1024ths, so 1.5 is written as 1536. Zero and non-finite values
    // leave the attribute out.
    if (f.letterSpacing != 0 && std::isfinite(f.letterSpacing)) {
        open += " letter_spacing=\"" +
                std::to_string(std::lround(sane(f.letterSpacing, -50, 200, 0) * PANGO_SCALE)) +
                "\"";
    }
    return open + ">" + body + "</span>";
}

// Returns the alignment really used, which the markup may override. Callers need it, because
// unwrapped text is placed in the box by them and not by Pango.
TextAlign TextField::configure(PangoLayout* pl, double scale) const {
    const TextFormat& f = format_;
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, GAME_FONT_FAMILY);
    pango_font_description_set_size(
        desc, static_cast<int>(std::lround(sane(f.size, 1, 300, 12) * PANGO_SCALE)));
    pango_font_description_set_weight(desc, f.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(desc, f.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_layout_set_font_description(pl, desc);
    pango_font_description_free(desc);

    TextAlign align = f.align;
    std::string body;
    if (html_) {
        ConvertedMarkup converted = convertMarkup(source_, f.size);
        if (converted.align) align = *converted.align;
        body = std::move(converted.pango);
    } else {
        body = escapeMarkup(cleanTyped(source_, true));
    }
    const std::string markup = pangoMarkup(body);
    pango_layout_set_markup(pl, markup.c_str(), static_cast<int>(markup.size()));
    pango_layout_set_justify(pl, align == TextAlign::Justify);
    pango_layout_set_alignment(pl, align == TextAlign::Center  ? PANGO_ALIGN_CENTER
                                   : align == TextAlign::Right ? PANGO_ALIGN_RIGHT
                                                               : PANGO_ALIGN_LEFT);
    // The font size above is not multiplied by scale, since the context's resolution already does
    // that. Spacing and wrap width are plain layout lengths, so they must be scaled by hand.
    pango_layout_set_spacing(
        pl, static_cast<int>(std::lround(sane(f.leading, -100, 500, 0) * scale * PANGO_SCALE)));
    // The floor of 1 matters for boxes narrower than their two gutters: the difference would be
    // negative, and Pango reads a width of -1 as no wrapping at all.
    const double innerW = std::max(1.0, sane(width_, 0, 1e5, 100) - 2 * GUTTER);
    if (wordWrap_) {
        pango_layout_set_width(pl, static_cast<int>(innerW * scale * PANGO_SCALE));
        pango_layout_set_wrap(pl, PANGO_WRAP_WORD_CHAR);
    } else {
        pango_layout_set_width(pl, -1);
    }
    return align;
}

// Although const, this may rebuild the cache, which it reaches through a pointer. The reference it
// returns stays good for the field's life, but the figures behind it change at the next rebuild
// after changed().
const TextField::Layout& TextField::layout() const {
    Layout& l = *layout_;
    PangoContext* ctx = sharedContext();
    if (!l.dirty && l.context == ctx) return l;
    // A PangoLayout stays bound to the context it was made with, so a new context needs a new
    // layout; otherwise the old one is filled again.
    if (!l.layout || l.context != ctx) {
        if (l.layout) g_object_unref(l.layout);
        l.layout = pango_layout_new(ctx);
        l.context = ctx;
    }
    const double userW = sane(width_, 0, 1e5, 100);
    const double userH = sane(height_, 0, 1e5, 100);
    const TextAlign align = configure(l.layout, 1);
    PangoRectangle logical;
    pango_layout_get_pixel_extents(l.layout, nullptr, &logical);
    l.textWidth = logical.width;
    l.textHeight = logical.height;
    l.lineTop.clear();
    l.lineBottom.clear();
    PangoLayoutIter* it = pango_layout_get_iter(l.layout);
    // Pango gives even empty text one line, so the body may run before the first test, and lineTop
    // has at least one entry.
    do {
        int y0 = 0, y1 = 0;
        pango_layout_iter_get_line_yrange(it, &y0, &y1);
        l.lineTop.push_back(static_cast<double>(y0) / PANGO_SCALE);
        l.lineBottom.push_back(static_cast<double>(y1) / PANGO_SCALE);
    } while (pango_layout_iter_next_line(it));
    pango_layout_iter_free(it);

    l.boxX = 0;
    l.boxWidth = userW;
    l.boxHeight = userH;
    // Autosizing takes the height from the text and, without wrapping, the width too; the set
    // width then only anchors the box. With a set width of 200 and a box of 80, Center puts boxX
    // at 60 and Right at 120.
    if (autoSize_ != TextFieldAutoSize::None) {
        l.boxHeight = l.textHeight + 2 * GUTTER;
        if (!wordWrap_) {
            l.boxWidth = l.textWidth + 2 * GUTTER;
            if (autoSize_ == TextFieldAutoSize::Center) l.boxX = (userW - l.boxWidth) / 2;
            if (autoSize_ == TextFieldAutoSize::Right) l.boxX = userW - l.boxWidth;
        }
    }
    // Unwrapped lines line up among themselves; the block as a whole sits in the box.
    l.alignOffset = 0;
    if (!wordWrap_) {
        // With 96 pixels between the gutters and text 40 wide, room is 56: centred text moves by
        // 28, right-aligned text by 56. When the width is autosized, room is 0. Subtracting
        // logical.x then cancels the layout's own left offset.
        const double room = l.boxWidth - 2 * GUTTER - l.textWidth;
        if (align == TextAlign::Center) l.alignOffset = room / 2;
        if (align == TextAlign::Right) l.alignOffset = room;
        l.alignOffset -= logical.x;
    }
    l.dirty = false;
    return l;
}

double TextField::fieldWidth() const {
    return layout().boxWidth;
}
double TextField::fieldHeight() const {
    return layout().boxHeight;
}

// Negative and non-finite sizes become 0. With autosizing on, fieldWidth() and fieldHeight() may
// differ from what is set here, as they report the computed box.
void TextField::setFieldSize(double w, double h) {
    if (w == width_ && h == height_) return;
    width_ = std::isfinite(w) && w >= 0 ? w : 0;
    height_ = std::isfinite(h) && h >= 0 ? h : 0;
    changed();
}

std::string TextField::text() const {
    return html_ ? convertMarkup(source_, format_.size).plainText : cleanTyped(source_, true);
}

// Going back to the default format drops what setTextFormat() set, but a colour from
// setTextColor() survives, since that writes both formats.
void TextField::setText(std::string_view t) {
    source_ = sanitizeUtf8(t);
    html_ = false;
    format_ = defaultFormat_;
    scrollV_ = 1;
    changed();
}

void TextField::appendText(std::string_view t) {
    const std::string clean = sanitizeUtf8(t);
    // The field keeps its mode, so in an HTML field the added text is escaped and a typed < shows
    // as itself instead of opening a tag.
    source_ += html_ ? escapeMarkup(clean) : clean;
    changed();
}

std::string TextField::htmlText() const {
    return html_ ? source_ : escapeMarkup(source_);
}

void TextField::setHtmlText(std::string_view markup) {
    source_ = std::string(markup);
    html_ = true;
    format_ = defaultFormat_;
    scrollV_ = 1;
    changed();
}

void TextField::setDefaultTextFormat(const TextFormat& f) {
    defaultFormat_ = f;
    // Text already in the field keeps its look; the new default reaches it only when setText() or
    // setHtmlText() next replaces the content.
    if (source_.empty()) {
        format_ = f;
        changed();
    }
}

void TextField::setTextFormat(const TextFormat& f) {
    format_ = f;
    changed();
}

void TextField::setTextColor(uint32_t rgb) {
    format_.color = rgb & 0xFFFFFFu;
    defaultFormat_.color = format_.color;
    changed();
}

void TextField::setWordWrap(bool v) {
    if (v != wordWrap_) {
        wordWrap_ = v;
        changed();
    }
}

void TextField::setMultiline(bool v) {
    if (v != multiline_) {
        multiline_ = v;
        changed();
    }
}

void TextField::setAutoSize(TextFieldAutoSize a) {
    if (a != autoSize_) {
        autoSize_ = a;
        changed();
    }
}

void TextField::setBackground(bool v) {
    background_ = v;
    changed();
}
void TextField::setBackgroundColor(uint32_t rgb) {
    backgroundColor_ = rgb & 0xFFFFFFu;
    changed();
}
void TextField::setBorder(bool v) {
    border_ = v;
    changed();
}
void TextField::setBorderColor(uint32_t rgb) {
    borderColor_ = rgb & 0xFFFFFFu;
    changed();
}

int TextField::length() const {
    return static_cast<int>(codePointCount(text()));
}

// Adds at the end of the text and returns whether anything was added. Fields that are not of type
// Input refuse, as does text that is empty once cleaned.
bool TextField::insertText(std::string_view utf8) {
    if (type_ != TextFieldType::Input) return false;
    std::string add = cleanTyped(utf8, multiline_);
    if (maxChars_ > 0) {
        // length() counts the code points of the visible text, so markup does not use up the
        // limit. With maxChars_ 10 and 8 already there, "abcd" adds "ab". A limit of 0 means none.
        const int room = maxChars_ - length();
        if (room <= 0) return false;
        add = firstCodePoints(add, static_cast<size_t>(room));
    }
    if (add.empty()) return false;
    source_ += html_ ? escapeMarkup(add) : add;
    changed();
    // The event goes out after the text is stored, so a listener that reads text() gets the new
    // value.
    Event e("change", true);
    dispatchEvent(e);
    return true;
}

bool TextField::backspace() {
    if (type_ != TextFieldType::Input) return false;
    std::string plain = text();
    if (plain.empty()) return false;
    // Steps back over continuation bytes to the start of the last code point, so "é" loses both
    // its bytes at once, while a separate combining mark goes on its own.
    size_t cut = plain.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(plain[cut]) & 0xC0) == 0x80) --cut;
    plain.resize(cut);
    // What was typed is plain text from here on; the look stays the field's format.
    source_ = plain;
    html_ = false;
    changed();
    Event e("change", true);
    dispatchEvent(e);
    return true;
}

double TextField::textWidth() const {
    return layout().textWidth;
}
double TextField::textHeight() const {
    return layout().textHeight;
}
int TextField::unknownGlyphs() const {
    return pango_layout_get_unknown_glyphs_count(layout().layout);
}

int TextField::numLines() const {
    return static_cast<int>(layout().lineTop.size());
}

// Counts the lines that fit from the given one, numbered from 1; a number outside the text gives
// 0. A valid first line counts even when taller than the box, so scrolling can always show
// something.
int TextField::visibleLinesFrom(int line) const {
    const Layout& l = layout();
    const int n = static_cast<int>(l.lineTop.size());
    if (line < 1 || line > n) return 0;
    const double room = l.boxHeight - 2 * GUTTER;
    const double top = l.lineTop[static_cast<size_t>(line - 1)];
    int count = 0;
    for (int i = line - 1; i < n; ++i) {
        if (l.lineBottom[static_cast<size_t>(i)] - top > room + 0.5 && count > 0) break;
        ++count;
    }
    return count;
}

int TextField::maxScrollV() const {
    const int n = numLines();
    for (int s = 1; s <= n; ++s) {
        // Finds the earliest first line that still brings the last one into view: with ten lines,
        // four at a time, 6 + 4 - 1 = 9 falls short and 7 + 4 - 1 = 10 is enough.
        if (s + visibleLinesFrom(s) - 1 >= n) return s;
    }
    return 1;
}

int TextField::bottomScrollV() const {
    return scrollV_ + visibleLinesFrom(scrollV_) - 1;
}

void TextField::setScrollV(int line) {
    const int v = std::clamp(line, 1, std::max(1, maxScrollV()));
    if (v != scrollV_) {
        scrollV_ = v;
        // Scrolling moves the version but leaves the layout clean, because nothing in the cached
        // figures depends on the scroll position.
        ++version_;
    }
}

// Lays the text out again at the given scale and divides by unit, so the results are in field
// coordinates whatever the scale. The box itself comes from the cached layout at scale 1.
TextField::LaidOut TextField::laidOut(double scale) const {
    const Layout& l = layout();
    LaidOut out;
    out.box = {l.boxX, 0, l.boxWidth, l.boxHeight};
    if (!(scale > 0) || !std::isfinite(scale)) scale = 1;
    PangoLayout* pl = pango_layout_new(scaledContext(scale));
    const TextAlign align = configure(pl, scale);
    PangoRectangle logical;
    pango_layout_get_extents(pl, nullptr, &logical);
    const double unit = scale * PANGO_SCALE;
    double dx = l.boxX + GUTTER;
    if (!wordWrap_) {
        const double room = l.boxWidth - 2 * GUTTER - logical.width / unit;
        if (align == TextAlign::Center) dx += room / 2;
        if (align == TextAlign::Right) dx += room;
        dx -= logical.x / unit;
    }
    // The lines shown from the first one scrolled to, as many as the box holds at this scale.
    const int first = std::clamp(scrollV_, 1, std::max(1, numLines()));
    const double room = l.boxHeight - 2 * GUTTER;
    PangoLayoutIter* it = pango_layout_get_iter(pl);
    double scrollTop = 0;
    int line = 1;
    do {
        PangoRectangle ink, lineLogical;
        pango_layout_iter_get_line_extents(it, &ink, &lineLogical);
        int y0 = 0, y1 = 0;
        pango_layout_iter_get_line_yrange(it, &y0, &y1);
        if (line == first) scrollTop = y0 / unit;
        LaidOutLine entry;
        entry.ink = {ink.x / unit, ink.y / unit, ink.width / unit, ink.height / unit};
        // Lines above the first are never shown, and the first always is. Later ones can use
        // scrollTop because the loop has already passed the line that sets it.
        entry.shown = line == first || (line > first && y1 / unit - scrollTop <= room + 0.5);
        out.lines.push_back(entry);
        ++line;
    } while (pango_layout_iter_next_line(it));
    pango_layout_iter_free(it);
    out.ellipsized = pango_layout_is_ellipsized(pl);
    g_object_unref(pl);
    // The shift waits for a second pass because scrollTop is not known until the first shown line
    // has been reached, and the lines above it need it too.
    for (auto& entry : out.lines) {
        entry.ink.x += dx;
        entry.ink.y += GUTTER - scrollTop;
    }
    return out;
}

// begin and end are byte offsets into the text Pango holds once the markup is parsed, not into the
// source; begin must fall on the start of a character. An end past the text is cut back, and an
// empty range gives no boxes.
std::vector<Rectangle> TextField::textBoxes(std::size_t begin, std::size_t end) const {
    std::vector<Rectangle> boxes;
    const LaidOut laid = laidOut(1);
    PangoLayout* pl = pango_layout_new(scaledContext(1));
    configure(pl, 1);
    const char* chars = pango_layout_get_text(pl);
    const std::size_t size = chars ? std::strlen(chars) : 0;
    end = std::min(end, size);
    // The layout's own offset into the box, as laidOut places the lines.
    PangoRectangle firstInk, firstLogical;
    PangoLayoutIter* it = pango_layout_get_iter(pl);
    pango_layout_iter_get_line_extents(it, &firstInk, &firstLogical);
    pango_layout_iter_free(it);
    const double unit = PANGO_SCALE;
    // laidOut() has already added gutter, alignment and scrolling to its first line, so the
    // difference from the same line's raw position is the shift for every character here.
    const double dx = laid.lines.empty() ? 0 : laid.lines[0].ink.x - firstInk.x / unit;
    const double dy = laid.lines.empty() ? 0 : laid.lines[0].ink.y - firstInk.y / unit;
    for (std::size_t i = begin; i < end;
         i = static_cast<std::size_t>(g_utf8_next_char(chars + i) - chars)) {
        PangoRectangle pos;
        pango_layout_index_to_pos(pl, static_cast<int>(i), &pos);
        // Pango gives a negative width for right-to-left characters, with x at their right edge,
        // so the left edge is the smaller end and the width is made positive.
        const Rectangle r{std::min(pos.x, pos.x + pos.width) / unit + dx, pos.y / unit + dy,
                          std::abs(pos.width) / unit, pos.height / unit};
        // Characters whose tops lie within half a pixel are joined into one box, so a range
        // running over two lines gives two boxes, not one per letter.
        if (!boxes.empty() && std::abs(boxes.back().y - r.y) < 0.5) {
            Rectangle& b = boxes.back();
            const double left = std::min(b.x, r.x), right = std::max(b.x + b.width, r.x + r.width);
            b.x = left;
            b.width = right - left;
        } else {
            boxes.push_back(r);
        }
    }
    g_object_unref(pl);
    return boxes;
}

std::optional<Rectangle> TextField::contentBounds() const {
    const Layout& l = layout();
    return Rectangle{l.boxX, 0, l.boxWidth, l.boxHeight};
}

// Tests the box, not the letters, so gaps between words count as hits. It uses the autosized box
// and includes its edges.
bool TextField::hitTestContent(Point p) const {
    const Layout& l = layout();
    return p.x >= l.boxX && p.x <= l.boxX + l.boxWidth && p.y >= 0 && p.y <= l.boxHeight;
}

void TextField::drawContent(cairo_t* cr) const {
    const Layout& l = layout();
    cairo_save(cr);
    cairo_rectangle(cr, l.boxX, 0, l.boxWidth, l.boxHeight);
    if (background_) {
        cairo_set_source_rgb(cr, ((backgroundColor_ >> 16) & 0xFF) / 255.0,
                             ((backgroundColor_ >> 8) & 0xFF) / 255.0,
                             (backgroundColor_ & 0xFF) / 255.0);
        // The path is kept after filling because the clip below uses the same rectangle.
        cairo_fill_preserve(cr);
    }
    cairo_clip(cr);
    // scrollV_ may point past the end once the text has become shorter, since changed() does not
    // adjust it; without the clamp the index below could run off the vector.
    const int first = std::clamp(scrollV_, 1, std::max(1, numLines()));
    const double scrollTop = l.lineTop.empty() ? 0 : l.lineTop[static_cast<size_t>(first - 1)];
    // Only whole lines show: the tops of the next line's letters would hang in the gutter
    // below, and the feet of the line scrolled past in the gutter above.
    if (const int shown = visibleLinesFrom(first); shown > 0) {
        const double top = first > 1 ? GUTTER : 0;
        // With first = 3 and two lines shown, the index is 3 - 1 + 2 - 1 = 3, the fourth line,
        // whose bottom closes the visible part.
        const double bottom =
            GUTTER + l.lineBottom[static_cast<size_t>(first - 1 + shown - 1)] - scrollTop;
        if (bottom < l.boxHeight || top > 0) {
            cairo_rectangle(cr, l.boxX, top, l.boxWidth, std::min(bottom, l.boxHeight) - top);
            cairo_clip(cr);
        }
    }
    cairo_translate(cr, l.boxX + GUTTER + l.alignOffset, GUTTER - scrollTop);
    pango_cairo_show_layout(cr, l.layout);
    // Restoring lifts the clips and the shift, so the border below is drawn in field coordinates
    // over the full box.
    cairo_restore(cr);
    if (border_) {
        cairo_save(cr);
        // A line one unit wide is centred on its path, so the half-unit inset keeps it inside the
        // box and, at scale 1, on whole pixels. max() keeps tiny boxes from getting a negative
        // size.
        cairo_rectangle(cr, l.boxX + 0.5, 0.5, std::max(0.0, l.boxWidth - 1),
                        std::max(0.0, l.boxHeight - 1));
        cairo_set_line_width(cr, 1);
        cairo_set_source_rgb(cr, ((borderColor_ >> 16) & 0xFF) / 255.0,
                             ((borderColor_ >> 8) & 0xFF) / 255.0, (borderColor_ & 0xFF) / 255.0);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
}

}  // namespace display

// Fontconfig keeps the patterns of the fonts it has matched until the process ends, and Pango
// keeps them with its font map; the leak checker of sanitizer builds should not count them.
extern "C" const char* __lsan_default_suppressions();
// The sanitizer's runtime finds this function by its exact name, which is why it has C linkage and
// stands outside the namespace.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
