/*
 * Turns catalogue keys and numbers into display text; the battery join relies on the other two
 * functions and appends its pieces in stored order, with nothing between them.
 */
#include "storeItems/ItemTexts.h"

#include <cmath>
#include <cstdio>

#include "AllGameText.h"

namespace itemTexts {

std::string lookup(const std::string& key) {
    return AllGameText::getTextForTF(key).value_or(std::string());
}

std::string formatNumber(kez::Number value) {
    // NaN and the infinities come out as "0", not as "nan" or "inf".
    if (!std::isfinite(value)) return "0";
    char buf[64];
    // Whole values below 1e15 print in full, so 250.0 gives "250"; from there on %.15g takes over
    // and 1e15 itself prints as "1e+15".
    if (value == std::trunc(value) && std::fabs(value) < 1e15) {
        std::snprintf(buf, sizeof buf, "%.0f", value);
    } else {
        std::snprintf(buf, sizeof buf, "%.15g", value);
    }
    return buf;
}

std::string joinBatteryDetails(const BatteryValues& battery, kez::Int charge) {
    std::string out;
    for (const DetailsPiece& piece : battery.details) {
        switch (piece.kind) {
            case DetailsPiece::Kind::Key:
                out += lookup(piece.text);
                break;
            case DetailsPiece::Kind::Text:
                out += piece.text;
                break;
            // The caller's charge, not the row's defaultCharge.
            case DetailsPiece::Kind::Charge:
                out += formatNumber(charge);
                break;
            case DetailsPiece::Kind::NumCharges:
                out += formatNumber(battery.numCharges);
                break;
            case DetailsPiece::Kind::DiminishVal:
                out += formatNumber(battery.diminishVal);
                break;
        }
    }
    return out;
}

}  // namespace itemTexts
