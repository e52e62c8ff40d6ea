#pragma once
// The upgrade page: ten part slots on a diagram of the pet's insides, each stepped through the
// owned parts of its kind with "Stock" before the first. Every step is fitted at once, within the
// rules: advanced parts need the BIOS flash, brain and comms need a drive (reactive comms also
// the drivers), the drive stays while programs are installed, and the processor stack is built
// core, heatsink, CPU fan.
#include <array>
#include <memory>
#include <string>

#include "IGM/workshop/WorkshopPage.h"
#include "KezTypes.h"

class UpgradePage : public WorkshopPage {
public:
    static constexpr const char* SYMBOL = "UpgradePage";
    static constexpr int SLOTS = 10;
    // Slot names in slot order; the name of each slot's button and diagram part.
    static constexpr const char* SLOT_NAMES[SLOTS] = {
        "Drawer", "Brain", "Comms", "Mem", "Core", "Heatsink", "CPUFan", "Fan", "Hdd", "Power"};

    UpgradePage();

    void setupMenu() override;
    void updateDiagram();
    void updateComponent(const std::string& reference);
    void selectComponent(display::MouseEvent& click);
    // Shows a slot: its part's picture, the arrows that step through what is owned, its guide.
    void selectSlot(int slot);
    void cycleComponents(display::MouseEvent& click);
    // Applies the rules to the working slots after a step and writes them to the pet.
    void updateCurrent(const std::string& reference);
    void checkForBiosOrHDDUpgradeRequirement(const std::string& reference);
    void selectfromCPUStack(display::MouseEvent& click);
    void updateCPUStack(const std::string& slotName);
    void refreshSysStatsWindow();
    void removeListeners() override;

    std::shared_ptr<display::MovieClip> upgradeWindow() const;
    std::shared_ptr<display::MovieClip> windowPart(const std::string& name) const;
    std::shared_ptr<display::DisplayObject> diagramPart(const std::string& slotName) const;

    std::array<std::string, SLOTS> currentUpgradeArray;
    std::array<kez::RefListPtr, SLOTS> ownedLists;
    int startIndexForUpgrades = -1;
    std::string previousSelectedComponent = "Stock";
    double referenceWidth = 0;
    std::shared_ptr<StdInvisBtn> prevItem, nextItem;

private:
    static std::array<std::string*, SLOTS> fittedFields();
    void refuse(int slot, const std::string& key);
};
