#pragma once
// Ties the pet's symbols (its parts, cosmetic layers, eyes, drawer and cable) to their classes.
namespace display {
class SymbolLibrary;
}

class PetSymbols {
public:
    PetSymbols() = delete;
    static void registerClasses(display::SymbolLibrary& lib);
};
