#pragma once
// The drive screen: a monitor with three views (temporary files, fragmentation, registry
// leftovers), each with a single-use program that clears its wear for one kit. It never holds
// the player.
#include <memory>
#include <string>

#include "IGM/workshop/serviceBay/ServiceBayScreen.h"

class ServiceBayHDD : public ServiceBayScreen {
public:
    static constexpr const char* SYMBOL = "ServiceBayHDD";
    static constexpr const char* DEFRAG_KIT = "Repairkit004";
    static constexpr const char* CLEANUP_KIT = "Repairkit005";
    static constexpr const char* REGISTRY_KIT = "Repairkit006";
    static constexpr double RUN_X = -2;
    static constexpr double PARKED_X = -400;

    ServiceBayHDD();

    void setupMenu();
    void refereshPieDiag();
    void refreshDefragGrid();
    void refreshUnusedEntries();

    std::shared_ptr<display::MovieClip> hddScreens() const;
    std::shared_ptr<StdInvisBtn> runCleanup, runDefrag, runRegistry;
    std::shared_ptr<StdInvisBtn> tabClean, tabDefrag, tabRegistry;

protected:
    void removeListeners() override;

private:
    void addHDDListeners();
    void navHDDMonitor(display::MouseEvent& click);
    void runCleanupProg(display::MouseEvent& click);
    void defragHDD(display::MouseEvent& click);
    void clearRegEntries(display::MouseEvent& click);
    void onBack(display::MouseEvent& click);
    // The part of the view shown, or null.
    std::shared_ptr<display::DisplayObject> viewPart(const std::string& name) const;
};
