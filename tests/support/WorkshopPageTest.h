#pragma once
// WorkshopPageTest: the fixture of the workshop pages' tests. openWorkshop puts the game's records
// where a new game has them (help off, the starting inventories), a workshop in the in-game
// holder of a stand-in game screen and, when asked, a pet made now beneath that holder, named
// "miv" as the game screen names it; openPage opens a page in the workshop's page holder.
#include <gtest/gtest.h>

#include <memory>

#include "IGM/workshop/Workshop.h"
#include "KezMain.h"
#include "Miv.h"
#include "controllers/ArrayController.h"
#include "controllers/Kezmind.h"
#include "display/Sprite.h"
#include "headless/FakeServices.h"
#include "headless/StageHarness.h"
#include "headless/TempPrefDir.h"

namespace testsupport {

class WorkshopPageTest : public ::testing::Test {
protected:
    enum class Pet { None, Living };

    void openWorkshop(Pet withPet) {
        KezMain::resetRecordForTests();
        Kezmind::resetStatics();
        KezMain::helpStatus = "helpOff";
        auto built = ArrayController().setupStartingArrays();
        KezMain::consumableInventory = built.consumableInventory;
        KezMain::workshopInventory = built.workshopInventory;
        KezMain::headNubCountPerType = built.headNubCountPerType;
        auto gameScreen = std::make_shared<display::Sprite>();
        holderIGM = std::make_shared<display::Sprite>();
        gameScreen->addChild(holderIGM);
        h.stage().addChild(gameScreen);
        if (withPet == Pet::Living) {
            KezMain::referenceTime = h.clock().nowMs();
            pet = std::make_shared<Miv>("Bolt", 1, 0, h.clock().nowMs(), false);
            pet->setName("miv");
            gameScreen->addChildAt(pet, 0);  // beneath the in-game holder, as on the game screen
        }
        workshop = std::make_shared<Workshop>();
        holderIGM->addChild(workshop);
        h.step();
    }

    template <class Page>
    std::shared_ptr<Page> openPage() {
        auto page = std::make_shared<Page>();
        workshop->holderWorkShopPage()->addChild(page);
        h.step();
        return page;
    }

    headless::TempPrefDir prefs;
    headless::FakeServices services;
    headless::StageHarness h;
    std::shared_ptr<display::Sprite> holderIGM;
    std::shared_ptr<Miv> pet;
    std::shared_ptr<Workshop> workshop;
};

}  // namespace testsupport
