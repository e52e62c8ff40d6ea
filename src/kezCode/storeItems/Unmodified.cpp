/*
 * Fills in the empty cosmetic slot's record; its path list is built once and shared by all
 * instances.
 */
#include "storeItems/Unmodified.h"

#include <vector>

Unmodified::Unmodified() {
    static const ItemPath path =
        std::make_shared<const std::vector<kez::Int>>(std::vector<kez::Int>{0, 0, 0});
    setItemName("");
    setPrice(0);
    setReference(REFERENCE);
    subInventory(path);
    setDetails("");
}
