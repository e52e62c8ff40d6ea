/*
 * Lays one screen's help over the stage and turns its pages, using two tables keyed by screen: the
 * cluster's corner and the objects explained on each page. helpMe builds the controls once, shows
 * page 1 and starts a per-frame check. That check finds the explained objects on the stage, and
 * when their rectangles have changed it redraws the dimming with holes and slides the card to the
 * cheapest height. A tap turns the page and forces a new fit. Both buttons end in removeThis,
 * which sets closed_ so that late events do nothing.
 */
#include "TutorialOverlay.h"

#include <algorithm>
#include <string_view>
#include <cmath>
#include <limits>
#include <map>
#include <optional>

#include "AllGameText.h"
#include "KezMain.h"
#include "display/DisplayObjectContainer.h"
#include "display/Stage.h"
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

// One corner per page, in page order: the game screen's seventh page takes its cluster to the top
// right. The keys need not match those of subjectsByScreen; "mods" has subjects but no corners, so
// its cluster stays at the caller's corner.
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

using Pages = std::vector<std::vector<std::string>>;

// What each page points at. A page that sums up or closes the screen's help explains nothing of
// its own and leaves the card where the editor put it.
const std::map<std::string, Pages>& subjectsByScreen() {
    // Each inner list is a page, and its strings are paths that subjects() resolves at run time. A
    // path that leads nowhere just yields no hole, so a page can list alternatives, as the third
    // game screen page does for chargeMonitor.
    static const std::map<std::string, Pages> table = {
        {"gameScreen",
         {{"holderMIV"},
          {"head"},
          {"head.chargeMonitor", "chargerAnimation.chargeMonitor"},
          {"holderMIV"},
          {"bottomIcons"},
          {"topIcons.walletPanel"},
          {"topIcons.gameMenuIcon", "topIcons.walletIcon", "topIcons.toyBoxIcon",
           "topIcons.settingsIcon"},
          {"bottomIcons.cameraIcon"},
          {"topIcons.walletIcon", "topIcons.walletPanel"},
          {"topIcons.settingsIcon"},
          {"topIcons.stasisBtn"},
          {}}},
        {"arcade", {{"gamesHolder"}, {"setGameTypeBTNS"}, {"gamesHolder"}, {}}},
        {"charger",
         {{"chargerAnimation"},
          {"charger.invHitTester"},
          {"charger.invHitTester", "chargerAnimation"},
          {"chargerAnimation"},
          {"charger.invHitTester"},
          {"chargerAnimation"}}},
        {"store", {{"homePage.buttons"}, {"homePage.buttons"}}},
        {"storePage", {{"StoreSubPage"}}},
        {"productsPage",
         {{"storeItemPage.storeItems"},
          {"storeItemPage.storeItems"},
          {"storeItemPage.btnPrev", "storeItemPage.btnNext"}}},
        {"purchasePage",
         {{"purchasePage.itemPrice", "purchasePage.purchaseItem"},
          {"purchasePage.purchaseItem"},
          {"purchasePage.itemName", "purchasePage.purchaseItem"}}},
        {"workshop",
         {{"workshop.homePage.DecoratePage", "workshop.homePage.ModifyPage",
           "workshop.homePage.UpgradePage", "workshop.homePage.InstallPage",
           "workshop.homePage.ServicePage", "workshop.homePage.TeachPage"},
          {"workshop.homePage.DecoratePage", "workshop.homePage.ModifyPage",
           "workshop.homePage.UpgradePage", "workshop.homePage.InstallPage",
           "workshop.homePage.ServicePage", "workshop.homePage.TeachPage"}}},
        {"cosmetics",
         {{"choosyButtons", "haloItem", "headItem", "wingItem", "bodyItem", "eyeItem", "lWingItem",
           "rWingItem", "bodyItemD"}}},
        {"mods",
         {{"choosyButtons", "eyeItem", "bodyItem", "wingItem", "haloItem", "legItem",
           "nubsToggle"}}},
        {"upgrades",
         {{"upgradeWindow.buttons", "upgradeWindow.statsWindow"},
          {"upgradeWindow.buttons"},
          {"upgradeWindow.buttons.Fan", "upgradeWindow.buttons.Core",
           "upgradeWindow.statsWindow.heatBar"}}},
        {"install", {{"programButtonsGreyed", "statsWindow.spaceBar"}}},
        {"service",
         {{"serviceBay.serviceBtns", "serviceBay.kitService", "serviceBay.kitOverhaul"}}},
    };
    return table;
}

