#pragma once
// LivingPet: what the tests of the pet start from. newPetRecord puts the game's records where a
// new game has them (the record, the brain's statics, the stats and the player's info reset, the
// starting inventories, an eye colour and the head nubs); makePet makes the pet as the game
// screen builds it, created some seconds before the harness clock's now.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BaseBrain.h"
#include "KezMain.h"
#include "Miv.h"
#include "PlayerInfo.h"
#include "controllers/ArrayController.h"
#include "controllers/Kezmind.h"
#include "headless/StageHarness.h"

namespace testsupport {

// `eyeColour` defaults to the first of the eye colours.
inline void newPetRecord(std::optional<kez::Number> eyeColour = std::nullopt,
                         std::vector<kez::Number> nubTypes = {3, 2, 1}) {
    KezMain::resetRecordForTests();
    Kezmind::resetStatics();
    BaseBrain::resetStats();
    PlayerInfo::resetForTests();
    auto built = ArrayController().setupStartingArrays();
    KezMain::headNubCountPerType = built.headNubCountPerType;
    KezMain::workshopInventory = built.workshopInventory;
    KezMain::consumableInventory = built.consumableInventory;
    KezMain::eyeColour = eyeColour ? *eyeColour : KezMain::eyeColours[0];
    KezMain::nubTypes = std::move(nubTypes);
}

// A pet named Bolt, of the incubator choice given, created `ageSeconds` ago (the game's
// reference time too); not yet on the stage.
inline std::shared_ptr<Miv> makePet(headless::StageHarness& h, double ageSeconds,
                                    int duruSelection = 1) {
    const double created = h.clock().nowMs() - ageSeconds * 1000;
    KezMain::referenceTime = created;
    return std::make_shared<Miv>("Bolt", duruSelection, 0, created, false);
}

}  // namespace testsupport
