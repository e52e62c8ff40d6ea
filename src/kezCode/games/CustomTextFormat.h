#pragma once
// Text formats, outline and drop-shadow filters and text fields for the texts the mini-games
// build in code.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "display/BitmapFilter.h"
#include "display/TextField.h"
#include "display/TextFormat.h"

class CustomTextFormat {
public:
    static constexpr const char* FONT_TYPE = "Arial";
    static constexpr double FONT_SIZE = 20;
    static constexpr bool FONT_BOLD = true;
    static constexpr std::uint32_t FONT_COLOUR = 0xFF6633;
    static constexpr const char* FONT_ALIGN = "center";

    // Each value left out takes its default.
    display::TextFormat newTextFormat(std::optional<std::string> font = std::nullopt,
                                      std::optional<double> size = std::nullopt,
                                      std::optional<bool> bold = std::nullopt,
                                      std::optional<std::uint32_t> colour = std::nullopt,
                                      std::optional<std::string> align = std::nullopt) const;

    // "outline" (a glow; distance and angle play no part) or "drop shadow"; any other kind
    // gives no filter.
    std::optional<display::BitmapFilter> textFilter(const std::string& kind, std::uint32_t colour,
                                                    double distance, double angle, double alpha,
                                                    double blurX, double blurY,
                                                    double strength) const;

    // A display-only field with the format as its default, after setting the format's
    // alignment to align (the caller's format changes too). The caller adds it to the display.
    std::shared_ptr<display::TextField> createTextField(double x, double y, double width,
                                                        double height, display::TextFormat& format,
                                                        const std::string& align,
                                                        bool selectable = false,
                                                        bool wordWrap = true,
                                                        bool multiline = true) const;
};
