/*
 * Turns the JSON text of one symbol file into a SymbolDef, checking it on the way. parseSymbol
 * reads the frame count first, because labels and children are checked against it, then hands each
 * child to readChild, which calls readText, readMask and readPlacement as needed. A Reader
 * carrying the file name does the typed lookups, and the functions pass down a dotted path such as
 * "children[2].text.size" so that a failure names its field. The first fault throws SymbolError,
 * so no half-read definition comes back.
 */
#include "display/SymbolParser.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>

namespace display {

namespace {

using nlohmann::json;

// The lookups that take a default share one rule: a missing key gives the default, a present key
// of the wrong type throws. An explicit null counts as present, so "x": null is refused rather
// than read as absent.
class Reader {
public:
    explicit Reader(std::string file) : file_(std::move(file)) {}

    // Because this does not return, the line after a failed check may rely on what was checked,
    // without an else.
    [[noreturn]] void fail(const std::string& field, const std::string& message) const {
        throw SymbolError(file_, field, message);
    }

    // An empty path means the top level of the document: "" and "frames" give "frames", while
    // "children[0]" and "x" give "children[0].x".
    static std::string join(const std::string& path, const std::string& key) {
        return path.empty() ? key : path + "." + key;
    }

    // A misspelt field would otherwise be ignored and the art silently wrong.
    void onlyKnown(const json& obj, const std::string& path,
                   std::initializer_list<const char*> known) const {
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            bool ok = false;
            for (const char* k : known) ok = ok || it.key() == k;
            if (!ok) fail(join(path, it.key()), "unknown field");
        }
    }

    // Whole numbers pass here as well as fractions. The default is handed back unchecked, so
    // callers that need a range test the result themselves.
    double number(const json& obj, const std::string& path, const char* key, double def) const {
        if (!obj.contains(key)) return def;
        const json& v = obj.at(key);
        if (!v.is_number() || !std::isfinite(v.get<double>()))
            fail(join(path, key), "must be a finite number");
        return v.get<double>();
    }

    int integer(const json& obj, const std::string& path, const char* key, int def) const {
        if (!obj.contains(key)) return def;
        const json& v = obj.at(key);
        // This goes by how the number is written: 3 passes, while 3.0 is held as a floating-point
        // value and is refused.
        if (!v.is_number_integer()) fail(join(path, key), "must be a whole number");
        const auto i = v.get<long long>();
        if (i < -1000000 || i > 1000000) fail(join(path, key), "is out of range");
        return static_cast<int>(i);
    }

    bool boolean(const json& obj, const std::string& path, const char* key, bool def) const {
        if (!obj.contains(key)) return def;
        const json& v = obj.at(key);
        if (!v.is_boolean()) fail(join(path, key), "must be true or false");
        return v.get<bool>();
    }

    std::string string(const json& obj, const std::string& path, const char* key,
                       const std::string& def) const {
        if (!obj.contains(key)) return def;
        const json& v = obj.at(key);
        if (!v.is_string()) fail(join(path, key), "must be a string");
        return v.get<std::string>();
    }

