#pragma once
// The game's symbol library (assets/symbols, art in assets/art), loaded and checked on first use,
// with the game's classes tied to their symbols.
#include <memory>
#include <string>

#include "display/SymbolLibrary.h"

class GameSymbols {
public:
    GameSymbols() = delete;

    // Throws display::SymbolError when a symbol file is broken: the game cannot run without its
    // clips, so it stops at start-up rather than showing holes later.
    static display::SymbolLibrary& library();
    static std::shared_ptr<const display::TimelineDescription> timeline(const std::string& symbol);
};
