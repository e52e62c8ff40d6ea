#pragma once
// Shared access to the two inventories of KezMain: the live lists by kind and path, the item
// type of a reference, and the filing of a bought item.
#include <memory>
#include <string>
#include <vector>

#include "KezTypes.h"

class StoreItem;

class InventoryController {
public:
    // The very list inside the tree (changes to it are the inventory's), or null for an
    // unknown kind or a path outside the tree.
    static kez::RefListPtr getInventory(const std::string& kind, const std::vector<kez::Int>& path);

    // A new record of the item type the reference names, or null when it names none.
    static std::shared_ptr<StoreItem> getInventoryItem(const std::string& reference);

    // Files the item on show in KezMain::storeItem: count entries of a consumable in its list,
    // one entry of a workshop item at its path (a body decal worn on wings too also among the
    // wing decals). False, and nothing filed, when there is no record or its place is not in
    // the tree.
    static bool addItemToInventory(const std::string& kind, const std::string& reference,
                                   kez::Int count);

private:
    static std::shared_ptr<StoreItem> itemToReturn;
};
