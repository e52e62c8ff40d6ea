#include "TutorialOverlay.h"

#include <algorithm>
#include <map>

#include "AllGameText.h"
#include "KezMain.h"
#include "display/TextField.h"
#include "reuse/DIYGCClass.h"
#include "reuse/GameSymbols.h"
#include "reuse/StdFaderIn.h"

namespace {
// The setting that shows help; anything else keeps it away.
const std::string HELP_ON = "helpOn";
const std::string TL = "topLeft", TR = "topRight", BL = "bottomLeft", BR = "bottomRight";
// From a top corner to just below the game screen's top icon row, and from a bottom one to just
// above its bottom row.
constexpr double GAME_SCREEN_TOP_ROW_CLEARANCE = 66;
constexpr double GAME_SCREEN_BOTTOM_ROW_CLEARANCE = 64;

const std::map<std::string, std::vector<std::string>>& cornersByScreen() {
    static const std::map<std::string, std::vector<std::string>> table = {
        {"gameScreen", {BR, BR, BR, BR, BR, BR, TR, TR, TR, TR, TR, BR}},
        {"arcade", {BL, BL, BL, BL}},
        {"charger", {TL, TL, TL, TL, TL, TL}},
        {"store", {BR, BR}},
        {"productsPage", {BL, TL, TL}},
        {"purchasePage", {TL, TL, TL}},
        {"workshop", {TL, TL}},
        {"cosmetics", {TR}},
        {"upgrades", {BR, TL, TL}},
        {"install", {BL}},
        {"service", {BR}},
        {"teach", {BR}},
    };
    return table;
}

std::shared_ptr<display::MovieClip> clipAt(const display::DisplayObjectContainer* from,
                                           std::initializer_list<const char*> path) {
    std::shared_ptr<display::DisplayObject> at;
    const display::DisplayObjectContainer* in = from;
    for (const char* name : path) {
        if (!in) return nullptr;
        at = in->getChildByName(name);
        in = dynamic_cast<const display::DisplayObjectContainer*>(at.get());
    }
    return std::dynamic_pointer_cast<display::MovieClip>(at);
}
}  // namespace

bool TutorialOverlay::checkForTute(const std::string& screen) {
    if (KezMain::helpStatus != HELP_ON) return false;
    const auto& gone = KezMain::dontShowAgain;
    return std::find(gone.begin(), gone.end(), screen) == gone.end();
}

std::vector<std::string> TutorialOverlay::pageCorners(const std::string& screen) {
    const auto& table = cornersByScreen();
    const auto it = table.find(screen);
    return it == table.end() ? std::vector<std::string>{} : it->second;
}

TutorialOverlay::TutorialOverlay() : MovieClip(GameSymbols::timeline("TutorialOverlay")) {
    stop();
}

