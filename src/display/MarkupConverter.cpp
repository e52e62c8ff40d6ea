/*
 * Turns loose HTML-like text into Pango markup and, alongside it, the same text without styling.
 * convertMarkup limits the base size and runs a Converter, which repairs the UTF-8 first and then
 * scans from left to right, handing tags to parseTag and entities to parseEntity. Whatever fails
 * to parse stays in the text as typed. Open style tags wait on a stack with their own closing
 * text, so the output can be balanced at any point, while two flags track line starts and breaks
 * still owed. Pango checks the result at the end.
 */
#include "display/MarkupConverter.h"

#include <pango/pango.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "display/TextEscape.h"

namespace display {

namespace {

constexpr const char* REPLACEMENT = "\xEF\xBF\xBD";
// Sizes beyond these would only come from broken or hostile markup; they are kept in a range
// a 480-pixel-wide screen can show.
constexpr double MIN_FONT_SIZE = 1;
constexpr double MAX_FONT_SIZE = 300;

// The first byte carries the length and the top bits, each further byte six more bits: 0xA0
// becomes C2 A0. The value is not checked here; parseEntity has passed it through showable before.
void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Characters a layout can show: no C0 controls but tab and line feed, no surrogates.
bool showable(uint32_t cp) {
    if (cp == '\t' || cp == '\n') return true;
    if (cp < 0x20 || cp == 0x7F) return false;
    if (cp >= 0xD800 && cp <= 0xDFFF) return false;
    if (cp == 0xFFFE || cp == 0xFFFF) return false;
    return cp <= 0x10FFFF;
}

std::string lower(std::string_view s) {
    std::string r(s);
    // The cast matters: tolower is undefined for the negative values a plain char can hold in
    // UTF-8 text.
    for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

struct Tag {
    bool closing = false;
    bool selfClosing = false;
    std::string name;
    std::vector<std::pair<std::string, std::string>> attrs;

    // The first of several attributes with the same name wins. The pointer is good only while the
    // tag lives.
    const std::string* attr(const char* key) const {
        for (const auto& [k, v] : attrs) {
            if (k == key) return &v;
        }
        return nullptr;
    }
};

bool isNameStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}
bool isNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_' || c == ':';
}
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// Reads a tag starting at s[pos] == '<'; returns the position after '>' or npos when the "<"
// starts no tag.
size_t parseTag(std::string_view s, size_t pos, Tag& tag) {
    size_t i = pos + 1;
    if (i < s.size() && s[i] == '/') {
        tag.closing = true;
        ++i;
    }
    // A "<" before a digit or a space, as in "a < b", is no tag. On npos the tag may be half
    // filled, so the caller must discard it.
    if (i >= s.size() || !isNameStart(s[i])) return std::string_view::npos;
    const size_t nameStart = i;
    while (i < s.size() && isNameChar(s[i])) ++i;
    tag.name = lower(s.substr(nameStart, i - nameStart));
    while (i < s.size()) {
        while (i < s.size() && isSpace(s[i])) ++i;
        if (i >= s.size()) break;
        if (s[i] == '>') return i + 1;
        if (s[i] == '/') {
            tag.selfClosing = true;
            ++i;
            continue;
        }
        if (s[i] == '<') return std::string_view::npos;  // "a <b c" then a real tag
        const size_t keyStart = i;
        while (i < s.size() && !isSpace(s[i]) && s[i] != '=' && s[i] != '>' && s[i] != '/') ++i;
        std::string key = lower(s.substr(keyStart, i - keyStart));
        if (key.empty()) {
            // The key is empty only at a stray "="; stepping over it keeps the loop moving.
            ++i;
            continue;
        }
        while (i < s.size() && isSpace(s[i])) ++i;
        std::string value;
        if (i < s.size() && s[i] == '=') {
            ++i;
            while (i < s.size() && isSpace(s[i])) ++i;
            if (i < s.size() && (s[i] == '"' || s[i] == '\'')) {
                // A quoted value may hold spaces and ">"; without its closing quote the whole tag
                // is given up.
                const char q = s[i++];
                const size_t end = s.find(q, i);
                if (end == std::string_view::npos) return std::string_view::npos;
                value = std::string(s.substr(i, end - i));
                i = end + 1;
            } else {
                // An unquoted value ends at a space or ">", so a "/" belongs to it: size=12/
                // yields "12/" and no self-closing mark.
                const size_t vs = i;
                while (i < s.size() && !isSpace(s[i]) && s[i] != '>') ++i;
                value = std::string(s.substr(vs, i - vs));
            }
        }
        tag.attrs.emplace_back(std::move(key), std::move(value));
    }
    return std::string_view::npos;
}

// Reads an entity at s[pos] == '&'; returns the length taken, 0 when it is no entity.
size_t parseEntity(std::string_view s, size_t pos, std::string& out) {
    const size_t semi = s.find(';', pos + 1);
    // The limit allows a body of up to 11 characters, so a lone "&" does not pair up with a
    // semicolon far along the text.
    if (semi == std::string_view::npos || semi - pos > 12) return 0;
    const std::string_view body = s.substr(pos + 1, semi - pos - 1);
    if (body.empty()) return 0;
    uint32_t cp = 0;
    if (body[0] == '#') {
        const bool hex = body.size() > 1 && (body[1] == 'x' || body[1] == 'X');
        const std::string_view digits = body.substr(hex ? 2 : 1);
        if (digits.empty()) return 0;
        uint64_t v = 0;
        for (char c : digits) {
            int d;
            if (c >= '0' && c <= '9') {
                d = c - '0';
            } else if (hex && std::isxdigit(static_cast<unsigned char>(c))) {
                d = std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
            } else {
                return 0;
            }
            v = v * (hex ? 16 : 10) + static_cast<uint64_t>(d);
            // Checked after every digit, so v cannot overflow however many digits there are.
            if (v > 0x10FFFF) return 0;
        }
        cp = static_cast<uint32_t>(v);
        if (!showable(cp)) return 0;
    } else {
        const std::string name = lower(body);
        if (name == "lt")
            cp = '<';
        else if (name == "gt")
            cp = '>';
        else if (name == "amp")
            cp = '&';
        else if (name == "quot")
            cp = '"';
        else if (name == "apos")
            cp = '\'';
        else if (name == "nbsp")
            cp = 0xA0;
        else
            return 0;
    }
    out.clear();
    appendUtf8(out, cp);
    // The length counts both the "&" and the semicolon: 4 for the entity named lt.
    return semi - pos + 1;
}

std::optional<std::string> parseColor(const std::string& v) {
    std::string hex;
    if (!v.empty() && v[0] == '#')
        hex = v.substr(1);
    else if (v.size() > 2 && v[0] == '0' && (v[1] == 'x' || v[1] == 'X'))
        hex = v.substr(2);
    else
        hex = v;
    // The short form doubles each digit: "#f80" becomes "#FF8800".
    if (hex.size() == 3) hex = {hex[0], hex[0], hex[1], hex[1], hex[2], hex[2]};
    if (hex.size() != 6) return std::nullopt;
    for (char& c : hex) {
        // Only hex digits get through, so the result can be put inside a quoted attribute without
        // escaping.
        if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return "#" + hex;
}

std::optional<double> parseSize(const std::string& v, double current) {
    if (v.empty()) return std::nullopt;
    const char* begin = v.c_str();
    char* end = nullptr;
    const double n = std::strtod(begin, &end);
    if (end == begin || !std::isfinite(n)) return std::nullopt;
    // A leading sign makes the size relative to the enclosing one: "+2" inside 12 gives 14, while
    // "-20" gives -8 and is raised to the minimum of 1. Text after the number is ignored, so
    // "12px" reads as 12.
    const bool relative = v[0] == '+' || v[0] == '-';
    return std::clamp(relative ? current + n : n, MIN_FONT_SIZE, MAX_FONT_SIZE);
}

// An open style tag, with the exact text that opens and closes it, so close can write it out again
// without the original Tag. The size is the one in force inside it; b, i and u carry on the size
// around them.
struct Open {
    std::string tag;
    std::string openText;
    std::string closeText;
    double size;
};

class Converter {
public:
    explicit Converter(double baseSize) : baseSize_(baseSize) {}

    // Good for one run per Converter, since the result is moved out at the end.
    ConvertedMarkup run(std::string_view input) {
        // With valid UTF-8, cutting the text at ASCII marks can never split a character.
        const std::string s = sanitizeUtf8(input);
        size_t i = 0;
        std::string buf;
        while (i < s.size()) {
            const char c = s[i];
            if (c == '<') {
                if (s.compare(i, 4, "<!--") == 0) {
                    const size_t end = s.find("-->", i + 4);
                    // A comment that is never closed swallows the rest of the text.
                    i = end == std::string::npos ? s.size() : end + 3;
                    continue;
                }
                Tag tag;
                const size_t next = parseTag(s, i, tag);
                if (next == std::string::npos) {
                    // Only the "<" is taken as text; what follows it is scanned again and may hold
                    // real tags or entities.
                    text("<");
                    ++i;
                    continue;
                }
                handle(tag);
                i = next;
            } else if (c == '&') {
                const size_t used = parseEntity(s, i, buf);
                if (used == 0) {
                    text("&");
                    ++i;
                } else {
                    // A decoded "<" goes out as text and is escaped there, so an entity can never
                    // open a tag.
                    text(buf);
                    i += used;
                }
            } else if (c == '\r') {
                lineBreak();
                // A carriage return and line feed together make one break, not two.
                i += (i + 1 < s.size() && s[i + 1] == '\n') ? 2 : 1;
            } else if (c == '\n') {
                lineBreak();
                ++i;
            } else {
                size_t j = i;
                while (j < s.size() && s[j] != '<' && s[j] != '&' && s[j] != '\r' && s[j] != '\n')
                    ++j;
                text(std::string_view(s).substr(i, j - i));
                i = j;
            }
        }
        // Tags left open are closed from the innermost outwards, as Pango rejects unbalanced
        // markup.
        while (!stack_.empty()) {
            out_.pango += stack_.back().closeText;
            stack_.pop_back();
        }
        return std::move(out_);
    }

private:
    double currentSize() const { return stack_.empty() ? baseSize_ : stack_.back().size; }

    // Writes the break owed by a closed paragraph or item, once something follows it. If nothing
    // does, the break is never written and the text gets no empty last line.
    void flushPending() {
        if (pendingBreak_) {
            pendingBreak_ = false;
            out_.pango += '\n';
            out_.plainText += '\n';
            atLineStart_ = true;
        }
    }

    void text(std::string_view t) {
        if (t.empty()) return;
        flushPending();
        std::string clean;
        clean.reserve(t.size());
        // Drops controls that a layout cannot show; the text is valid UTF-8 already.
        for (size_t k = 0; k < t.size(); ++k) {
            const unsigned char b = static_cast<unsigned char>(t[k]);
            if ((b < 0x20 && b != '\t') || b == 0x7F) continue;
            clean += t[k];
        }
        if (clean.empty()) return;
        // Both outputs get the same characters, escaped only for Pango, so plainText stays equal
        // to what the markup shows.
        out_.pango += escapeMarkup(clean);
        out_.plainText += clean;
        atLineStart_ = false;
    }

    void lineBreak() {
        flushPending();
        out_.pango += '\n';
        out_.plainText += '\n';
        atLineStart_ = true;
    }

    // A paragraph or list item starts on a line of its own.
    void startBlock() {
        // A pending break already provides the new line. Two paragraphs "a" and "b" in a row
        // therefore come out as "a\nb", with a single break between them.
        if (pendingBreak_)
            flushPending();
        else if (!atLineStart_)
            lineBreak();
    }

    void handle(const Tag& tag) {
        const std::string& n = tag.name;
        if (n == "br") {
            lineBreak();
            return;
        }
        if (n == "p" || n == "li") {
            if (tag.closing) {
                // At a line start there is nothing to end, so an empty paragraph adds no blank
                // line.
                if (!atLineStart_) pendingBreak_ = true;
                return;
            }
            startBlock();
            if (n == "p") {
                // The first alignment found holds for the whole text; later paragraphs cannot
                // change it.
                if (const std::string* a = tag.attr("align"); a && !out_.align) {
                    out_.align = textAlignFromName(*a);
                }
            } else {
                text("\xE2\x80\xA2 ");  // bullet and a space
            }
            return;
        }
        // Only the tag itself goes; the text inside it is still shown.
        if (n != "b" && n != "i" && n != "u" && n != "font") return;  // unknown: dropped
        if (tag.closing) {
            close(n);
            return;
        }
        // A self-closed style tag encloses nothing, and pushing it would style all that follows.
        if (tag.selfClosing) return;
        Open o{n, "", "", currentSize()};
        if (n == "font") {
            // Values that do not parse are left out, but the span is opened anyway so that the
            // closing tag finds its partner.
            std::string attrs;
            if (const std::string* c = tag.attr("color")) {
                if (auto col = parseColor(*c)) attrs += " foreground=\"" + *col + "\"";
            }
            if (const std::string* sz = tag.attr("size")) {
                if (auto px = parseSize(*sz, o.size)) {
                    o.size = *px;
                    // Pango takes the size in units of 1/PANGO_SCALE, with 1024 as the scale: 14
                    // is written as 14336.
                    attrs += " size=\"" + std::to_string(std::lround(*px * PANGO_SCALE)) + "\"";
                }
            }
            // The face is not taken: every text is set in the shipped font.
            o.openText = "<span" + attrs + ">";
            o.closeText = "</span>";
        } else {
            o.openText = "<" + n + ">";
            o.closeText = "</" + n + ">";
        }
        out_.pango += o.openText;
        stack_.push_back(std::move(o));
    }

    // Closes the innermost open tag of that name; tags opened inside it are closed with it
    // and opened again after it, so misnested markup still nests for Pango.
    void close(const std::string& name) {
        auto it = std::find_if(stack_.rbegin(), stack_.rend(),
                               [&](const Open& o) { return o.tag == name; });
        if (it == stack_.rend()) return;  // a stray closing tag
        // Turns the reverse iterator into an index from the bottom: with b, i, font on the stack,
        // closing i gives 2 - 1 = 1.
        const size_t index = static_cast<size_t>(stack_.rend() - it) - 1;
        // Copied before the resize below destroys them. With i opened inside b, closing b writes
        // the ends of i and b, then opens i again.
        std::vector<Open> reopen(stack_.begin() + static_cast<long>(index) + 1, stack_.end());
        for (size_t k = stack_.size(); k-- > index;) out_.pango += stack_[k].closeText;
        stack_.resize(index);
        for (auto& o : reopen) {
            // A reopened font tag repeats the absolute size worked out at first, so a relative
            // size is not applied twice.
            out_.pango += o.openText;
            stack_.push_back(std::move(o));
        }
    }

    double baseSize_;
    ConvertedMarkup out_;
    std::vector<Open> stack_;
    bool atLineStart_ = true;
    bool pendingBreak_ = false;
};

}  // namespace

ConvertedMarkup convertMarkup(std::string_view markup, double baseSize) {
    if (!std::isfinite(baseSize)) baseSize = 12;
    ConvertedMarkup r = Converter(std::clamp(baseSize, MIN_FONT_SIZE, MAX_FONT_SIZE)).run(markup);
    // The converter only writes what Pango takes; should anything slip through, the field
    // still shows its text, plainly.
    if (!pango_parse_markup(r.pango.c_str(), static_cast<int>(r.pango.size()), 0, nullptr, nullptr,
                            nullptr, nullptr)) {
        // plainText carries no tags, so the styling is lost but the characters stay.
        r.pango = escapeMarkup(r.plainText);
    }
    return r;
}

// Copies valid sequences and puts REPLACEMENT in place of each byte that starts none. Only that
// one byte is skipped, so a good character right after a broken sequence survives: E2 41 gives a
// replacement and then "A".
std::string sanitizeUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        size_t len = 0;
        uint32_t cp = 0;
        // The smallest value that needs this length. C0 80 decodes to 0, below 0x80, and is
        // refused as an overlong form.
        uint32_t min = 0;
        if (b < 0x80) {
            out += static_cast<char>(b);
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            len = 2, cp = b & 0x1F, min = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            len = 3, cp = b & 0x0F, min = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            len = 4, cp = b & 0x07, min = 0x10000;
        }
        // len is still 0 for a byte that cannot start a sequence; the second test catches one cut
        // off by the end of the input.
        bool ok = len > 0 && i + len <= s.size();
        for (size_t k = 1; ok && k < len; ++k) {
            const unsigned char cb = static_cast<unsigned char>(s[i + k]);
            if ((cb & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (cb & 0x3F);
        }
        if (ok && (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (ok) {
            out.append(s.substr(i, len));
            i += len;
        } else {
            out += REPLACEMENT;
            ++i;
        }
    }
    return out;
}

size_t codePointCount(std::string_view utf8) {
    size_t n = 0;
    for (char c : utf8) {
        // Continuation bytes look like 10xxxxxx and are skipped, so the two bytes C3 A9 count as
        // one. On broken UTF-8 the count is only that of the non-continuation bytes.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    }
    return n;
}

}  // namespace display
