/*
 * Creates the game's inventory lists and hands them out grouped by position. Each list is a shared
 * object, held both by a named member and by the returned structure, so an item added through one
 * is seen through the other. A separate table gives the size of every workshop group and has to
 * keep the same nesting.
 */
#include "controllers/ArrayController.h"

#include "KezMain.h"

// Gives the number of lists at each category and group, in the order setupStartingArrays builds
// them: shape[2][0] is 10, for the ten upgrade lists. Adding or removing a list there means
// changing its count here. The table is built on the first call and the reference stays valid
// afterwards.
const std::vector<std::vector<size_t>>& ArrayController::workshopShape() {
    static const std::vector<std::vector<size_t>> shape = {
        {1, 1, 2, 2, 1},     // cosmetics: halo, head, body, wing, eye
        {2, 2, 2, 2, 2, 2},  // modifications: halo, head, body, wing, eye, leg
        {10, 1, 1},          // improvements: upgrades, programs, education
        {7, 1},              // fun: toys, games
        {3, 2},              // interface: backgrounds, gui
    };
    return shape;
}

// Each call replaces the member lists with new ones, so a structure returned by an earlier call
// keeps the older lists and no longer follows the members.
ArrayController::StartingArrays ArrayController::setupStartingArrays() {
    StartingArrays out;

    // Head and body counts use the same order of kinds, so one index serves both: index 2 is
    // sectoid in each.
    out.headNubCountPerType = {KezMain::bighead_HeadNubCount, KezMain::cubic_HeadNubCount,
                               KezMain::sectoid_HeadNubCount, KezMain::spheral_HeadNubCount,
                               KezMain::synth_HeadNubCount};
    out.bodyNubCountPerType = {KezMain::bighead_BodyNubCount, KezMain::cubic_BodyNubCount,
                               KezMain::sectoid_BodyNubCount, KezMain::spheral_BodyNubCount,
                               KezMain::synth_BodyNubCount};

    batteriesInventory = fresh();
    repairkitsInventory = fresh();
    // Position tells the two apart: batteries at 0, repair kits at 1.
    out.consumableInventory = {batteriesInventory, repairkitsInventory};

    cosmetHaloColourInventory = fresh();
    cosmetHeadColourInventory = fresh();
    cosmetBodyColourInventory = fresh();
    cosmetBodyDecalInventory = fresh();
    cosmetWingColourInventory = fresh();
    cosmetWingDecalInventory = fresh();
    cosmetEyeColourInventory = fresh();
    // One empty list stands first in every modification group; nothing ever fills it.
    placeHolderArray = fresh();
    cosmetHaloModInventory = fresh();
    cosmetHeadModInventory = fresh();
    cosmetBodyModInventory = fresh();
    cosmetWingModInventory = fresh();
    cosmetEyeModInventory = fresh();
    cosmetLegModInventory = fresh();
    upgradesMemory = fresh();
    upgradesCore = fresh();
    upgradesStorage = fresh();
    upgradesDrawers = fresh();
    upgradesCapacitors = fresh();
    upgradesFans = fresh();
    upgradesBrains = fresh();
    upgradesComms = fresh();
    upgradesHeatsinks = fresh();
    upgradesStasis = fresh();
    purchasedProgramsInventory = fresh();
    purchasedEducationInventory = fresh();
    toysBalls = fresh();
    toysActivities = fresh();
    toysToys = fresh();
    toysLocations = fresh();
    toysScenes = fresh();
    toysCoOp = fresh();
    toysDecorations = fresh();
    purchasedGamesInventory = fresh();
    backgroundsStatic = fresh();
    // The starting background is put in at once, so this list begins with one entry.
    backgroundsAnimated = std::make_shared<kez::RefList>(kez::RefList{KezMain::START_BG_NAME});
    backgroundsInteractive = fresh();
    guiFrames = fresh();
    guiOverlays = fresh();

    // The same list stands in all six modification groups, not six copies, so anything put in it
    // would appear in each. It keeps the real modifications at index 1.
    const auto& p = placeHolderArray;
    // This copies the pointers as they are now, so every list must be assigned above first. The
    // indexes are category, group and list: [0][3][1] is the wing decals and [4][0][1] the
    // animated backgrounds.
    out.workshopInventory = {
        {{cosmetHaloColourInventory},
         {cosmetHeadColourInventory},
         {cosmetBodyColourInventory, cosmetBodyDecalInventory},
         {cosmetWingColourInventory, cosmetWingDecalInventory},
         {cosmetEyeColourInventory}},
        {{p, cosmetHaloModInventory},
         {p, cosmetHeadModInventory},
         {p, cosmetBodyModInventory},
         {p, cosmetWingModInventory},
         {p, cosmetEyeModInventory},
         {p, cosmetLegModInventory}},
        {{upgradesMemory, upgradesCore, upgradesStorage, upgradesDrawers, upgradesCapacitors,
          upgradesFans, upgradesBrains, upgradesComms, upgradesHeatsinks, upgradesStasis},
         {purchasedProgramsInventory},
         {purchasedEducationInventory}},
        {{toysBalls, toysActivities, toysToys, toysLocations, toysScenes, toysCoOp,
          toysDecorations},
         {purchasedGamesInventory}},
        {{backgroundsStatic, backgroundsAnimated, backgroundsInteractive},
         {guiFrames, guiOverlays}},
    };
    return out;
}
