/*
 * Registers a factory for each pet symbol, so that the library can build the right class from a
 * symbol name. Most cosmetic symbols go through one helper that ties them to a global string of
 * KezMain; the others name their own class or share the plain part clip. The factories refer to
 * those strings and do not copy them, so a layer uses the value current when its first frame runs.
 */
#include "clips/PetSymbols.h"

#include <memory>
#include <string>

#include "KezMain.h"
#include "clips/CosmeticLayer.h"
#include "clips/CosmeticWingModLayer.h"
#include "clips/PetPartClip.h"
#include "clips/battery01Installed.h"
#include "clips/batterySocket.h"
#include "clips/mod_heartScreenHeartBeat.h"
#include "clips/synthFootleft.h"
#include "clips/synth_bodyModClock.h"
#include "clips/synth_chargerAnimation.h"
#include "clips/synth_chargerDrawerAnimation.h"
#include "clips/synth_larvaEyeState.h"
#include "display/SymbolLibrary.h"

namespace {

// The factory and the getter both refer to the caller's string itself, so it must outlive the
// factories and the layers they make. The symbol and the action are copied, and so stay valid
// after this call returns.
void layer(display::SymbolLibrary& lib, const std::string& symbol, std::string& slot,
           CosmeticLayer::Action action = {}) {
    lib.registerClass(symbol, [symbol, &slot, action] {
        return std::make_shared<CosmeticLayer>(
            symbol, [&slot]() -> const std::string& { return slot; }, action);
    });
}

// T is built without arguments and names its timeline in its own constructor, so the symbol given
// here has to be the same one.
template <class T>
void plain(display::SymbolLibrary& lib, const std::string& symbol) {
    lib.registerClass(symbol, [] { return std::make_shared<T>(); });
}

}  // namespace

void PetSymbols::registerClasses(display::SymbolLibrary& lib) {
    // Colour layers.
    layer(lib, "CosmeticHeadColour", KezMain::headColour);
    // The charge panel and the nine ear nub symbols have no slot of their own and follow the head.
    layer(lib, "CosmeticChargePanelColour", KezMain::headColour);
    // The suffix runs from 1 to 9, so the last name is CosmeticEarNubs01Colour9.
    for (int k = 1; k <= 9; ++k)
        layer(lib, "CosmeticEarNubs01Colour" + std::to_string(k), KezMain::headColour);
    layer(lib, "CosmeticBodyColour", KezMain::bodyColour);
    // Body, hands, legs, soles and flippers share one slot, so a single value colours all five.
    layer(lib, "CosmeticHandColour", KezMain::bodyColour);
    layer(lib, "CosmeticLegColour", KezMain::bodyColour);
    layer(lib, "CosmeticBodyColourLegSole", KezMain::bodyColour);
    layer(lib, "CosmeticBodyColourFlippers", KezMain::bodyColour);
    // The tail fin takes the wing colour, not the body colour.
    layer(lib, "CosmeticBodyColourFin", KezMain::wingColour);
    layer(lib, "CosmeticWingColourLeft", KezMain::wingColour);
    layer(lib, "CosmeticWingColourRight", KezMain::wingColour);
    layer(lib, "CosmeticHaloColour", KezMain::haloColour);
    // Decals.
    layer(lib, "CosmeticBodyDecal", KezMain::bodyDecal);
    // Each wing has its own decal slot, while the two wing colours above share one.
    layer(lib, "CosmeticWingDecalLeft", KezMain::wingDecalLeft);
    layer(lib, "CosmeticWingDecalRight", KezMain::wingDecalRight);
    // Modifications; the body's scanner light starts whenever its frame is entered.
    layer(lib, "CosmeticBodyMod", KezMain::bodyMod, [](CosmeticLayer& l, int frame) {
        // The layer passes in its frames from 2 up; a frame with another label returns here,
        // before the kit child is looked up.
        if (l.currentFrameLabel() != "CosmeticBodyMod003" || frame <= 1) return;
        if (auto kit = l.getChildByNameAs<display::MovieClip>("kit")) kit->play();
    });
    layer(lib, "CosmeticEyeMod", KezMain::eyeMod);
    layer(lib, "CosmeticHeadMod", KezMain::headMod);
    layer(lib, "CosmeticHaloMod", KezMain::haloMod);
    layer(lib, "CosmeticLegMod", KezMain::legMod);
    // The sole reads the same slot as the leg, so the two cannot wear different modifications.
    layer(lib, "CosmeticLegModSole", KezMain::legMod);
    // The wing modifications need their own class because they also drive the wing's other layers;
    // the flag tells it which side it is on.
    lib.registerClass("CosmeticWingModLeft",
                      [] { return std::make_shared<CosmeticWingModLayer>(true); });
    lib.registerClass("CosmeticWingModRight",
                      [] { return std::make_shared<CosmeticWingModLayer>(false); });
    plain<mod_heartScreenHeartBeat>(lib, "CosmeticHeartScreenHeartBeat");
    plain<synth_bodyModClock>(lib, "CosmeticBodyModClock");
    plain<synthFootleft>(lib, "CosmeticFootLeft");
    plain<synth_larvaEyeState>(lib, "PetEyeState");
    // Drawer and cable.
    plain<synth_chargerDrawerAnimation>(lib, "DrawerChargerDrawerAnimation");
    plain<synth_chargerAnimation>(lib, "DrawerChargerAnimation");
    plain<batterySocket>(lib, "DrawerBatterySocket");
    plain<battery01Installed>(lib, "DrawerBattery01Installed");
    // Parts that rest until driven, and the one-shot ones.
    for (const char* s :
         {"PetGaze", "PetNubSlot", "PetWingInnerLeft", "PetWingInnerRight", "PetPoop",
          "PetPoopCount", "DrawerCaddyTop", "DrawerCaddyBottom", "DrawerCorrosion"})
        lib.registerClass(
            s, [name = std::string(s)] { return std::make_shared<PetPartClip>(name, false); });
    // True makes these three hold their last frame as well as the first. The name is copied into a
    // string for each factory, which may run long after the loop has ended.
    for (const char* s : {"PetDeathMask", "PetFinalDeathMask", "PetPopBoom"})
        lib.registerClass(
            s, [name = std::string(s)] { return std::make_shared<PetPartClip>(name, true); });
}
