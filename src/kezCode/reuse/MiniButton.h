#pragma once
// A small labelled plate (text field `btnText`), such as the graphics-quality buttons.
#include <string>

#include "display/MovieClip.h"

class MiniButton : public display::MovieClip {
public:
    MiniButton(double x, double y, const std::string& text);
};
