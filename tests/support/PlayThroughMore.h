#pragma once
// A few more steps for the play-through roads: reading the drawn tree while a road is being
// written, and the common ways into the game screen's menus.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>

#include "display/DisplayObjectContainer.h"
#include "display/MovieClip.h"
#include "platform/Services.h"
#include "support/PlayThrough.h"

namespace testsupport {

// The names of what is drawn under `from`, one per line and indented by depth, with each
// clip's frame and the on-stage bounds: for finding one's way when writing a road.
inline std::string drawnTree(const std::shared_ptr<display::DisplayObject>& from, int maxDepth = 4,
                             int depth = 0) {
    std::ostringstream out;
    if (!from || !PlayThrough::isShown(*from)) return "";
    out << std::string(static_cast<size_t>(depth) * 2, ' ') << '"' << from->name() << '"';
    if (auto mc = std::dynamic_pointer_cast<display::MovieClip>(from))
        out << " f" << mc->currentFrame() << "/" << mc->totalFrames();
    if (auto b = from->stageBounds())
        out << " [" << b->x << "," << b->y << " " << b->width << "x" << b->height << "]";
    out << "\n";
    if (depth >= maxDepth) return out.str();
    if (auto c = from->asContainer())
        for (int i = 0; i < c->numChildren(); ++i)
            out << drawnTree(c->getChildAt(i), maxDepth, depth + 1);
    return out.str();
}

inline void dumpDrawn(PlayThrough& play, const std::string& path = "", int maxDepth = 4) {
    auto from = path.empty()
                    ? std::static_pointer_cast<display::DisplayObject>(play.harness().stagePtr())
                    : play.find(path);
    std::cout << drawnTree(from, maxDepth) << std::flush;
}

#define PT_MORE_STEP(expr)                    \
    do {                                      \
        auto r_ = (expr);                     \
        if (!r_) return r_ << " [" #expr "]"; \
    } while (0)

// Frames as the desktop host runs them, with the platform services (the image picker) polled
// after each, until `done` or `maxFrames`.
inline ::testing::AssertionResult hostFramesUntil(PlayThrough& play,
                                                  const std::function<bool()>& done,
                                                  const std::string& what, int maxFrames) {
    for (int i = 0; i <= maxFrames; ++i) {
        if (done()) return ::testing::AssertionSuccess();
        play.frames();
        platform::pollServices();
    }
    return ::testing::AssertionFailure()
           << what << " did not happen within " << maxFrames << " frames";
}

// The object's centre lies on the screen, where a finger can reach it.
inline bool onScreen(PlayThrough& play, const std::string& path) {
    auto at = play.pointIn(path);
    return at && at->x >= 0 && at->x < 480 && at->y >= 0 && at->y < 800;
}

// Waits until the object takes taps at its centre and that centre is on the screen.
inline ::testing::AssertionResult waitReachable(PlayThrough& play, const std::string& path,
                                                int maxFrames = PlayThrough::DEFAULT_WAIT_FRAMES) {
    auto r = play.waitUntil([&] { return onScreen(play, path); },
                            "\"" + path + "\" coming onto the screen", maxFrames);
    if (!r) return r;
    return play.waitTappable(path, maxFrames);
}

// Waits for a message box and its OKAY to take taps, then taps OKAY; `text`, when given, is
// the message's text.
inline ::testing::AssertionResult okayMessage(PlayThrough& play, std::string* text = nullptr,
                                              int maxFrames = PlayThrough::DEFAULT_WAIT_FRAMES) {
    auto okay = [&]() -> std::shared_ptr<display::DisplayObject> {
        auto boxes = play.messageBoxes();
        if (boxes.empty()) return nullptr;
        auto c = boxes.back()->asContainer();
        return c ? c->getChildByName("closeBtn") : nullptr;
    };
    PT_MORE_STEP(play.waitUntil(
        [&] {
            auto ok = okay();
            auto b = ok ? ok->stageBounds() : std::nullopt;
            return b && play.lands(b->x + b->width / 2, b->y + b->height / 2, *ok);
        },
        "a message box's OKAY taking taps", maxFrames));
    if (text) *text = play.messages().back();
    const size_t count = play.messageBoxes().size();
    PT_MORE_STEP(play.tapOnObject(okay()));
    return play.waitUntil([&] { return play.messageBoxes().size() < count; },
                          "the message box closing");
}

// From the game screen, buys one of an item in the store as a player does: the area button on
// the home page, the category button, the item's tile, PURCHASE, CONFIRM, then OKAY on the
// message and CLOSE; fails when the store refuses. Leaves the game screen settled.
inline ::testing::AssertionResult buyInStore(PlayThrough& play, const std::string& page,
                                             const std::string& category, const std::string& item) {
    PT_MORE_STEP(play.tapOn("gameScreen.holderBTNs.storeBTN"));
    PT_MORE_STEP(play.closeHelp());
    PT_MORE_STEP(play.waitTappable("homePage." + page));
    PT_MORE_STEP(play.tapOn("homePage." + page));
    PT_MORE_STEP(play.closeHelp());
    PT_MORE_STEP(play.waitTappable("StoreSubPage." + category));
    PT_MORE_STEP(play.tapOn("StoreSubPage." + category));
    PT_MORE_STEP(play.closeHelp());
    PT_MORE_STEP(play.waitTappable("storeItems." + item));
    PT_MORE_STEP(play.tapOn("storeItems." + item));
    PT_MORE_STEP(play.closeHelp());
    PT_MORE_STEP(play.waitTappable("purchasePage.purchaseItem"));
    PT_MORE_STEP(play.tapOn("purchasePage.purchaseItem"));
    PT_MORE_STEP(play.waitTappable("purchasePage.confirmBtn"));
    PT_MORE_STEP(play.tapOn("purchasePage.confirmBtn"));
    std::string message;
    PT_MORE_STEP(okayMessage(play, &message));
    if (message.find("You have purchased") == std::string::npos)
        return ::testing::AssertionFailure() << "the store refused " << item << ": " << message;
    PT_MORE_STEP(play.waitTappable("holderButtons.closeBtn"));
    PT_MORE_STEP(play.tapOn("holderButtons.closeBtn"));
    return play.settleOnGameScreen();
}

// The wallet overlay's figures as drawn: balance, earned, purchased, income and spend.
struct WalletFigures {
    double balance = 0, earned = 0, purchased = 0, income = 0, spend = 0;
};

inline double figureAfter(const std::string& text) {
    const auto eq = text.find('=');
    return eq == std::string::npos ? -1 : std::stod(text.substr(eq + 1));
}

// Opens the wallet overlay from the game screen, reads it and closes it again.
inline ::testing::AssertionResult readWallet(PlayThrough& play, WalletFigures& out,
                                             const std::string& shotName = "") {
    PT_MORE_STEP(play.tapOn("gameScreen.holderBTNs.walletBTN"));
    PT_MORE_STEP(play.closeHelp());
    PT_MORE_STEP(play.waitTappable("holderTopMenus..closeBtn"));
    out.balance = figureAfter(play.textOf("bitsBalance"));
    out.earned = figureAfter(play.textOf("bitsEarned"));
    out.purchased = figureAfter(play.textOf("bitsPurchased"));
    out.income = figureAfter(play.textOf("bitsTotal"));
    out.spend = figureAfter(play.textOf("bitsSpend"));
    if (!shotName.empty()) play.shot(shotName);
    PT_MORE_STEP(play.tapOn("holderTopMenus..closeBtn"));
    return play.settleOnGameScreen();
}

}  // namespace testsupport
