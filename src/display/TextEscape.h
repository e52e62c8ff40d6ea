#pragma once
// Text that the player typed (the pet's name) is shown literally: before it is joined into the
// markup of a text field its markup characters become entities.
#include <string>
#include <string_view>

namespace display {

// Escapes &, <, >, " and ' so that the text reads exactly as typed inside markup.
std::string escapeMarkup(std::string_view text);

}  // namespace display
