/*
 * Fills, clears and reads back game state held in static members, which tests in one process
 * share. gameInProgress assigns the fields directly, snapshot reads them through the keys of
 * SaveLoadController, and freshProcess resets their owners. A round trip can thus fill, snapshot,
 * save, reset, load and snapshot again, then compare the two lists entry by entry. gameInProgress
 * does not reset first, so call freshProcess before it when leftovers would matter.
 */
#pragma once
// Shared by the saved-game tests: the whole game state back to a fresh process, and a game in
// progress whose every saved field differs from its start value.
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "BaseBrain.h"
#include "KezMain.h"
#include "PlayerInfo.h"
#include "controllers/ArrayController.h"
#include "controllers/Kezmind.h"
#include "controllers/SFXController.h"
#include "controllers/SaveLoadController.h"
#include "display/Bitmap.h"
#include "platform/StoreValue.h"

namespace savetest {

// Builds an opaque picture whose colours depend on x and y, so shifted or transposed pixels can be
// noticed. The same size gives the same pixels each time, which lets a test rebuild the expected
// picture.
inline std::shared_ptr<display::Bitmap> makePicture(int w, int h) {
    auto data = std::make_shared<display::BitmapData>(w, h);
    // The unsigned products wrap, and the remainder is at most 0xFFFFFE, so it never reaches the
    // alpha byte. Pixel (0, 0) is 0xFF000000, (0, 1) is 0xFF009E37 and (1, 0) is 0xFF377A4F.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            data->setPixel32(
                x, y, 0xFF000000u | (uint32_t(x) * 2654435761u + uint32_t(y) * 40503u) % 0xFFFFFFu);
    return std::make_shared<display::Bitmap>(data);
}

// The pixels of the imported picture.
inline const display::BitmapData& pictureOf(const std::shared_ptr<display::DisplayObject>& d) {
    // The object must be a display::Bitmap, as makePicture returns, because the cast's result is
    // dereferenced at once. The result is a reference, not a copy, so the picture must outlive its
    // use.
    return *std::dynamic_pointer_cast<display::Bitmap>(d)->bitmapData();
}

inline void freshProcess() {
    KezMain::resetRecordForTests();
    Kezmind::resetStatics();
    BaseBrain::resetStats();
    PlayerInfo::resetForTests();
    SFXController::resetForTests();
}

// Every saved field as it is written now.
inline std::vector<platform::StoreValue> snapshot() {
    std::vector<platform::StoreValue> out;
    for (const auto& k : SaveLoadController::keys()) {
        auto v = k.write();
        // A field that yields no value still takes its place in the list, so entry i belongs to
        // key i in every snapshot and two snapshots can be compared by position.
        out.push_back(v ? *v : platform::StoreValue::string("<unwritable>"));
    }
    return out;
}