constexpr double SCREEN_W = 480, SCREEN_H = 800;
// How near the screen's edges a page's card may go.
constexpr double CARD_MARGIN = 4;
// How much of the dimming stays off round what a page explains.
constexpr double SPOT_PAD = 4;
constexpr uint32_t DIM_COLOUR = 0x0E141C;
constexpr double DIM_ALPHA = 0.55;

// The shared area, used as a cost by fitToPage. Rectangles that touch or lie apart count as 0;
// without the test, two negative sides would multiply into a positive area. Spans 0 to 10 and 5 to
// 15 on both axes give 25.
double overlap(const display::Rectangle& a, const display::Rectangle& b) {
    const double w = std::min(a.right(), b.right()) - std::max(a.left(), b.left());
    const double h = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
    return w > 0 && h > 0 ? w * h : 0;
}

// Compares by position in the list, so the same rectangles in another order count as different.
// Shifts of up to a quarter unit pass as equal, which spares a redraw for tiny movements.
bool sameAreas(const std::vector<display::Rectangle>& a, const std::vector<display::Rectangle>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::abs(a[i].x - b[i].x) > 0.25 || std::abs(a[i].y - b[i].y) > 0.25 ||
            std::abs(a[i].width - b[i].width) > 0.25 || std::abs(a[i].height - b[i].height) > 0.25)
            return false;
    return true;
}

// Holes of the dimming that overlap would fill again by the even-odd rule: they merge.
std::vector<display::Rectangle> holesFor(const std::vector<display::Rectangle>& areas) {
    std::vector<display::Rectangle> holes;
    for (const auto& a : areas) {
        // Each area grows by SPOT_PAD on every side and is cut at the screen's edges: 50 by 20 at
        // (10, 10) becomes 58 by 28 at (6, 6). One that lies well outside the screen ends up with
        // no width or height and is dropped.
        const double l = std::max(0.0, a.left() - SPOT_PAD), t = std::max(0.0, a.top() - SPOT_PAD);
        const double r = std::min(SCREEN_W, a.right() + SPOT_PAD);
        const double b = std::min(SCREEN_H, a.bottom() + SPOT_PAD);
        if (r > l && b > t) holes.push_back({l, t, r - l, b - t});
    }
    // Starts over after each merge, because the united rectangle can reach a hole that was
    // compared before. Every merge removes one hole, so the loop ends. The union is a bounding box
    // and may also clear some ground between its two parts.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < holes.size() && !merged; ++i)
            for (size_t j = i + 1; j < holes.size() && !merged; ++j)
                if (holes[i].intersects(holes[j])) {
                    holes[i] = holes[i].united(holes[j]);
                    holes.erase(holes.begin() + static_cast<long>(j));
                    merged = true;
                }
    }
    return holes;
}

std::shared_ptr<display::MovieClip> buttonCluster(const display::DisplayObjectContainer& page) {
    return std::dynamic_pointer_cast<display::MovieClip>(
        page.getChildByPath("clusterPos.buttonCluster"));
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

std::vector<std::vector<std::string>> TutorialOverlay::pageSubjects(const std::string& screen) {
    const auto& table = subjectsByScreen();
    const auto it = table.find(screen);
    return it == table.end() ? Pages{} : it->second;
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
    if (auto cluster = buttonCluster(*this)) {
        cluster->addChild(closeBtn);
        cluster->addChild(forgetBtn);
        if (auto tf = cluster->getChildByNameAs<display::TextField>("forgetBtnTF"))
            tf->setHtmlText(AllGameText::textOrEmpty("dontShow"));
        if (auto tf = cluster->getChildByNameAs<display::TextField>("closeBtnTF"))
            tf->setHtmlText(AllGameText::textOrEmpty("close"));
    }
    // The editor's dimming lies over the whole screen; this one leaves holes for what each page
    // explains.
    dim_ = std::make_shared<display::Shape>();
    dim_->setName("dim");
    if (auto art = getChildByName("dim")) {
        addChildAt(dim_, getChildIndex(art));
        removeChild(art);
    } else {
        addChildAt(dim_, 1);
    }
    addChild(std::make_shared<StdFaderIn>());
    // whatScreen must be set by now, since the cluster's height depends on it. For a screen with
    // corners of its own, showPage(1) below replaces the corner given here.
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
        // Looked up after the jump, to get the page clip of the frame now shown. inner_ is weak,
        // so each use goes through tuteInner() and checks for null.
        if (auto inner = window->getChildByNameAs<display::MovieClip>("tuteInner")) {
            inner_ = inner;
            inner->addEventListener(display::MouseEvent::CLICK, this,
                                    &TutorialOverlay::nextPageOfTute);
            showPage(1);
        }
    }
    fitToPage();
    addEventListener(display::Event::ENTER_FRAME, this, &TutorialOverlay::fitEachFrame);
}

