#pragma once
#include <string>

#include "display/SymbolDefinition.h"
#include "display/SymbolError.h"

namespace display {

// Reads the text of one symbol file into its definition. `file` is how messages name the file.
// Checks everything that one file can tell on its own (types, ranges, unknown fields, frame
// numbers); references to other symbols and to art are checked by the library. Throws
// SymbolError naming the file and the first faulty field.
SymbolDef parseSymbol(const std::string& name, const std::string& file, const std::string& text);

// "#RRGGBB" as 0xRRGGBB; false for anything else.
bool parseSymbolColour(const std::string& text, uint32_t& out);

}  // namespace display
