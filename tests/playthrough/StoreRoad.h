#pragma once
// The store as a player uses it, for the roads that need something bought first.
#include <gtest/gtest.h>

#include <string>

#include "IGM/Store.h"
#include "support/PlayThrough.h"

namespace playroad {

inline ::testing::AssertionResult openStore(testsupport::PlayThrough& play) {
    auto r = play.tapOn("gameScreen.holderBTNs.storeBTN");
    if (!r) return r;
    r = play.closeHelp();
    if (!r) return r;
    return play.waitTappable("homePage.CosmeticsPage", 30);
}

inline ::testing::AssertionResult closeStore(testsupport::PlayThrough& play) {
    auto store = play.shownOfKind<Store>();
    if (!store) return ::testing::AssertionFailure() << "no store is open";
    auto r = play.tapOnObject(testsupport::PlayThrough::findIn(store, "closeBtn"));
    if (!r) return r;
    return play.waitUntil([&] { return !store->onStage(); }, "the store closing", 30);
}

// From the store's home: the page of the kind, the category, the item's tile, PURCHASE, the
// quantity where the page sells several, CONFIRM, OKAY on the store's answer (given in
// `answer`); then back to the store's home.
inline ::testing::AssertionResult buy(testsupport::PlayThrough& play, const std::string& page,
                                      const std::string& category, const std::string& reference,
                                      int count = 1, std::string* answer = nullptr,
                                      const std::string& shots = "") {
    const auto shot = [&](const char* step) {
        if (!shots.empty()) play.shot(shots + step);
    };
#define ROAD_STEP(expr)                                                   \
    do {                                                                  \
        auto r_ = (expr);                                                 \
        if (!r_) return r_ << " [buying " << reference << ": " #expr "]"; \
    } while (0)
    ROAD_STEP(play.waitTappable(page, 30));
    ROAD_STEP(play.tapOn(page));
    ROAD_STEP(play.closeHelp());
    ROAD_STEP(play.waitTappable(category, 30));
    shot("Category");
    ROAD_STEP(play.tapOn(category));
    ROAD_STEP(play.closeHelp());
    ROAD_STEP(play.waitTappable(reference, 30));
    shot("Grid");
    ROAD_STEP(play.tapOn(reference));
    ROAD_STEP(play.closeHelp());
    ROAD_STEP(play.waitTappable("purchasePage.purchaseItem", 30));
    shot("Purchase");
    ROAD_STEP(play.tapOn("purchasePage.purchaseItem"));
    for (int i = 1; i < count; ++i) ROAD_STEP(play.tapOn("purchasePage.plusOneBtn"));
    ROAD_STEP(play.waitTappable("purchasePage.confirmBtn", 10));
    shot("Confirm");
    ROAD_STEP(play.tapOn("purchasePage.confirmBtn"));
    ROAD_STEP(play.waitUntil([&] { return !play.messages().empty(); }, "the store's answer", 10));
    play.frames(10);
    shot("Answer");
    if (answer) *answer = play.messages().back();
    ROAD_STEP(play.dismissMessage());
    ROAD_STEP(play.closeHelp(5));
    // Home again for the next purchase.
    ROAD_STEP(play.waitTappable("homeBtn", 30));
    ROAD_STEP(play.tapOn("homeBtn"));
    return play.waitTappable(page, 30);
#undef ROAD_STEP
}

}  // namespace playroad