void TutorialOverlay::positionBtnCluster(const std::string& corner) {
    auto pos = getChildByNameAs<display::MovieClip>("clusterPos");
    if (!pos) return;
    pos->gotoAndStop(corner);
    // The corners lie on the game screen's icon rows, which every other screen's help hides or
    // holds; over the game screen, whose help explains those rows, the cluster keeps clear.
    const bool top = corner == TL || corner == TR;
    const bool overRows = whatScreen == "gameScreen";
    // The offset is absolute, so repeated calls don't add up. On the game screen "topRight" gives
    // y 66 and "bottomRight" gives -64; on any other screen the clip returns to 0.
    pos->setY(!overRows ? 0
              : top     ? GAME_SCREEN_TOP_ROW_CLEARANCE
                        : -GAME_SCREEN_BOTTOM_ROW_CLEARANCE);
}

std::shared_ptr<display::MovieClip> TutorialOverlay::tuteInner() const {
    return inner_.lock();
}

int TutorialOverlay::currentPage() const {
    auto inner = tuteInner();
    return inner ? inner->currentFrame() : 0;
}

// Pages are the inner clip's frames and count from 1, so page 7 reads corners[6]. A page past the
// end of the list leaves the cluster where it was.
void TutorialOverlay::showPage(int page) {
    auto inner = tuteInner();
    if (!inner) return;
    inner->gotoAndStop(page);
    const auto corners = pageCorners(whatScreen);
    if (page >= 1 && page <= static_cast<int>(corners.size()))
        positionBtnCluster(corners[page - 1]);
}

// Gives one entry per path of the current page, in table order, even for paths that find nothing.
// Off the stage or without a matching page the list is empty.
std::vector<TutorialOverlay::Subject> TutorialOverlay::subjects() const {
    std::vector<Subject> areas;
    const auto pages = pageSubjects(whatScreen);
    const int page = currentPage();
    auto root = stage();
    if (!root || page < 1 || page > static_cast<int>(pages.size())) return areas;
    std::vector<std::shared_ptr<display::DisplayObject>> all;
    display::collectTree(root, all);
    for (const auto& path : pages[static_cast<size_t>(page - 1)]) {
        // The first name is looked for anywhere on the stage, the rest below it.
        const std::string_view whole = path;
        // Splits at the first dot: "head.chargeMonitor" gives "head" and "chargeMonitor". Without
        // a dot, find's npos is cut down to the length, so rest is empty. The views point into
        // pages, which must outlive them.
        const size_t dot = std::min(whole.find('.'), whole.size());
        const std::string_view first = whole.substr(0, dot);
        const std::string_view rest = dot < whole.size() ? whole.substr(dot + 1) : "";
        std::shared_ptr<display::DisplayObject> found;
        for (const auto& o : all) {
            if (o->name() != first) continue;
            // Objects inside this overlay are skipped, or the help could point at its own parts
            // when they share a name with something on the screen.
            bool ours = false;
            for (auto* p = o->parentRaw(); p && !ours; p = p->parentRaw()) ours = p == this;
            if (ours) continue;
            auto* c = o->asContainer();
            auto at = rest.empty() ? o : c ? c->getChildByPath(rest) : nullptr;
            // An object with the right first name but without the rest of the path doesn't end the
            // search; a later namesake may have it.
            if (at) {
                found = at;
                break;
            }
        }
        Subject subject{path, found != nullptr, std::nullopt};
        // One hidden ancestor hides the object, so visibility is checked all the way up. A hidden
        // or sizeless object keeps exists true but gets no area, and fitToPage leaves it out.
        bool shown = found != nullptr;
        for (auto* p = found.get(); p && shown; p = p->parentRaw()) shown = p->visible();
        if (shown)
            if (const auto b = found->stageBounds(); b && b->width > 0 && b->height > 0)
                subject.area = *b;
        areas.push_back(subject);
    }
    return areas;
}

