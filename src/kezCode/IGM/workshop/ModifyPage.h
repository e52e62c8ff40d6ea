#pragma once
// The modify page: six modification slots stepped like the decorate page's, and the ON / OFF
// switch of the pet's head nubs.
#include <memory>
#include <string>
#include <vector>

#include "IGM/workshop/WorkshopPage.h"
#include "IGM/workshop/WorkshopSlotCycle.h"
#include "KezTypes.h"

class ModifyPage : public WorkshopPage {
public:
    static constexpr const char* SYMBOL = "ModifyPage";
    ModifyPage();

    void setupMenu() override;
    int setDecoarion(int position, const kez::RefListPtr& list, const std::string& direction);
    void checkStartingIndexs();
    void refreshSlots();
    void somethingNeedDoingAKA_CYCLE_ITEMS(display::MouseEvent& click);
    // ON or OFF; null at set-up only shows the switch as it stands.
    void toggleHeadNubs(display::MouseEvent* click);
    void removeListeners() override;

    std::shared_ptr<display::DisplayObjectContainer> choosyButtons() const;
    std::shared_ptr<display::MovieClip> nubsToggle() const;

    std::shared_ptr<StdInvisBtn> nubsOn, nubsOff;
    int startIndexEye = -1, startIndexHead = -1, startIndexBody = -1, startIndexWing = -1,
        startIndexHalo = -1, startIndexLeg = -1;
    kez::RefListPtr cosmetEyeMod, cosmetHeadMod, cosmetBodyMod, cosmetWingMod, cosmetHaloMod,
        cosmetLegMod;
    std::string currentEyeMod, currentHeadMod, currentBodyMod, currentWingMod, currentHaloMod,
        currentLegMod;
    std::string placeHolderStringReference;
    std::vector<std::string> itemSlots = {"haloItem", "headItem", "wingItem",
                                          "bodyItem", "eyeItem",  "legItem"};

private:
    std::vector<WorkshopSlot> slots();
    void onNubs(display::MouseEvent& click);
};
