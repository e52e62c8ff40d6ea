/*
 * Finds a page's surroundings by walking up the display tree and puts texts, messages and help in
 * front of the player. The lookups rest on fixed distances, so they work only while the page sits
 * in its holder. Missing ancestors and fields lead to null or to no action.
 */
#include "IGM/workshop/WorkshopPageLinks.h"

#include "AllGameText.h"
#include "GameScreen.h"
#include "IGM/workshop/Workshop.h"
#include "MessageBox.h"
#include "Miv.h"
#include "TutorialOverlay.h"
#include "display/Stage.h"
#include "display/TextField.h"
#include "inventory/ItemTile.h"
#include "storeItems/StoreItem.h"

namespace {

// The first pet display in the tree, parents before children.
std::shared_ptr<Miv> findMiv(const std::shared_ptr<display::DisplayObject>& o) {
    if (!o) return nullptr;
    if (auto miv = std::dynamic_pointer_cast<Miv>(o)) return miv;
    auto box = std::dynamic_pointer_cast<display::DisplayObjectContainer>(o);
    if (!box) return nullptr;
    for (int i = 0; i < box->numChildren(); ++i)
        if (auto miv = findMiv(box->getChildAt(i))) return miv;
    return nullptr;
}

// Climbs the given number of parents: 1 gives the direct parent, 2 the parent's parent. Running
// out of parents early gives null. At least one step is taken, whatever the number.
std::shared_ptr<display::DisplayObjectContainer> up(const display::DisplayObject* o, int levels) {
    if (!o) return nullptr;
    auto p = o->parent();
    for (int i = 1; i < levels && p; ++i) p = p->parent();
    return p;
}

}  // namespace

// The result is a plain pointer that keeps nothing alive, so it is good only while the tree still
// holds the workshop. The cast gives null if something else sits two levels up.
Workshop* WorkshopPageLinks::workshopOf(const display::DisplayObject* page) {
    return dynamic_cast<Workshop*>(up(page, 2).get());
}

std::shared_ptr<Miv> WorkshopPageLinks::mivOf(const display::DisplayObject* page) {
    // Page holder, workshop, in-game holder, game screen.
    auto gameScreen = up(page, 4);
    if (!gameScreen) return nullptr;
    // A real game screen settles the answer, even when its miv is null. Only another kind of
    // container is searched, first for a direct child named "miv" and then through its whole tree.
    if (auto screen = std::dynamic_pointer_cast<GameScreen>(gameScreen)) return screen->miv;
    if (auto named = std::dynamic_pointer_cast<Miv>(gameScreen->getChildByName("miv")))
        return named;
    return findMiv(gameScreen);
}

std::shared_ptr<Kezmind> WorkshopPageLinks::kezOf(const display::DisplayObject* page) {
    auto miv = mivOf(page);
    return miv ? miv->Kez : nullptr;
}

void WorkshopPageLinks::setText(const display::DisplayObjectContainer* in, const std::string& field,
                                const std::string& html) {
    if (auto tf = part<display::TextField>(in, field)) tf->setHtmlText(html);
}

void WorkshopPageLinks::setKey(const display::DisplayObjectContainer* in, const std::string& field,
                               const std::string& key) {
    setText(in, field, AllGameText::textOrEmpty(key));
}

void WorkshopPageLinks::showMessage(const display::DisplayObject* from, const std::string& html) {
    if (!from) return;
    if (auto s = from->stage()) s->addChild(std::make_shared<MessageBox>(html));
}

void WorkshopPageLinks::showKey(const display::DisplayObject* from, const std::string& key) {
    showMessage(from, AllGameText::textOrEmpty(key));
}

void WorkshopPageLinks::offerHelp(const display::DisplayObject* from, const std::string& key,
                                  const std::string& corner) {
    // Asked before anything is built, so no overlay is made when the help is not due.
    if (!from || !TutorialOverlay::checkForTute(key)) return;
    if (auto s = from->stage()) {
        auto tute = std::make_shared<TutorialOverlay>();
        // The overlay joins the stage before helpMe, so it is already on the display when its
        // pages are requested.
        s->addChild(tute);
        tute->helpMe(key, corner);
    }
}

std::shared_ptr<StoreItem> WorkshopPageLinks::itemPicture(const std::string& reference,
                                                          const std::string& fallback) {
    auto item = ItemTile::create(reference);
    return item ? item : ItemTile::create(fallback);
}
