#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "display/MovieClip.h"
#include "display/SymbolDefinition.h"
#include "display/SymbolError.h"
#include "display/TimelineDescription.h"

namespace display {

// The clips of the game as data: every symbol file of a folder (see docs/symbols.md), checked
// when the library loads, built into timeline clips by name. A symbol may be tied to a class
// (a MovieClip subclass such as the message box); creating that symbol, on its own or nested
// in another, then makes an object of the class, which takes its timeline from here.
class SymbolLibrary {
public:
    using ClassFactory = std::function<std::shared_ptr<MovieClip>()>;

    SymbolLibrary() = default;
    SymbolLibrary(const SymbolLibrary&) = delete;
    SymbolLibrary& operator=(const SymbolLibrary&) = delete;

    // How far references to art are checked: that every element named is in its file (which
    // parses every file), or only that the files are there (the game at start-up, whose art is
    // checked whole by the tests; a missing element then draws nothing).
    enum class ArtCheck { Elements, Files };

    // Reads every *.json file of `symbolFolder` (a symbol is named after its file) and checks
    // the whole library; art is looked up under `artFolder`. Throws SymbolError naming the file
    // and field of the first fault; the library then holds nothing.
    void load(const std::filesystem::path& symbolFolder, const std::filesystem::path& artFolder,
              ArtCheck artCheck = ArtCheck::Elements);
    // Adds one symbol from the text of a file, unchecked until check() (tools and tests).
    void addSymbol(const std::string& name, const std::string& jsonText);
    void setArtFolder(const std::filesystem::path& artFolder) { artFolder_ = artFolder; }
    // References to other symbols (which must exist and must not contain the symbol itself)
    // and to art files and their elements.
    void check(ArtCheck artCheck = ArtCheck::Elements) const;
    void clear();

    bool has(const std::string& name) const { return defs_.count(name) != 0; }
    std::vector<std::string> names() const;
    // Throws SymbolError for an unknown name.
    const SymbolDef& definition(const std::string& name) const;
    // The timeline of a symbol, built once and shared by all its clips.
    std::shared_ptr<const TimelineDescription> timeline(const std::string& name);
    // A clip of the symbol: an object of its class when one is registered, else a plain clip.
    // Throws SymbolError for an unknown name.
    std::shared_ptr<MovieClip> create(const std::string& name);
    // A plain clip of the symbol even when a class is registered for it (the classes use it).
    std::shared_ptr<MovieClip> createPlain(const std::string& name);

    void registerClass(const std::string& name, ClassFactory factory);
    bool hasClass(const std::string& name) const { return classes_.count(name) != 0; }

    // Lets the runtime's symbol resolver build symbols from this library.
    void installAsResolver();

    const std::filesystem::path& artFolder() const { return artFolder_; }
    // An art file named in a symbol, or empty when the name could leave the art folder.
    std::filesystem::path artPath(const std::string& file) const;

    // The library of the running game.
    static SymbolLibrary& shared();

private:
    std::shared_ptr<DisplayObject> buildChild(const SymbolChildDef& child);

    std::map<std::string, SymbolDef> defs_;
    std::map<std::string, std::shared_ptr<const TimelineDescription>> timelines_;
    std::map<std::string, ClassFactory> classes_;
    std::filesystem::path artFolder_;
    std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

}  // namespace display
