/*
 * Gives the body-clip maker, the end-card maker and the two chance sources their starting values;
 * both chance sources start on the same generator.
 */
#include "GameSeams.h"

#include "EndCard.h"
#include "Miv.h"
#include "reuse/GameRandom.h"

GameSeams::ClipMaker GameSeams::clipMaker = Miv::registryClipMaker();

std::function<std::shared_ptr<display::DisplayObject>()> GameSeams::endCardMaker = [] {
    return std::static_pointer_cast<display::DisplayObject>(std::make_shared<EndCard>());
};

std::function<double()> GameSeams::petUniform = GameRandom::fraction;
std::function<double()> GameSeams::toyRandom = GameRandom::fraction;
