#pragma once
// Builds the game screen's background layers from the player's settings on KezMain
// (currentBackground, backgroundType, backgroundAnimation, backgroundDepth, importedBG), and
// makes background records and their layers by name.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BGs/BackgroundLayers.h"
#include "BGs/BackgroundRecord.h"

class BackgroundBuilder {
public:
    BackgroundBuilder() = delete;

    using Factory = std::function<std::shared_ptr<display::MovieClip>()>;
    // Every record and layer class by its short name, for the registry under "kezCode.BGs.".
    static const std::vector<std::pair<std::string, Factory>>& classes();

    // The record of that name. A name that is no background (an old or damaged saved game)
    // gives the starting background, so the pet never stands in front of nothing.
    static std::shared_ptr<BackgroundRecord> createRecord(const std::string& name);
    // A layer by its class name; null for "none" or a name that is no layer.
    static std::shared_ptr<display::MovieClip> createLayer(const std::string& className);

    // Detaches every child of one layer, and nothing else.
    static void cleanBGChildren(display::DisplayObjectContainer* layer);

    // Empties the five layers and fills them again from the settings:
    // - "imported": the picture alone, in `holder`; without a picture (it could not be read back
    //   from the saved game) the in-game background is shown instead;
    // - "inGame": the record's picture in `bg`; its animated layer in `animation` when
    //   animation is on; its overlay in `overlay` when depth is on; its overlay animation in
    //   `overlayAnimation` when both are on;
    // - any other type leaves the layers empty.
    // The foreground layers never take taps.
    static void build(const BackgroundLayers& layers);

private:
    static void buildInGame(const BackgroundLayers& layers);
};
