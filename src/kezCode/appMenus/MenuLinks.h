#pragma once
// Opening a web page from a menu. An address the build leaves empty is never handed on: the
// button just does nothing.
#include <string>

#include "platform/LinkOpener.h"

class MenuLinks {
public:
    MenuLinks() = delete;
    static platform::LinkResult open(const std::string& address);
};
