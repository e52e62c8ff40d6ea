#pragma once
// Every screen of the game, each reached on a fresh headless stage with fake services, for the
// layout checks and the screen-tour tool alike.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "headless/FakeServices.h"
#include "headless/StageHarness.h"
#include "headless/TempPrefDir.h"

class GameScreen;

namespace headless {

// A fresh process with a larva some way into its life, help off, on an empty stage.
class TourRig {
public:
    TourRig();
    ~TourRig();

    StageHarness& h() { return h_; }
    display::Stage& stage() { return h_.stage(); }

    // The game screen on the stage, settled after its fade-in.
    std::shared_ptr<GameScreen> gameScreen();
    // Adds a screen to the stage and runs a frame.
    template <class T>
    std::shared_ptr<T> show(std::shared_ptr<T> screen) {
        stage().addChild(screen);
        h_.step();
        return screen;
    }
    // A tap at the centre of an object (or of a path below `from`); false when it is missing.
    bool tap(const std::shared_ptr<display::DisplayObject>& obj);
    bool tap(const std::string& path);
    // The n-th invisible button below an object, in paint order.
    std::shared_ptr<display::DisplayObject> button(
        const std::shared_ptr<display::DisplayObject>& in, int n) const;
    // The game screen, once opened.
    std::shared_ptr<GameScreen> game;

    FakeServices& fakes() { return fakes_; }
    const std::filesystem::path& prefsPath() const { return prefs_.path(); }
    // The objects below `in` by path (see StageHarness::find).
    std::shared_ptr<display::DisplayObject> at(const std::shared_ptr<display::DisplayObject>& in,
                                               const std::string& path) const {
        return StageHarness::find(in, path);
    }

private:
    TempPrefDir prefs_;
    FakeServices fakes_;
    StageHarness h_;
};

struct TourScreen {
    std::string area;  // shell, store, workshop, serviceBay, charger, arcade, appMenus
    std::string name;
    std::function<void(TourRig&)> open;
};

const std::vector<TourScreen>& tourScreens();
// The screen of that name, or null.
const TourScreen* tourScreen(const std::string& name);
// The areas in tour order.
const std::vector<std::string>& tourAreas();

}  // namespace headless
