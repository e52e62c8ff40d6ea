#pragma once
// The decorate page: eight cosmetic slots (four colours, the eye colour, three decals), each
// stepped through the owned items of its kind by a back and a forward arrow. Every step is worn
// at once: the slot of KezMain, the simulation's worn lists and the pet on screen.
#include <memory>
#include <string>
#include <vector>

#include "IGM/workshop/WorkshopPage.h"
#include "IGM/workshop/WorkshopSlotCycle.h"
#include "KezTypes.h"

class DecoratePage : public WorkshopPage {
public:
    static constexpr const char* SYMBOL = "DecoratePage";
    DecoratePage();

    void setupMenu() override;
    // One step of the ring; the chosen reference is left in placeHolderStringReference.
    int setDecoarion(int position, const kez::RefListPtr& list, const std::string& direction);
    void checkStartingIndexs();
    void refreshSlots();
    void somethingNeedDoingAKA_CYCLE_ITEMS(display::MouseEvent& click);
    void removeListeners() override;

    std::shared_ptr<display::DisplayObjectContainer> choosyButtons() const;

    int startIndexHalo = -1, startIndexHead = -1, startIndexWing = -1, startIndexBody = -1,
        startIndexEyeColour = -1, startIndexLWingDecal = -1, startIndexRWingDecal = -1,
        startIndexBodyDecal = -1;
    kez::RefListPtr cosmetHaloColours, cosmetHeadColours, cosmetWingColours, cosmetBodyColours,
        cosmetEyeColours, decalArray, wingDecalArray;
    std::string currentHaloColour, currentHeadColour, currentWingColour, currentBodyColour,
        currentEyeColour, currentLWingDecal, currentRWingDecal, currentBodyDecal;
    std::string placeHolderStringReference;
    int eyeTint = 0;
    std::vector<std::string> itemSlots = {"haloItem",  "headItem",  "bodyItem",  "wingItem",
                                          "bodyItemD", "rWingItem", "lWingItem", "eyeItem"};

private:
    std::vector<WorkshopSlot> slots();
};
