#pragma once
// The workshop as a player opens it, for the roads through its pages.
#include <gtest/gtest.h>

#include <string>

#include "controllers/Kezmind.h"
#include "storeItems/StoreItem.h"
#include "support/PlayThrough.h"

namespace playroad {

inline ::testing::AssertionResult openWorkshopPage(testsupport::PlayThrough& play,
                                                   const std::string& page) {
    if (!play.shown("workshop")) {
        auto r = play.tapOn("gameScreen.holderBTNs.workshopBTN");
        if (!r) return r;
        r = play.closeHelp();
        if (!r) return r;
    }
    auto r = play.waitTappable("homePage." + page, 30);
    if (!r) return r;
    r = play.tapOn("homePage." + page);
    if (!r) return r;
    return play.closeHelp();
}

inline ::testing::AssertionResult closeWorkshop(testsupport::PlayThrough& play) {
    auto r = play.tapOn("workshop.closeBtn");
    if (!r) return r;
    return play.waitGone("workshop", 30);
}

// The picture a slot holder shows: its one child, an item of the reference, wearing art that
// is drawn inside the slot's frame `frame` (a rectangle on the stage).
inline ::testing::AssertionResult showsPicture(testsupport::PlayThrough& play,
                                               const std::string& holder,
                                               const std::string& reference,
                                               const display::Rectangle& frame) {
    auto h = play.find(holder);
    auto* c = h ? h->asContainer() : nullptr;
    if (!c) return ::testing::AssertionFailure() << "no slot " << holder;
    if (c->numChildren() != 1)
        return ::testing::AssertionFailure() << holder << " holds " << c->numChildren();
    auto item = std::dynamic_pointer_cast<StoreItem>(c->getChildAt(0));
    if (!item) return ::testing::AssertionFailure() << holder << " holds no item";
    const std::string ref =
        item->getReference() == "Stock/Internal" ? "Stock" : item->getReference();
    if (ref != reference)
        return ::testing::AssertionFailure() << holder << " shows " << ref << ", not " << reference;
    if (!testsupport::PlayThrough::isShown(*item) || item->numChildren() == 0)
        return ::testing::AssertionFailure() << holder << "'s " << ref << " draws nothing";
    auto b = item->stageBounds();
    if (!b || b->width < frame.width / 3 || b->height < frame.height / 3)
        return ::testing::AssertionFailure()
               << holder << "'s " << ref << " is drawn "
               << (b ? std::to_string(b->width) + " x " + std::to_string(b->height) : "nowhere");
    const double slack = 2;
    if (b->x < frame.x - slack || b->y < frame.y - slack ||
        b->x + b->width > frame.x + frame.width + slack ||
        b->y + b->height > frame.y + frame.height + slack)
        return ::testing::AssertionFailure()
               << holder << "'s " << ref << " spills out of its frame: (" << b->x << ", " << b->y
               << ") " << b->width << " x " << b->height << " in (" << frame.x << ", " << frame.y
               << ") " << frame.width << " x " << frame.height;
    // And it is really drawn: a picture, not the flat plate of an empty frame.
    const display::Rectangle inner{frame.x + 6, frame.y + 6, frame.width - 12, frame.height - 12};
    const double contrast = play.contrast(inner);
    if (contrast < 12)
        return ::testing::AssertionFailure()
               << holder << "'s " << ref << " shows no picture (contrast " << contrast << ")";
    return ::testing::AssertionSuccess();
}

// Fits the drive of that reference, already bought, on the upgrade page: the drive's slot,
// then forward through the owned drives until it is fitted; back to the workshop home.
inline ::testing::AssertionResult fitDrive(testsupport::PlayThrough& play,
                                           const std::string& reference) {
    auto r = openWorkshopPage(play, "UpgradePage");
    if (!r) return r;
    r = play.waitTappable("upgradeWindow.buttons.Hdd", 30);
    if (!r) return r;
    r = play.tapOn("upgradeWindow.buttons.Hdd");
    if (!r) return r;
    for (int i = 0; i < 6 && Kezmind::currentHdd != reference; ++i) {
        r = play.waitTappable("cycleThroughComponents.nextItem", 10);
        if (!r) return r;
        r = play.tapOn("cycleThroughComponents.nextItem");
        if (!r) return r;
        if (!play.messages().empty())
            return ::testing::AssertionFailure() << "fitting answered " << play.messages().back();
    }
    if (Kezmind::currentHdd != reference)
        return ::testing::AssertionFailure() << reference << " is not among the drives";
    return play.tapOn("homeBtn");
}

}  // namespace playroad
