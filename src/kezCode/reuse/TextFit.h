#pragma once
// Texts whose length the player chooses (the pet's name and the lines that carry it) keep to
// their boxes: the text size steps down a point at a time until the text fits.
#include "display/TextField.h"

class TextFit {
public:
    TextFit() = delete;

    // Sets the field's text size to the largest whole size from `largest` down to `smallest` at
    // which its text, as it stands, fits the box; `smallest` when none does. Text set later keeps
    // that size until the field is fitted again. Returns whether the text fits.
    static bool shrinkToFit(display::TextField& field, double largest, double smallest);
};
