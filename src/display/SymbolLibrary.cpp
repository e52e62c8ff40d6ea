/*
 * Loads symbol definitions from a folder of JSON files, checks their references, and turns them
 * into timelines from which clips are built. Definitions go in through addSymbol, check proves
 * that references resolve and no symbol nests itself, and timeline then converts a definition on
 * first request and caches it. Each timeline child carries a factory that calls back into
 * buildChild, which calls create for a nested symbol, so a tree of clips grows one level at a
 * time. Definitions and timelines are dropped together by clear, while registered classes stay.
 */
#include "display/SymbolLibrary.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "display/Shape.h"
#include "display/Sprite.h"
#include "display/SvgShape.h"
#include "display/SymbolParser.h"
#include "display/TextField.h"
#include "display/TextFormat.h"

namespace display {

namespace fs = std::filesystem;

namespace {

std::string fileLabel(const std::string& name) {
    return "symbols/" + name + ".json";
}

// Accepts ASCII-style names such as "Message_Box2" and refuses "message-box" or an empty string.
bool isPlainName(const std::string& s) {
    if (s.empty()) return false;
    // The bytes are read as unsigned char because std::isalnum is undefined for negative values,
    // which a plain char can give for non-ASCII text.
    for (unsigned char c : s)
        if (!(std::isalnum(c) || c == '_')) return false;
    return true;
}

// Which elements of which art files exist, each file parsed once per check.
class ArtIndex {
public:
    // The index owns its handles, so a caller must not unref one or use it after the index is
    // gone.
    ~ArtIndex() {
        for (auto& [path, h] : handles_)
            if (h) g_object_unref(h);
    }
    // Null when the file cannot be read as SVG.
    RsvgHandle* handle(const fs::path& file) {
        auto it = handles_.find(file.string());
        if (it != handles_.end()) return it->second;
        GError* err = nullptr;
        RsvgHandle* h = rsvg_handle_new_from_file(file.string().c_str(), &err);
        if (err) g_error_free(err);
        // A failed parse is stored too, as null, so a broken file is not parsed again on the next
        // request.
        handles_[file.string()] = h;
        return h;
    }

private:
    std::map<std::string, RsvgHandle*> handles_;
};

}  // namespace

// Gives an empty path for any refused name, which callers must test for or pass on as a file that
// cannot be opened. With the art folder "art", "ui/box.svg" gives "art/ui/box.svg", while
// "../box.svg" and "ui/box.png" give nothing.
fs::path SymbolLibrary::artPath(const std::string& file) const {
    const fs::path p(file);
    // Art names come from our own files, but a path out of the art folder is never followed.
    if (file.empty() || p.is_absolute() || p.has_root_name()) return {};
    // The test is on whole path components, so "a..b.svg" is allowed and "ui/../box.svg" is not,
    // even though it would end up inside the folder.
    for (const auto& part : p)
        if (part == "..") return {};
    if (p.extension() != ".svg") return {};
    // Joining with an absolute path would replace the art folder altogether, which is why those
    // were turned away above.
    return artFolder_ / p;
}

void SymbolLibrary::load(const fs::path& symbolFolder, const fs::path& artFolder,
                         ArtCheck artCheck) {
    // The old content goes before anything is tested, so a missing folder also leaves the library
    // without symbols.
    clear();
    // Must be set before check runs, since artPath resolves names against it.
    artFolder_ = artFolder;
    std::error_code ec;
    if (!fs::is_directory(symbolFolder, ec))
        throw SymbolError(symbolFolder.filename().string(), "", "is not a folder of symbols");
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(symbolFolder, ec))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    // Directory order is unspecified; sorting makes the first fault reported the same on each run.
    std::sort(files.begin(), files.end());
    try {
        for (const auto& f : files) {
            std::ifstream in(f, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            if (!in) throw SymbolError(fileLabel(f.stem().string()), "", "cannot be read");
            addSymbol(f.stem().string(), text.str());
        }
        // Runs only after every file is in, because a symbol may refer to one whose file sorts
        // later.
        check(artCheck);
    } catch (...) {
        // Whatever was thrown, the symbols added so far are dropped, so a half-loaded set is never
        // left behind.
        clear();
        throw;
    }
}

void SymbolLibrary::addSymbol(const std::string& name, const std::string& jsonText) {
    const std::string label = fileLabel(name);
    if (!isPlainName(name))
        throw SymbolError(label, "", "a symbol's file name must be letters, digits and _");
    if (has(name)) throw SymbolError(label, "", "a symbol of that name is loaded already");
    // Parsing comes before the insertion, so a throw from the parser leaves the map as it was.
    defs_.emplace(name, parseSymbol(name, label, jsonText));
}

void SymbolLibrary::clear() {
    defs_.clear();
    timelines_.clear();
}

void SymbolLibrary::check(ArtCheck artCheck) const {
    ArtIndex art;
    // Remembers paths already seen on disk, so art shared by many children is looked up once per
    // check.
    std::set<fs::path> files;  // found already
    const auto checkArtRef = [&](const SymbolDef& def, const std::string& field,
                                 const std::string& file, const std::string& element) {
        const fs::path p = artPath(file);
        if (p.empty())
            throw SymbolError(def.file, field + ".art",
                              "must be an .svg file inside the art folder: \"" + file + "\"");
        std::error_code ec;
        if (!files.count(p) && !fs::is_regular_file(p, ec))
            throw SymbolError(def.file, field + ".art", "no art file \"" + file + "\"");
        files.insert(p);
        // Returns before any SVG is parsed, which is what keeps this mode cheap.
        if (artCheck == ArtCheck::Files) return;
        RsvgHandle* h = art.handle(p);
        if (!h) throw SymbolError(def.file, field + ".art", "\"" + file + "\" is not valid SVG");
        // librsvg names an element by its fragment, so id "door" is asked for as "#door". An empty
        // id means the whole drawing and needs no lookup.
        if (!element.empty() && !rsvg_handle_has_sub(h, ("#" + element).c_str()))
            throw SymbolError(def.file, field + ".element",
                              "\"" + file + "\" has no element \"" + element + "\"");
    };

    // This pass must finish before the search below, which fetches nested symbols with at() and
    // counts on each of them existing.
    for (const auto& [name, def] : defs_) {
        for (const auto& c : def.children) {
            if (c.kind == SymbolChildDef::Kind::Symbol && !has(c.symbol))
                throw SymbolError(def.file, c.field + ".symbol",
                                  "no symbol named \"" + c.symbol + "\"");
            if (c.kind == SymbolChildDef::Kind::Art) checkArtRef(def, c.field, c.art, c.element);
            if (c.mask && !c.mask->art.empty())
                checkArtRef(def, c.field + ".mask", c.mask->art, c.mask->element);
        }
    }

    // A symbol that holds itself, however deep, would build without end.
    enum class Mark { None, Open, Done };
    // Marks are written under def.name but read under map keys and child symbol names, so a
    // definition's name must equal its key. A symbol not seen yet reads as None, the zero value.
    std::map<std::string, Mark> marks;
    // Depth-first search in which Open means still on the current path. If A holds B and B holds
    // A, visiting A opens A, then B, and B's child finds A Open, so the error names B's file.
    // Meeting a Done symbol is fine: two parents may share one child.
    std::function<void(const SymbolDef&)> visit = [&](const SymbolDef& def) {
        marks[def.name] = Mark::Open;
        for (const auto& c : def.children) {
            if (c.kind != SymbolChildDef::Kind::Symbol) continue;
            const Mark m = marks[c.symbol];
            if (m == Mark::Open)
                throw SymbolError(def.file, c.field + ".symbol",
                                  "\"" + c.symbol + "\" holds \"" + def.name +
                                      "\" itself, so it would never end");
            if (m == Mark::None) visit(defs_.at(c.symbol));
        }
        marks[def.name] = Mark::Done;
    };
    for (const auto& [name, def] : defs_)
        if (marks[name] == Mark::None) visit(def);
}

std::vector<std::string> SymbolLibrary::names() const {
    std::vector<std::string> out;
    for (const auto& [name, def] : defs_) out.push_back(name);
    return out;
}

// The reference stays good while other symbols are added, but clear or load ends it.
const SymbolDef& SymbolLibrary::definition(const std::string& name) const {
    auto it = defs_.find(name);
    if (it == defs_.end()) throw SymbolError(fileLabel(name), "", "no symbol of that name");
    return it->second;
}

// An unknown name throws before anything is cached. After a reload, clips already made keep the
// old timeline and later calls build a new one.
std::shared_ptr<const TimelineDescription> SymbolLibrary::timeline(const std::string& name) {
    if (auto it = timelines_.find(name); it != timelines_.end()) return it->second;
    const SymbolDef& def = definition(name);
    auto t = std::make_shared<TimelineDescription>();
    t->totalFrames = def.frames;
    for (const auto& l : def.labels) t->labels.push_back({l.name, l.frame});
    for (const auto& c : def.children) {
        TimelineChild tc;
        tc.name = c.name;
        tc.symbol = c.kind == SymbolChildDef::Kind::Symbol ? c.symbol : std::string();
        tc.firstFrame = c.firstFrame;
        tc.lastFrame = c.lastFrame;
        for (const auto& k : c.keyframes)
            tc.keyframes.push_back(
                {k.frame, k.x, k.y, k.scaleX, k.scaleY, k.rotation, k.alpha, k.visible, k.tween});
        // A clip may outlive a reload of the library, or the library itself: its timeline keeps
        // its own copy of each child and builds nothing once the library is gone.
        auto cd = std::make_shared<const SymbolChildDef>(c);
        // The factory captures a bare this, and the weak token tells it whether the library still
        // exists. It must stay weak: a shared one would keep the token alive and the test would
        // never fail.
        std::weak_ptr<const int> alive = alive_;
        // Only the child's own description is frozen; nested symbols and the art folder are looked
        // up when the factory runs, so after a reload an old clip gets the new versions.
        tc.factory = [this, cd, alive]() -> std::shared_ptr<DisplayObject> {
            if (alive.expired()) return nullptr;
            try {
                return buildChild(*cd);
            } catch (const SymbolError&) {
                return nullptr;  // a nested symbol dropped by a reload
            }
        };
        t->children.push_back(std::move(tc));
    }
    timelines_[name] = t;
    return t;
}

std::shared_ptr<MovieClip> SymbolLibrary::createPlain(const std::string& name) {
    return std::make_shared<MovieClip>(timeline(name));
}

std::shared_ptr<MovieClip> SymbolLibrary::create(const std::string& name) {
    // An empty factory counts as none registered and falls through to a plain clip. A factory must
    // not call create with its own symbol's name, or it would call itself without end.
    if (auto it = classes_.find(name); it != classes_.end() && it->second) {
        definition(name);  // an unknown symbol fails the same way with or without a class
        return it->second();
    }
    return createPlain(name);
}

void SymbolLibrary::registerClass(const std::string& name, ClassFactory factory) {
    classes_[name] = std::move(factory);
}

void SymbolLibrary::installAsResolver() {
    // The resolver holds a bare pointer to this library, which must therefore outlive its
    // installation. Testing has first turns an unknown name into null instead of a SymbolError.
    setSymbolResolver([this](const std::string& symbol) -> std::shared_ptr<DisplayObject> {
        if (!has(symbol)) return nullptr;
        return create(symbol);
    });
}

// Builds a fresh object for one child on each call. Position, scale and alpha are not set here;
// they are in the keyframes that timeline copies.
std::shared_ptr<DisplayObject> SymbolLibrary::buildChild(const SymbolChildDef& c) {
    std::shared_ptr<DisplayObject> obj;
    switch (c.kind) {
        case SymbolChildDef::Kind::Symbol:
            obj = create(c.symbol);
            break;
        case SymbolChildDef::Kind::Art:
            obj = std::make_shared<SvgShape>(artPath(c.art), c.element);
            break;
        case SymbolChildDef::Kind::Text: {
            auto tf = std::make_shared<TextField>();
            const SymbolTextDef& t = c.text;
            TextFormat f;
            f.size = t.size;
            f.bold = t.bold;
            f.italic = t.italic;
            f.color = t.color;
            f.align = textAlignFromName(t.align);
            f.leading = t.leading;
            tf->setFieldSize(t.width, t.height);
            tf->setDefaultTextFormat(f);
            tf->setMultiline(t.multiline);
            tf->setWordWrap(t.wrap);
            tf->setSelectable(t.selectable);
            // The character limit is passed on for input fields only, so maxChars on a static text
            // has no effect.
            if (t.input) {
                tf->setType(TextFieldType::Input);
                tf->setMaxChars(t.maxChars);
            }
            if (t.html)
                tf->setHtmlText(t.value);
            else
                tf->setText(t.value);
            obj = tf;
            break;
        }
        case SymbolChildDef::Kind::Hit: {
            // Invisible but solid to taps: a fill with no opacity. Like any drawn part it hands
            // the tap to its holder, so the clip that holds it is the tap's target.
            auto s = std::make_shared<Shape>();
            s->graphics().beginFill(0x000000, 0);
            s->graphics().drawRect(0, 0, c.hitWidth, c.hitHeight);
            s->graphics().endFill();
            obj = s;
            break;
        }
        case SymbolChildDef::Kind::Holder:
            obj = std::make_shared<Sprite>();
            break;
    }
    // A registered class may hand back null, which is passed on before the object is touched.
    if (!obj) return nullptr;
    obj->setMouseEnabled(c.mouseEnabled);
    if (c.mask) {
        std::shared_ptr<DisplayObject> m;
        if (!c.mask->art.empty()) {
            m = std::make_shared<SvgShape>(artPath(c.mask->art), c.mask->element);
        } else {
            auto s = std::make_shared<Shape>();
            s->graphics().beginFill(0xFFFFFF, 1);
            s->graphics().drawRect(c.mask->x, c.mask->y, c.mask->width, c.mask->height);
            s->graphics().endFill();
            m = s;
        }
        // The mask lives inside what it clips, so it moves with it; drawings and texts have no
        // children and are put in a holder for it.
        std::shared_ptr<DisplayObjectContainer> holder;
        if (auto* cont = obj->asContainer()) {
            holder = std::static_pointer_cast<DisplayObjectContainer>(obj);
            (void)cont;
            holder->addChild(m);
            obj->setMask(m);
        } else {
            auto s = std::make_shared<Sprite>();
            s->addChild(obj);
            s->addChild(m);
            // The mask is set on the content, not on the new Sprite, while both sit inside it as
            // siblings. The Sprite is what gets returned, so whatever moves the child moves
            // content and mask together.
            obj->setMask(m);
            // The wrapper now stands in for the child, so it needs the same mouse setting as the
            // object it holds.
            s->setMouseEnabled(c.mouseEnabled);
            obj = s;
        }
    }
    return obj;
}

SymbolLibrary& SymbolLibrary::shared() {
    static SymbolLibrary lib;
    return lib;
}

}  // namespace display
