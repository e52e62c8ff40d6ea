#pragma once
// Builds the starting state of both inventories and the per-kind nub-count tables of a new
// game. Every list is new, so a reset leaves nothing of the previous pet behind.
#include <vector>

#include "KezTypes.h"

class ArrayController {
public:
    using NubTable = std::vector<std::vector<kez::Number>>;
    using ConsumableTree = std::vector<kez::RefListPtr>;
    using WorkshopTree = std::vector<std::vector<std::vector<kez::RefListPtr>>>;

    // What setupStartingArrays hands back, in the order the callers take it.
    struct StartingArrays {
        NubTable headNubCountPerType;
        NubTable bodyNubCountPerType;
        ConsumableTree consumableInventory;
        WorkshopTree workshopInventory;
    };

    // How many lists each group of the workshop tree holds, by category and group.
    static const std::vector<std::vector<size_t>>& workshopShape();

    StartingArrays setupStartingArrays();

private:
    static kez::RefListPtr fresh() { return std::make_shared<kez::RefList>(); }

    kez::RefListPtr batteriesInventory, repairkitsInventory;

    kez::RefListPtr cosmetHaloColourInventory, cosmetHeadColourInventory, cosmetBodyColourInventory,
        cosmetBodyDecalInventory, cosmetWingColourInventory, cosmetWingDecalInventory,
        cosmetEyeColourInventory;
    kez::RefListPtr placeHolderArray;
    kez::RefListPtr cosmetHaloModInventory, cosmetHeadModInventory, cosmetBodyModInventory,
        cosmetWingModInventory, cosmetEyeModInventory, cosmetLegModInventory;
    kez::RefListPtr upgradesMemory, upgradesCore, upgradesStorage, upgradesDrawers,
        upgradesCapacitors, upgradesFans, upgradesBrains, upgradesComms, upgradesHeatsinks,
        upgradesStasis;
    kez::RefListPtr purchasedProgramsInventory, purchasedEducationInventory;
    kez::RefListPtr toysBalls, toysActivities, toysToys, toysLocations, toysScenes, toysCoOp,
        toysDecorations;
    kez::RefListPtr purchasedGamesInventory;
    kez::RefListPtr backgroundsStatic, backgroundsAnimated, backgroundsInteractive;
    kez::RefListPtr guiFrames, guiOverlays;
};