std::optional<display::Rectangle> TutorialOverlay::cardOnStage() const {
    auto inner = tuteInner();
    auto panel = inner ? inner->getChildByName("panel") : nullptr;
    return panel ? panel->stageBounds() : std::nullopt;
}

void TutorialOverlay::fitEachFrame(display::Event&) {
    fitToPage();
}

void TutorialOverlay::fitToPage() {
    if (closed_) return;
    std::vector<display::Rectangle> areas;
    for (const auto& s : subjects())
        if (s.area) areas.push_back(*s.area);
    // An empty fittedTo_ could mean not yet fitted or fitted to no areas; fitted_ tells them
    // apart. The comparison is with the last fit, not the last frame, so a slow drift adds up
    // until it passes the tolerance.
    if (fitted_ && sameAreas(areas, fittedTo_)) return;
    fitted_ = true;
    // Saved before the conversion below, because the next call compares it with fresh stage
    // rectangles.
    fittedTo_ = areas;
    // Into the overlay's own space.
    for (auto& a : areas) {
        const auto tl = globalToLocal({a.left(), a.top()});
        const auto br = globalToLocal({a.right(), a.bottom()});
        a = {tl.x, tl.y, br.x - tl.x, br.y - tl.y};
    }

    if (dim_) {
        auto& g = dim_->graphics();
        g.clear();
        g.beginFill(DIM_COLOUR, DIM_ALPHA);
        // Screen and holes belong to one fill, so a point inside a hole lies in two rectangles and
        // stays clear. With no areas the whole screen is dimmed.
        g.drawRect(0, 0, SCREEN_W, SCREEN_H);
        for (const auto& h : holesFor(areas)) g.drawRect(h.x, h.y, h.width, h.height);
        g.endFill();
    }

    auto window = getChildByNameAs<display::MovieClip>("tuteWindow");
    auto inner = tuteInner();
    auto panel = inner ? inner->getChildByName("panel") : nullptr;
    const auto now = panel ? panel->boundsIn(this) : std::nullopt;
    if (!window || !now) return;
    // The card where the page's artwork puts it.
    const display::Rectangle home{now->x, now->y - window->y(), now->width, now->height};
    std::optional<display::Rectangle> cluster;
    if (auto c = buttonCluster(*this))
        if (auto b = c->boundsIn(this)) cluster = b;
    // The place nearest the artwork's that covers the least of what the page explains, then
    // the least of the cluster.
    double bestTop = home.y, bestCost = std::numeric_limits<double>::max();
    // Tries each whole step down the screen: a card 200 high runs from 4 to 596. A card higher
    // than 792 gets no try at all and stays at home.
    for (double top = CARD_MARGIN; top <= SCREEN_H - CARD_MARGIN - home.height; top += 1) {
        const display::Rectangle card{home.x, top, home.width, home.height};
        double covered = 0;
        for (const auto& a : areas) covered += overlap(card, a);
        const double onCluster = cluster ? overlap(card, *cluster) : 0;
        // One square unit of a subject costs as much as 1000 of the cluster, and one of the
        // cluster as much as a move of 1000, more than the screen's height. At equal cost the
        // strict comparison keeps the higher place, which was tried first.
        const double cost = covered * 1e6 + onCluster * 1e3 + std::abs(top - home.y);
        if (cost < bestCost) {
            bestCost = cost;
            bestTop = top;
        }
    }
    window->setY(bestTop - home.y);
}

void TutorialOverlay::nextPageOfTute(display::MouseEvent&) {
    auto inner = tuteInner();
    if (!inner || closed_) return;
    if (inner->currentFrame() >= inner->totalFrames()) return;
    showPage(inner->currentFrame() + 1);
    // Two pages can explain the same objects, as both store pages do, and sameAreas would then
    // skip the fit although the card or the corner may have changed.
    fitted_ = false;
    fitToPage();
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

// closed_ is set first, so a second press or a call during the teardown returns at once. The
// listeners come off before the clips are stopped and removed.
void TutorialOverlay::removeThis() {
    if (closed_) return;
    closed_ = true;
    removeEventListener(display::Event::ENTER_FRAME, this, &TutorialOverlay::fitEachFrame);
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
