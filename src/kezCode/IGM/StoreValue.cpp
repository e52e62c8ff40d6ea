/*
 * Picks a badge frame by comparing the price with ascending upper limits and stops the timeline
 * there.
 */
#include "IGM/StoreValue.h"

#include <cmath>

#include "reuse/GameSymbols.h"

StoreValue::StoreValue(double x, double y, kez::Number price)
    : MovieClip(GameSymbols::timeline(SYMBOL)) {
    stop();
    setX(x);
    setY(y);
    showValue(price);
}

std::string StoreValue::bandFor(kez::Number price) {
    // Each band excludes its lower bound and includes its upper one.
    static const std::pair<double, const char*> bands[] = {
        {1000, "1-1000"},          {5000, "1001-5000"},       {15000, "5001-15000"},
        {30000, "15001-30000"},    {60000, "30001-60000"},    {120000, "60001-120000"},
        {240000, "120001-240000"}, {480000, "240001-480000"}, {960000, "480001-960000"}};
    // NaN needs its own test, as it fails every comparison and would otherwise fall through to the
    // top band.
    if (std::isnan(price) || price <= 1) return "";
    // The first limit not below the price wins: 5000 gives "1001-5000", while 5000.5 gives
    // "5001-15000".
    for (const auto& [upTo, label] : bands)
        if (price <= upTo) return label;
    return "960000Plus";
}

void StoreValue::showValue(kez::Number price) {
    const std::string band = bandFor(price);
    if (band.empty())
        gotoAndStop(1);
    else
        gotoAndStop(band);
}
