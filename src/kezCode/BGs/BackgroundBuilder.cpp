/*
 * Turns the settings on KezMain into children of the game screen's layers. build empties the
 * layers, then either shows the imported picture or calls buildInGame, which makes a record and
 * takes the names of the extra layers from it. Clips are made by name through ItemsForCompiler,
 * and classes() pairs those names with factories. Null layers and null clips are skipped
 * throughout, so a screen may lack a layer.
 */
#include "BGs/BackgroundBuilder.h"

#include "BGs/Background001.h"
#include "BGs/Background002.h"
#include "BGs/Background003.h"
#include "BGs/Background004.h"
#include "BGs/Background005.h"
#include "BGs/Background006.h"
#include "BGs/Background007.h"
#include "BGs/Background008.h"
#include "BGs/BackgroundAnim001.h"
#include "BGs/BackgroundAnim004.h"
#include "BGs/Overlay001.h"
#include "BGs/Overlay002.h"
#include "BGs/Overlay003.h"
#include "BGs/Overlay004.h"
#include "BGs/Overlay006.h"
#include "BGs/OverlayAnim001.h"
#include "BGs/OverlayAnim004.h"
#include "ItemsForCompiler.h"
#include "KezMain.h"

namespace {

// The factory makes a new object on each call, so no two screens share a clip through it.
template <class T>
std::pair<std::string, BackgroundBuilder::Factory> entry(const char* name) {
    return {name, [] { return std::shared_ptr<display::MovieClip>(std::make_shared<T>()); }};
}

// The cast gives null for a clip that is not a record, so "Overlay001" is refused as a background.
std::shared_ptr<BackgroundRecord> recordNamed(const std::string& name) {
    return std::dynamic_pointer_cast<BackgroundRecord>(
        ItemsForCompiler::createClip(ItemsForCompiler::BGS + name));
}

// A null child is an ordinary case: createLayer returns null for "none".
void addTo(const std::shared_ptr<display::DisplayObjectContainer>& layer,
           const std::shared_ptr<display::DisplayObject>& child) {
    if (layer && child) layer->addChild(child);
}

void show(const std::shared_ptr<display::DisplayObjectContainer>& layer, bool visible) {
    if (layer) layer->setVisible(visible);
}

}  // namespace

const std::vector<std::pair<std::string, BackgroundBuilder::Factory>>&
BackgroundBuilder::classes() {
    // The strings have to match the names the records pass on, such as "OverlayAnim004" from
    // Background004.
    static const std::vector<std::pair<std::string, Factory>> all = {
        entry<Background001>("Background001"),
        entry<Background002>("Background002"),
        entry<Background003>("Background003"),
        entry<Background004>("Background004"),
        entry<Background005>("Background005"),
        entry<Background006>("Background006"),
        entry<Background007>("Background007"),
        entry<Background008>("Background008"),
        entry<BackgroundAnim001>("BackgroundAnim001"),
        entry<OverlayAnim001>("OverlayAnim001"),
        entry<BackgroundAnim004>("BackgroundAnim004"),
        entry<OverlayAnim004>("OverlayAnim004"),
        entry<Overlay001>("Overlay001"),
        entry<Overlay002>("Overlay002"),
        entry<Overlay003>("Overlay003"),
        entry<Overlay004>("Overlay004"),
        entry<Overlay006>("Overlay006"),
    };
    return all;
}

// Can still return null if the starting name yields no record either; buildInGame checks for that.
std::shared_ptr<BackgroundRecord> BackgroundBuilder::createRecord(const std::string& name) {
    if (auto record = recordNamed(name)) return record;
    return recordNamed(KezMain::START_BG_NAME);
}

std::shared_ptr<display::MovieClip> BackgroundBuilder::createLayer(const std::string& className) {
    if (className == BackgroundRecord::NONE) return nullptr;
    auto layer = ItemsForCompiler::createClip(ItemsForCompiler::BGS + className);
    // A record is no layer.
    if (std::dynamic_pointer_cast<BackgroundRecord>(layer)) return nullptr;
    return layer;
}

void BackgroundBuilder::cleanBGChildren(display::DisplayObjectContainer* layer) {
    if (layer) layer->removeChildren();
}

void BackgroundBuilder::build(const BackgroundLayers& layers) {
    // Emptying comes first, so that repeated builds do not pile up children. holderFG is left out
    // because its children are the two overlay layers themselves, which must stay attached.
    for (const auto& layer :
         {layers.bg, layers.animation, layers.holder, layers.overlay, layers.overlayAnimation})
        cleanBGChildren(layer.get());

    if (KezMain::backgroundType == "imported" && KezMain::importedBG) {
        show(layers.bg, false);
        show(layers.animation, false);
        show(layers.overlay, false);
        show(layers.overlayAnimation, false);
        show(layers.holder, true);
        addTo(layers.holder, KezMain::importedBG);
    } else if (KezMain::backgroundType == "inGame" || KezMain::backgroundType == "imported") {
        // Any type other than these two reaches neither branch, so the layers stay empty and keep
        // the visibility they had.
        buildInGame(layers);
    }

    // Both flags are needed: one covers the layer itself, the other whatever sits inside it, so
    // taps are not caught in front of the pet.
    if (layers.holderFG) {
        layers.holderFG->setMouseEnabled(false);
        layers.holderFG->setMouseChildren(false);
    }
    for (const auto& layer : {layers.overlay, layers.overlayAnimation})
        if (layer) {
            layer->setMouseEnabled(false);
            layer->setMouseChildren(false);
        }
}

// With animation on and depth off, Background001 gets its picture and BackgroundAnim001, but
// neither overlay is created.
void BackgroundBuilder::buildInGame(const BackgroundLayers& layers) {
    const bool anim = KezMain::backgroundAnimation;
    const bool depth = KezMain::backgroundDepth;
    auto record = createRecord(KezMain::currentBackground);
    addTo(layers.bg, record);
    if (record) {
        if (anim) addTo(layers.animation, createLayer(record->bgAnim));
        if (depth) addTo(layers.overlay, createLayer(record->overlay));
        if (anim && depth) addTo(layers.overlayAnimation, createLayer(record->overlayAnim));
    }
    // Sets the visibility of each layer again, since an earlier build with an imported picture may
    // have hidden these and shown holder.
    show(layers.bg, true);
    show(layers.holder, false);
    show(layers.animation, anim);
    // Follows animation alone; with depth off this layer is empty and its parent holderFG is
    // hidden below.
    show(layers.overlayAnimation, anim);
    show(layers.holderFG, depth);
    show(layers.overlay, depth);
}
