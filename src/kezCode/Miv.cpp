#include "Miv.h"

#include "controllers/Kezmind.h"
#include "display/Timer.h"
#include "mivTypes/SVSynthMIV.h"

Miv::Miv(const std::string&, int, int, kez::Date, bool husk) : husk_(husk) {
    Kez = std::make_shared<Kezmind>();
}
Miv::~Miv() = default;
void Miv::configureMIVNubs(kez::Number) {}
void Miv::activateHusk() {}
void Miv::configureHusk() {}
void Miv::configureMIV() {}
void Miv::updateNubVisibility() {}
void Miv::tintEyes() {}
void Miv::updateCosmetics() {}
void Miv::deRezCosmetics(bool, const std::string&) {}
void Miv::removeThis() {}
std::shared_ptr<display::MovieClip> Miv::mivElements() const {
    return standardVariant ? standardVariant->mivElements : nullptr;
}
uint32_t Miv::chargeBarColour(kez::Number) { return 0; }
