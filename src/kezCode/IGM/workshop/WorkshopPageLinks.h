#pragma once
// What every workshop page needs of the tree it sits in: the workshop two levels up, the pet on
// the game screen four levels up, and the few ways a page talks to the player (texts, messages,
// help pages over the whole display).
#include <memory>
#include <string>

#include "display/DisplayObject.h"
#include "display/DisplayObjectContainer.h"

class Workshop;
class Miv;
class Kezmind;
class StoreItem;

class WorkshopPageLinks {
public:
    WorkshopPageLinks() = delete;

    // The workshop holding the page (the parent of its page holder); null when not in one.
    static Workshop* workshopOf(const display::DisplayObject* page);
    // The pet display on the game screen four levels above the page; null when there is none.
    static std::shared_ptr<Miv> mivOf(const display::DisplayObject* page);
    // The pet's simulation, through that display; null when there is none.
    static std::shared_ptr<Kezmind> kezOf(const display::DisplayObject* page);

    // Writes a markup text into the named text field of the container; a missing field is
    // left alone (the artwork decides what is shown).
    static void setText(const display::DisplayObjectContainer* in, const std::string& field,
                        const std::string& html);
    // The catalogue text of the key into the named field.
    static void setKey(const display::DisplayObjectContainer* in, const std::string& field,
                       const std::string& key);

    // A message box with the markup on top of the whole display.
    static void showMessage(const display::DisplayObject* from, const std::string& html);
    static void showKey(const display::DisplayObject* from, const std::string& key);
    // The help pages of a screen over the whole display, when they are still due.
    static void offerHelp(const display::DisplayObject* from, const std::string& key,
                          const std::string& corner);

    // An item as a slot shows it: the item itself, wearing its picture. When the reference
    // names no item (an old saved game), the item of `fallback`; null when neither does.
    static std::shared_ptr<StoreItem> itemPicture(const std::string& reference,
                                                  const std::string& fallback);

    // Named children of a container, cast; null when missing.
    template <class T>
    static std::shared_ptr<T> part(const display::DisplayObjectContainer* in,
                                   const std::string& name) {
        return in ? in->getChildByNameAs<T>(name) : nullptr;
    }
};