    // Unlike the lookups above, this one has no default: the caller must have tested
    // contains(key), or at() throws json's own exception instead of a SymbolError. The result
    // refers into the document and lives only as long as it does.
    const json& object(const json& obj, const std::string& path, const char* key) const {
        const json& v = obj.at(key);
        if (!v.is_object()) fail(join(path, key), "must be an object");
        return v;
    }

private:
    std::string file_;
};

bool isPlainName(const std::string& s) {
    if (s.empty()) return false;
    // The byte must be unsigned: isalnum is undefined for negative values other than EOF, and a
    // plain char can be negative for bytes above 127.
    for (unsigned char c : s)
        if (!(std::isalnum(c) || c == '_')) return false;
    return true;
}

// k is both input and output. Its present values serve as the defaults, so an absent field leaves
// them alone: k at x 10, y 3 read against {"y": 5} ends at x 10, y 5. k.frame is left to the
// caller.
void readPlacement(const Reader& r, const json& obj, const std::string& path, SymbolKeyframe& k) {
    k.x = r.number(obj, path, "x", k.x);
    k.y = r.number(obj, path, "y", k.y);
    k.scaleX = r.number(obj, path, "scaleX", k.scaleX);
    k.scaleY = r.number(obj, path, "scaleY", k.scaleY);
    k.rotation = r.number(obj, path, "rotation", k.rotation);
    k.alpha = r.number(obj, path, "alpha", k.alpha);
    if (k.alpha < 0 || k.alpha > 1) r.fail(Reader::join(path, "alpha"), "must lie in 0..1");
    k.visible = r.boolean(obj, path, "visible", k.visible);
    k.tween = r.boolean(obj, path, "tween", k.tween);
}

SymbolTextDef readText(const Reader& r, const json& t, const std::string& path) {
    r.onlyKnown(t, path,
                {"width", "height", "size", "bold", "italic", "color", "align", "leading",
                 "multiline", "wrap", "html", "input", "maxChars", "selectable", "value"});
    SymbolTextDef d;
    // Presence is tested by hand because number() would quietly return the default for a missing
    // key, and the author of the file would never hear of it.
    if (!t.contains("width")) r.fail(Reader::join(path, "width"), "is required");
    if (!t.contains("height")) r.fail(Reader::join(path, "height"), "is required");
    d.width = r.number(t, path, "width", d.width);
    d.height = r.number(t, path, "height", d.height);
    if (d.width <= 0) r.fail(Reader::join(path, "width"), "must be above 0");
    if (d.height <= 0) r.fail(Reader::join(path, "height"), "must be above 0");
    d.size = r.number(t, path, "size", d.size);
    if (d.size <= 0 || d.size > 200) r.fail(Reader::join(path, "size"), "must lie in 1..200");
    d.bold = r.boolean(t, path, "bold", d.bold);
    d.italic = r.boolean(t, path, "italic", d.italic);
    // The default colour goes through the same parser as a given one, so d.color is set from a
    // string on both paths.
    const std::string colour = r.string(t, path, "color", "#F4F8FB");
    if (!parseSymbolColour(colour, d.color))
        r.fail(Reader::join(path, "color"), "must be a colour \"#RRGGBB\"");
    d.align = r.string(t, path, "align", d.align);
    if (d.align != "left" && d.align != "center" && d.align != "right" && d.align != "justify")
        r.fail(Reader::join(path, "align"), "must be left, center, right or justify");
    d.leading = r.number(t, path, "leading", d.leading);
    d.multiline = r.boolean(t, path, "multiline", d.multiline);
    d.wrap = r.boolean(t, path, "wrap", d.wrap);
    d.html = r.boolean(t, path, "html", d.html);
    d.input = r.boolean(t, path, "input", d.input);
    d.maxChars = r.integer(t, path, "maxChars", d.maxChars);
    if (d.maxChars < 0) r.fail(Reader::join(path, "maxChars"), "must not be negative");
    d.selectable = r.boolean(t, path, "selectable", d.selectable);
    d.value = r.string(t, path, "value", d.value);
    return d;
}

// The two forms exclude each other. An "art" mask returns before any rectangle is read, leaving
// those fields at their defaults; a "rect" mask leaves art and element at theirs.
SymbolMaskDef readMask(const Reader& r, const json& m, const std::string& path) {
    r.onlyKnown(m, path, {"art", "element", "rect"});
    SymbolMaskDef d;
    const bool art = m.contains("art"), rect = m.contains("rect");
    // Equal flags mean both or neither, so one comparison refuses both cases.
    if (art == rect) r.fail(path, "needs exactly one of \"art\" or \"rect\"");
    if (art) {
        d.art = r.string(m, path, "art", "");
        d.element = r.string(m, path, "element", "");
        if (d.art.empty()) r.fail(Reader::join(path, "art"), "must name a file");
        return d;
    }
    if (m.contains("element")) r.fail(Reader::join(path, "element"), "goes only with \"art\"");
    const json& v = m.at("rect");
    const std::string rp = Reader::join(path, "rect");
    if (!v.is_array() || v.size() != 4) r.fail(rp, "must be [x, y, width, height]");
    double n[4];
    for (int i = 0; i < 4; ++i) {
        if (!v[i].is_number()) r.fail(rp, "must be [x, y, width, height]");
        n[i] = v[i].get<double>();
    }
    // Only the size is limited; x and y may be zero or negative.
    if (!(n[2] > 0 && n[3] > 0)) r.fail(rp, "needs a width and height above 0");
    d.x = n[0];
    d.y = n[1];
    d.width = n[2];
    d.height = n[3];
    return d;
}

// frames is the symbol's own frame count, the limit for this child's range. The order of the steps
// matters: the range is settled first, the base keyframe starts on its first frame, and the keys
// are then checked against both.
SymbolChildDef readChild(const Reader& r, const json& c, const std::string& path, int frames) {
    if (!c.is_object()) r.fail(path, "must be an object");
    r.onlyKnown(
        c, path,
        {"name", "frames", "symbol", "art", "element", "text", "hit", "holder", "x", "y", "scaleX",
         "scaleY", "rotation", "alpha", "visible", "tween", "keys", "mask", "mouseEnabled"});
    SymbolChildDef d;
    d.field = path;
    d.name = r.string(c, path, "name", "");

    int kinds = 0;
    // contains() adds 0 or 1, so the sum counts the kinds named: "art" together with "hit" gives 2
    // and fails, none at all gives 0 and fails. Past the check below, the last else of the chain
    // can only mean "holder".
    for (const char* k : {"symbol", "art", "text", "hit", "holder"}) kinds += c.contains(k);
    if (kinds != 1)
        r.fail(path, "needs exactly one of \"symbol\", \"art\", \"text\", \"hit\" or \"holder\"");
    if (c.contains("element") && !c.contains("art"))
        r.fail(Reader::join(path, "element"), "goes only with \"art\"");
    if (c.contains("symbol")) {
        d.kind = SymbolChildDef::Kind::Symbol;
        d.symbol = r.string(c, path, "symbol", "");
        if (!isPlainName(d.symbol))
            r.fail(Reader::join(path, "symbol"), "must be a symbol name (letters, digits, _)");
    } else if (c.contains("art")) {
        d.kind = SymbolChildDef::Kind::Art;
        d.art = r.string(c, path, "art", "");
        d.element = r.string(c, path, "element", "");
        if (d.art.empty()) r.fail(Reader::join(path, "art"), "must name a file");
    } else if (c.contains("text")) {
        d.kind = SymbolChildDef::Kind::Text;
        d.text = readText(r, r.object(c, path, "text"), Reader::join(path, "text"));
    } else if (c.contains("hit")) {
        d.kind = SymbolChildDef::Kind::Hit;
        const json& h = c.at("hit");
        const std::string hp = Reader::join(path, "hit");
        if (!h.is_array() || h.size() != 2 || !h[0].is_number() || !h[1].is_number())
            r.fail(hp, "must be [width, height]");
        d.hitWidth = h[0].get<double>();
        d.hitHeight = h[1].get<double>();
        if (!(d.hitWidth > 0 && d.hitHeight > 0)) r.fail(hp, "needs a width and height above 0");
    } else {
        d.kind = SymbolChildDef::Kind::Holder;
        // The key alone picks the kind, so a false value would contradict its own presence and is
        // refused.
        if (!c.at("holder").is_boolean() || !c.at("holder").get<bool>())
            r.fail(Reader::join(path, "holder"), "must be true");
    }
    d.mouseEnabled = r.boolean(c, path, "mouseEnabled", true);
    if (c.contains("mask"))
        d.mask = readMask(r, r.object(c, path, "mask"), Reader::join(path, "mask"));

    // Without "frames" the child spans the whole symbol, for example 1..30 in a symbol of 30
    // frames.
    d.firstFrame = 1;
    d.lastFrame = frames;
    if (c.contains("frames")) {
        const json& f = c.at("frames");
        const std::string fp = Reader::join(path, "frames");
        if (!f.is_array() || f.size() != 2 || !f[0].is_number_integer() ||
            !f[1].is_number_integer())
            r.fail(fp, "must be [first, last]");
        const long long a = f[0].get<long long>(), b = f[1].get<long long>();
        // Past this check 1 <= a <= b <= frames holds, and frames is an int, so the two casts
        // below lose nothing.
        if (a < 1 || b > frames || a > b)
            r.fail(fp, "must lie within 1.." + std::to_string(frames) + " with first <= last");
        d.firstFrame = static_cast<int>(a);
        d.lastFrame = static_cast<int>(b);
    }

    // The placement given on the child itself is its first keyframe; "keys" change it later,
    // each key keeping what it does not say from the one before.
    SymbolKeyframe base;
    base.frame = d.firstFrame;
    readPlacement(r, c, path, base);
    // This first entry is pushed whether or not there are "keys", so the list is never empty and
    // back() in the loop below always has something to return.
    d.keyframes.push_back(base);
    if (c.contains("keys")) {
        const json& keys = c.at("keys");
        const std::string kp = Reader::join(path, "keys");
        if (!keys.is_array() || keys.empty()) r.fail(kp, "must be a list of keyframes");
        for (size_t i = 0; i < keys.size(); ++i) {
            const std::string p = kp + "[" + std::to_string(i) + "]";
            const json& k = keys[i];
            if (!k.is_object()) r.fail(p, "must be an object");
            r.onlyKnown(
                k, p,
                {"frame", "x", "y", "scaleX", "scaleY", "rotation", "alpha", "visible", "tween"});
            if (!k.contains("frame")) r.fail(Reader::join(p, "frame"), "is required");
            // Copying the last keyframe is what carries values forward, visible and tween
            // included. After a keyframe at x 10, y 3, the key {"frame": 5, "x": 20} becomes x 20,
            // y 3.
            SymbolKeyframe next = d.keyframes.back();
            next.frame = r.integer(k, p, "frame", 1);
            if (next.frame < d.firstFrame || next.frame > d.lastFrame)
                r.fail(Reader::join(p, "frame"), "must lie within the child's frames " +
                                                     std::to_string(d.firstFrame) + ".." +
                                                     std::to_string(d.lastFrame));
            // Frames must rise strictly, except that the first key may share the child's first
            // frame. For a child starting at 5, keys at 5 and 8 give two keyframes, the first
            // replaced in place; keys at 5 and 5 fail on the second.
            if (next.frame < d.keyframes.back().frame ||
                (next.frame == d.keyframes.back().frame && i > 0))
                r.fail(Reader::join(p, "frame"), "must come after the keyframe before it");
            readPlacement(r, k, p, next);
            if (next.frame == d.keyframes.back().frame)
                d.keyframes.back() = next;  // a key on the first frame refines the child's own
            else
                d.keyframes.push_back(next);
        }
    }
    return d;
}

}  // namespace

