#pragma once
// Plain text placed inside markup, the game's or Pango's: the text the player typed (the pet's
// name) before it is joined into a text field's markup, and the text a field hands to Pango.
#include <string>
#include <string_view>

namespace display {

// Escapes &, <, >, " and ' so that the text reads exactly as typed inside markup; ' becomes the
// numeric &#39;, which both the game's markup and Pango's read.
std::string escapeMarkup(std::string_view text);

}  // namespace display
