/*
 * Keeps one resolver for the whole process and uses it to turn a symbol name into a display
 * object; with none installed the result is null, and builds without NDEBUG report any null result
 * on stderr.
 */
#include <cstdio>

#include "display/DisplayObject.h"
#include "display/TimelineDescription.h"

namespace display {

namespace {
SymbolResolver& installed() {
    static SymbolResolver r;
    return r;
}
}  // namespace

void setSymbolResolver(SymbolResolver resolver) {
    installed() = std::move(resolver);
}

std::shared_ptr<DisplayObject> resolveSymbol(const std::string& symbol) {
    std::shared_ptr<DisplayObject> o;
    if (installed()) o = installed()(symbol);
#ifndef NDEBUG
    if (!o) std::fprintf(stderr, "display: no symbol named \"%s\"\n", symbol.c_str());
#endif
    return o;
}

}  // namespace display