// out is written only on success, so after a false return the caller's value is unchanged.
bool parseSymbolColour(const std::string& text, uint32_t& out) {
    if (text.size() != 7 || text[0] != '#') return false;
    uint32_t v = 0;
    for (size_t i = 1; i < 7; ++i) {
        const char c = text[i];
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return false;
        // Each digit moves the earlier ones up four bits: for "#1A2B3C", v goes 1, then 1 * 16 +
        // 10 = 26 (0x1A), and ends at 0x1A2B3C. Six digits fill 24 bits, so v cannot overflow.
        v = v * 16 + static_cast<uint32_t>(d);
    }
    out = v;
    return true;
}

SymbolDef parseSymbol(const std::string& name, const std::string& file, const std::string& text) {
    Reader r(file);
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        r.fail("", std::string("is not valid JSON (") + e.what() + ")");
    }
    if (!doc.is_object()) r.fail("", "must hold one JSON object");
    r.onlyKnown(doc, "", {"frames", "labels", "children"});

    SymbolDef d;
    d.name = name;
    d.file = file;
    d.frames = r.integer(doc, "", "frames", 1);
    if (d.frames < 1 || d.frames > 100000) r.fail("frames", "must lie in 1..100000");

    if (doc.contains("labels")) {
        const json& labels = r.object(doc, "", "labels");
        for (auto it = labels.begin(); it != labels.end(); ++it) {
            const std::string p = "labels." + it.key();
            if (it.key().empty()) r.fail("labels", "a label needs a name");
            if (!it.value().is_number_integer()) r.fail(p, "must be a frame number");
            const long long f = it.value().get<long long>();
            if (f < 1 || f > d.frames) r.fail(p, "must lie within 1.." + std::to_string(d.frames));
            // Only frames need comparing: a json object holds each key once, so two labels in the
            // list cannot share a name.
            for (const auto& l : d.labels)
                if (l.frame == f) r.fail(p, "frame " + std::to_string(f) + " has a label already");
            d.labels.push_back({it.key(), static_cast<int>(f)});
        }
        // json's default object runs through its keys in sorted order, not by frame, so {"a": 9,
        // "b": 2} arrives as a, b and leaves here as b, a.
        std::stable_sort(d.labels.begin(), d.labels.end(),
                         [](const auto& a, const auto& b) { return a.frame < b.frame; });
    }

    if (doc.contains("children")) {
        const json& kids = doc.at("children");
        if (!kids.is_array()) r.fail("children", "must be a list");
        for (size_t i = 0; i < kids.size(); ++i)
            d.children.push_back(
                readChild(r, kids[i], "children[" + std::to_string(i) + "]", d.frames));
    }
    return d;
}

}  // namespace display