// A game some days in, with every one of the 150 saved fields away from its start value.
// `n` shifts the numbers so two such games differ in every number.
inline void gameInProgress(double n = 0) {
    using K = KezMain;
    // These arrays must be in place before the item lines further down, which write through their
    // elements into slots that have to exist already.
    auto built = ArrayController().setupStartingArrays();
    K::headNubCountPerType = built.headNubCountPerType;
    K::bodyNubCountPerType = built.bodyNubCountPerType;
    K::consumableInventory = built.consumableInventory;
    K::workshopInventory = built.workshopInventory;

    K::dontShowAgain = {"gameScreen", "store"};
    K::showAd = 2;
    // Unequal sides make a swapped width and height show up.
    K::importedBG = makePicture(6, 4);
    K::currentBackground = "Background005";
    K::backgroundType = "imported";
    K::backgroundAnimation = true;
    K::backgroundDepth = true;
    K::startingMusicVolume = 0.7;
    K::currentBackgroundMusic = 5;
    K::haveStasis = true;
    K::firstTimeRecharge = false;
    K::dontWantToRate = true;
    K::stepsToRatePopup = 2;
    K::alreadyRated = true;
    K::gameOver = true;
    // The two escaped bytes are one UTF-8 letter, so counting bytes and counting characters give
    // different lengths. The space after them also ends the hex escape; a digit or a letter from a
    // to f there would be read as part of it.
    K::yourKezName = "Zo\xC3\xAB Sprocket Mk2";  // 16 characters, 17 bytes
    K::nubTypes = {3, 14, 1};
    // At n = 0 the sums agree: 1000.75 earned + 244 purchased = 1244.75 income, and less 10.25
    // spent that leaves 1234.5. With another n they no longer do, since each field shifts by n on
    // its own.
    K::currentDataBits = 1234.5 + n;
    K::spendToDate = 10.25 + n;
    K::incomeToDate = 1244.75 + n;
    K::earnedBits = 1000.75 + n;
    K::purchasedBits = 244 + n;
    K::soundStatus = "soundOff";
    K::tempSoundStatus = "soundOff";
    K::musicStatus = "musicOff";
    K::tempMusicStatus = "musicOff";
    K::gameHasBegun = true;
    // A double this large still resolves steps of about 0.00025, so the fraction survives; a whole
    // number or a float would lose it.
    K::dateOfExit = 1718000000123.456 + n;
    K::dateOfReturn = 1718003600987.654 + n;
    K::stageQuality = "BEST";
    K::newGame = false;
    K::nextScreen = K::GAME_SCREEN;
    K::themeColour = "purple";
    K::helpStatus = "helpOff";
    // Integer fields take n cut to a whole number: 0.5 leaves this at 42, while 1 gives 43.
    K::screenCaptureNumber = 42 + static_cast<int>(n);
    K::gamePaused = true;
    K::maxHeat = 180.5 + n;
    K::maxSpeed = 3200 + n;
    K::maxDraw = 190.5 + n;
    K::maxSpace = 250 + n;
    // Doubles of this size lie about 1.5e284 apart, so an ordinary n is absorbed and the field
    // stays 1e300.
    K::maxFragmentation = 1e300 + n;
    // No n is added, because -0.0 + 0 is +0.0 and the sign would be gone. The two zeros compare
    // equal with ==, so only a look at the sign or the bits tells them apart.
    K::maxTPQuality = -0.0;  // kept bit for bit
    K::maxCorruption = 99.1 + n;
    K::maxDryJoints = 98 + n;
    K::maxCorrosion = 97 + n;
    K::maxDust = 96 + n;
    K::duruSelection = 2;
    K::ageInDays = 3.25 + n;
    K::lifeStage = "adult";
    K::previouslyEatenBatteries = "Battery03";
    K::previousDragItem = "Battery02";
    K::amountOfBatteriesInDrawer = 4;
    K::bodyMod = "CosmeticBodyMod002";
    K::bodyDecal = "CosmeticBodyDecal003";
    K::bodyColour = "CosmeticBodyColour004";
    K::eyeMod = "CosmeticEyeMod001";
    K::legMod = "CosmeticLegMod002";
    K::headMod = "CosmeticHeadMod003";
    K::headColour = "CosmeticHeadColour005";
    K::wingMod = "CosmeticWingMod001";
    K::wingDecalRight = "CosmeticBodyDecal001";
    K::wingDecalLeft = "CosmeticBodyDecal001";
    K::wingColour = "CosmeticWingColour002";
    K::haloMod = "CosmeticHaloMod001";
    K::haloColour = "CosmeticHaloColour003";
    K::eyeColour = 0xCC0033;
    K::currentEyeColour = "CosmeticEyeColour001";
    K::referenceTime = 1717700000000.5 + n;
    K::favColour = 7;
    K::whichMIV = 0;
    K::boredomCoefficient = 1700 + n;
    K::chassisNumber = 45678901 + n;
    K::youngAgeModifier = 1.15 + n;
    K::adultAgeModifier = 1.25 + n;
    K::matureAgeModifier = 1.45 + n;
    K::hasGrown = true;
    K::currentAge = 123456.789 + n;
    *K::consumableInventory[0] = {"Battery01", "Battery01", "Battery04"};
    *K::consumableInventory[1] = {"Repairkit002"};
    // push_back keeps what the starting arrays put in a slot, while assign below replaces it. Some
    // names recur in other fields: Core003 is currentCore, Background005 is currentBackground, and
    // Program01autoDefrag is in installedProgramsArray.
    K::workshopInventory[0][2][1]->push_back("CosmeticBodyDecal001");
    K::workshopInventory[0][3][1]->push_back("CosmeticBodyDecal001");
    K::workshopInventory[2][0][1]->push_back("Core003");
    K::workshopInventory[2][0][9]->push_back("Stasis001");
    K::workshopInventory[2][1][0]->push_back("Program01autoDefrag");
    K::workshopInventory[3][1][0]->assign({"Game001", "Game002"});
    K::workshopInventory[4][0][0]->push_back("Background005");
    K::installedProgramsArray = {"Program01autoDefrag"};

    PlayerInfo::playerAchievements = {"detective"};
    // Reads yourKezName, so it must follow that assignment.
    PlayerInfo::mivNames = {"Bolt", K::yourKezName};
    PlayerInfo::topScore_mg001_memoryCard = 1 + n;
    PlayerInfo::topScore_mg002_gemDrop = 2 + n;
    PlayerInfo::topScore_mg003_repeater_GROW = 3 + n;
    PlayerInfo::topScore_mg003_repeater_RANDOM = 4 + n;
    PlayerInfo::topScore_mg004_lightsOff = 5 + n;
    PlayerInfo::setHiScore(1, 9001.5 + n);
    PlayerInfo::setHiScore(4, 12 + n);

    // The life stage is held here and in KezMain::lifeStage; both say adult.
    Kezmind::myLifeStage = "adult";
    Kezmind::timeOfPreviousTick = 1718000000999.25 + n;
    Kezmind::deathAnimation = "overheat";
    Kezmind::hasCharge = false;
    Kezmind::baseHealthModifier = 0.5 + n;
    Kezmind::dustLevel = 3 + n;
    Kezmind::dustBuildup = 12.5 + n;
    Kezmind::thermalPasteQuality = 64.25 + n;
    Kezmind::drawerCorrosion = 7 + n;
    Kezmind::corruption = 1 + n;
    Kezmind::freeSpace = 120 + n;
    Kezmind::fragmentation = 33 + n;
    Kezmind::dryJoints = 2 + static_cast<int>(n);
    Kezmind::tempFiles = 14 + n;
    Kezmind::undeletedRegEntries = 5 + static_cast<int>(n);
    Kezmind::currentBaselineHeatOutput = 40 + n;
    Kezmind::currentHeatOutput = 45 + n;
    Kezmind::currentBaselinePowerDraw = 22 + n;
    Kezmind::currentConsumptionRate = 1.5 + n;
    // The remainder keeps this from 11 to 19 for n of zero or more: 10 gives 12, but 9 gives 11
    // again. redanceEvery30Seconds likewise stays from 12 to 29 and repeats every 18, so a
    // multiple of 9 does not set two games apart in every such field.
    Kezmind::burnupCoundown = 11 + static_cast<int>(n) % 9;
    Kezmind::haveDanced = true;
    Kezmind::equippedForDancing = true;
    Kezmind::usingRechargableBattery = true;
    Kezmind::currentRechargeableBAttery = "Battery05";
    // chargesLeft shifts by the same whole number, so it stays 3 below this: 6 and 3 at n = 0, 10
    // and 7 at n = 4.
    Kezmind::originalBatteryCharges = 6 + static_cast<int>(n);
    Kezmind::currentCharge = 73000 + static_cast<int>(n);
    Kezmind::chargesLeft = 3 + static_cast<int>(n);
    Kezmind::diminishing = 0.2 + n;
    Kezmind::positiveCareLevel = 4 + n;
    Kezmind::negativeCareLevel = 2 + n;
    // Apart from Unmodified, the names in these four lists are also worn in the KezMain cosmetic
    // fields above.
    Kezmind::currentCosmeticsArrayLarva = {"CosmeticBodyColour004", "CosmeticHeadColour005"};
    Kezmind::currentCosmeticsArrayYoung = {"CosmeticBodyMod002", "Unmodified"};
    Kezmind::currentCosmeticsArrayAdult = {"Unmodified", "CosmeticLegMod002"};
    Kezmind::currentCosmeticsArrayMature = {"CosmeticHaloMod001"};
    Kezmind::tempArrayForUpdatingSystemStats = {"Drawer002", "Stock", "Comms001", "Mem002"};
    Kezmind::redanceEvery30Seconds = 12 + static_cast<int>(n) % 18;
    Kezmind::lifeExpectBonus = 0.25 + n;
    Kezmind::currentBatteryCaddy = "Drawer001";
    Kezmind::currentDrawer = "Drawer002";
    Kezmind::currentBrain = "Brain001";
    Kezmind::currentComms = "Comms001";
    Kezmind::currentMem = "Mem002";
    Kezmind::currentCore = "Core003";
    Kezmind::currentHeatsink = "Heatsink001";
    Kezmind::currentCPUFan = "Fan001";
    Kezmind::currentSYSTEMFan = "Fan002";
    Kezmind::currentHdd = "Hdd001";
    Kezmind::currentPower = "Power001";
    Kezmind::headNubsOn = false;
    Kezmind::currentHardDriveUsage = 55 + n;
    Kezmind::currentCoreSpeed = 1600 + n;
    Kezmind::currentMemory = 512 + n;

    // Ten consecutive values, 11 to 20 at n = 0, so two stats saved under each other's keys would
    // show.
    BaseBrain::happiness = 11 + n;
    BaseBrain::anger = 12 + n;
    BaseBrain::fear = 13 + n;
    BaseBrain::hunger = 14 + n;
    BaseBrain::comfort = 15 + n;
    BaseBrain::energy = 16 + n;
    BaseBrain::entertainment = 17 + n;
    BaseBrain::companionship = 18 + n;
    BaseBrain::mentalStimulation = 19 + n;
    BaseBrain::physicalImprovement = 20 + n;
}

}  // namespace savetest
