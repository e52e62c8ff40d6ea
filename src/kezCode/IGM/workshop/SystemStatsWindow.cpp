/*
 * Labels the stats window and draws its bars and figures for the pages that share it. The caller
 * keeps the width that setUp returns and hands it to each redraw; the class itself holds no state.
 */
#include "IGM/workshop/SystemStatsWindow.h"

#include <cmath>
#include <string>

#include "AllGameText.h"
#include "IGM/workshop/StatsRatioBar.h"
#include "IGM/workshop/WorkshopPageLinks.h"
#include "KezMain.h"
#include "controllers/Kezmind.h"

namespace {
// Rounds down, so 2.9 prints as "2". The finite check comes first because converting an infinite
// or undefined number to an integer has no defined result.
std::string whole(double v) {
    if (!std::isfinite(v)) return "0";
    return std::to_string(static_cast<long long>(std::floor(v)));
}
}  // namespace

// Returns 0 when the window or its reference bar is missing, which makes redraw draw bars of no
// width.
double SystemStatsWindow::setUp(const std::shared_ptr<display::MovieClip>& window) {
    if (!window) return 0;
    static const char* const labels[][2] = {
        {"sysStatsHeatOutputTF", "workShopStatsWindow_HeatOutput"},
        {"sysStatsPowerDrawTF", "workShopStatsWindow_PowerDraw"},
        {"sysStatsFreeSpaceTF", "workShopStatsWindow_FreeSpace"},
        {"sysStatsFreeCPUSpeed", "workShopStatsWindow_CPUSpeed"},
        {"sysStatsFreeMemory", "workShopStatsWindow_Memory"}};
    for (const auto& l : labels) WorkshopPageLinks::setKey(window.get(), l[0], l[1]);
    if (auto mem = window->getChildByNameAs<display::MovieClip>("memBar"))
        WorkshopPageLinks::setKey(mem.get(), "SSMemBarTF", "workShopStatsWindow_SSMemBar");
    auto ref = window->getChildByName("referenceBar");
    return ref ? ref->width() : 0;
}

void SystemStatsWindow::redraw(const std::shared_ptr<display::MovieClip>& window, double W) {
    if (!window) return;
    const auto bar = [&](const char* name) {
        return window->getChildByNameAs<display::MovieClip>(name);
    };
    StatsRatioBar::show(bar("powerBar"), Kezmind::currentConsumptionRate, KezMain::maxDraw, W,
                        false);
    StatsRatioBar::show(bar("heatBar"), Kezmind::currentHeatOutput, KezMain::maxHeat, W, false);
    if (auto mem = bar("memBar"))
        mem->gotoAndStop(Kezmind::currentMemory == 0 ? 1.0 : Kezmind::currentMemory + 1);
    // With no speed the text box gets a fixed message instead of a figure, matching the full bar.
    if (Kezmind::currentCoreSpeed == 0) {
        StatsRatioBar::showFull(bar("speedBar"), W);
        WorkshopPageLinks::setKey(window.get(), "speedDataTextBox", "speedDataTextBoxInit");
    } else {
        StatsRatioBar::show(bar("speedBar"), Kezmind::currentCoreSpeed, KezMain::maxSpeed, W, true);
        WorkshopPageLinks::setText(
            window.get(), "speedDataTextBox",
            whole(Kezmind::currentCoreSpeed) + " / " + whole(KezMain::maxSpeed));
    }
    if (KezMain::maxSpace == 0) {
        StatsRatioBar::showFull(bar("spaceBar"), W);
        WorkshopPageLinks::setKey(window.get(), "spaceDataTextBox", "spaceDataTextBoxInit");
    } else {
        // With 100 of space and 24.5 used, free is 75: the text reads "75 / 100", and a width of
        // 200 gives a bar 150 wide on frame 76.
        const double free = std::floor(KezMain::maxSpace - Kezmind::currentHardDriveUsage);
        StatsRatioBar::show(bar("spaceBar"), free, KezMain::maxSpace, W, true);
        WorkshopPageLinks::setText(window.get(), "spaceDataTextBox",
                                   whole(free) + " / " + whole(KezMain::maxSpace));
    }
}