void TutorialOverlay::helpMe(const std::string& screen, const std::string& corner) {
    if (blocker) return;  // built once
    whatScreen = screen;
    blocker = std::make_shared<StdInvisBtn>(0, 0, 480, 800);
    blocker->setName("blocker");
    if (auto holder = getChildByNameAs<display::DisplayObjectContainer>("blockerHolder"))
        holder->addChild(blocker);
    else
        addChildAt(blocker, 0);

    closeBtn = std::make_shared<StdInvisBtn>(0, 0, 90, 80);
    closeBtn->setName("closeBtn");
    closeBtn->addEventListener(
        display::MouseEvent::CLICK, this,
        static_cast<void (TutorialOverlay::*)(display::MouseEvent&)>(&TutorialOverlay::removeThis));
    forgetBtn = std::make_shared<StdInvisBtn>(-117, 0, 90, 80);
    forgetBtn->setName("forgetBtn");
    forgetBtn->addEventListener(display::MouseEvent::CLICK, this,
                                &TutorialOverlay::dontShowScreenAgain);
    if (auto cluster = clipAt(this, {"clusterPos", "buttonCluster"})) {
        cluster->addChild(closeBtn);
        cluster->addChild(forgetBtn);
        if (auto tf = cluster->getChildByNameAs<display::TextField>("forgetBtnTF"))
            tf->setHtmlText(AllGameText::textOrEmpty("dontShow"));
        if (auto tf = cluster->getChildByNameAs<display::TextField>("closeBtnTF"))
            tf->setHtmlText(AllGameText::textOrEmpty("close"));
    }
    addChild(std::make_shared<StdFaderIn>());
    positionBtnCluster(corner);

    if (auto window = getChildByNameAs<display::MovieClip>("tuteWindow")) {
        const auto& labels = window->labels();
        const bool known = std::any_of(labels.begin(), labels.end(),
                                       [&](const auto& l) { return l.name == screen; });
        // A key without pages shows the empty first frame rather than another screen's help.
        if (known)
            window->gotoAndStop(screen);
        else
            window->gotoAndStop(1);
        if (auto inner = window->getChildByNameAs<display::MovieClip>("tuteInner")) {
            inner_ = inner;
            inner->addEventListener(display::MouseEvent::CLICK, this,
                                    &TutorialOverlay::nextPageOfTute);
            showPage(1);
        }
    }
}

void TutorialOverlay::positionBtnCluster(const std::string& corner) {
    auto pos = getChildByNameAs<display::MovieClip>("clusterPos");
    if (!pos) return;
    pos->gotoAndStop(corner);
    // The corners lie on the game screen's icon rows, which every other screen's help hides or
    // holds; over the game screen, whose help explains those rows, the cluster keeps clear.
    const bool top = corner == TL || corner == TR;
    const bool overRows = whatScreen == "gameScreen";
    pos->setY(!overRows ? 0 : top ? GAME_SCREEN_TOP_ROW_CLEARANCE : -GAME_SCREEN_BOTTOM_ROW_CLEARANCE);
}

std::shared_ptr<display::MovieClip> TutorialOverlay::tuteInner() const {
    return inner_.lock();
}

int TutorialOverlay::currentPage() const {
    auto inner = tuteInner();
    return inner ? inner->currentFrame() : 0;
}

void TutorialOverlay::showPage(int page) {
    auto inner = tuteInner();
    if (!inner) return;
    inner->gotoAndStop(page);
    const auto corners = pageCorners(whatScreen);
    if (page >= 1 && page <= static_cast<int>(corners.size()))
        positionBtnCluster(corners[page - 1]);
}

void TutorialOverlay::nextPageOfTute(display::MouseEvent&) {
    auto inner = tuteInner();
    if (!inner || closed_) return;
    if (inner->currentFrame() >= inner->totalFrames()) return;
    showPage(inner->currentFrame() + 1);
}

void TutorialOverlay::dontShowScreenAgain(display::MouseEvent&) {
    if (closed_) return;
    auto& gone = KezMain::dontShowAgain;
    // The list only grows; one entry per screen is enough for the check.
    if (std::find(gone.begin(), gone.end(), whatScreen) == gone.end()) gone.push_back(whatScreen);
    removeThis();
}

void TutorialOverlay::removeThis(display::MouseEvent&) {
    removeThis();
}

void TutorialOverlay::removeThis() {
    if (closed_) return;
    closed_ = true;
    if (auto inner = tuteInner())
        inner->removeEventListener(display::MouseEvent::CLICK, this,
                                   &TutorialOverlay::nextPageOfTute);
    if (closeBtn)
        closeBtn->removeEventListener(display::MouseEvent::CLICK, this,
                                      static_cast<void (TutorialOverlay::*)(display::MouseEvent&)>(
                                          &TutorialOverlay::removeThis));
    if (forgetBtn)
        forgetBtn->removeEventListener(display::MouseEvent::CLICK, this,
                                       &TutorialOverlay::dontShowScreenAgain);
    DIYGCClass::properlyStopMCs(this);
    DIYGCClass::properlyRemoveMCs(this);
}
