/*
 * Fills in the empty hardware slot's record, with one static path shared by all instances.
 */
#include "storeItems/Stock.h"

#include <vector>

Stock::Stock() {
    static const ItemPath path =
        std::make_shared<const std::vector<kez::Int>>(std::vector<kez::Int>{0, 0, 0});
    setItemName("");
    // Replaces the default NaN price.
    setPrice(0);
    setReference(REFERENCE);
    subInventory(path);
    setDetails("");
}
