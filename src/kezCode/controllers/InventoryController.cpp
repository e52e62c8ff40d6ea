/*
 * Turns an inventory kind and an index path into the shared list held by KezMain, and files bought
 * references in those lists. Lookup and filing go through the same two bounds-checked helpers, so
 * an index outside the tree gives null. Filing takes its place from the record in
 * KezMain::storeItem, not from the reference, so the two have to describe the same item when
 * addItemToInventory is called.
 */
#include "controllers/InventoryController.h"

#include "ItemsForCompiler.h"
#include "KezMain.h"
#include "storeItems/BodyDecalItem.h"
#include "storeItems/Consumable.h"
#include "storeItems/WorkshopInventoryItem.h"

std::shared_ptr<StoreItem> InventoryController::itemToReturn;

namespace {

kez::RefListPtr workshopList(const std::vector<kez::Int>& path) {
    // Three indices name a list; further ones are ignored.
    if (path.size() < 3) return nullptr;
    const auto& tree = KezMain::workshopInventory;
    const kez::Int a = path[0], b = path[1], c = path[2];
    if (a < 0 || b < 0 || c < 0) return nullptr;
    if (static_cast<size_t>(a) >= tree.size()) return nullptr;
    const auto& category = tree[static_cast<size_t>(a)];
    if (static_cast<size_t>(b) >= category.size()) return nullptr;
    const auto& group = category[static_cast<size_t>(b)];
    if (static_cast<size_t>(c) >= group.size()) return nullptr;
    return group[static_cast<size_t>(c)];
}

kez::RefListPtr consumableList(kez::Int index) {
    const auto& lists = KezMain::consumableInventory;
    if (index < 0 || static_cast<size_t>(index) >= lists.size()) return nullptr;
    return lists[static_cast<size_t>(index)];
}

}  // namespace

kez::RefListPtr InventoryController::getInventory(const std::string& kind,
                                                  const std::vector<kez::Int>& path) {
    if (kind == Consumable::INVENTORY_TYPE) return path.empty() ? nullptr : consumableList(path[0]);
    if (kind == WorkshopInventoryItem::INVENTORY_TYPE) return workshopList(path);
    return nullptr;
}

std::shared_ptr<StoreItem> InventoryController::getInventoryItem(const std::string& reference) {
    // The static keeps the latest record alive until the next call replaces it, even with null.
    itemToReturn = ItemsForCompiler::createItem(reference);
    return itemToReturn;
}

bool InventoryController::addItemToInventory(const std::string& kind, const std::string& reference,
                                             kez::Int count) {
    const auto& item = KezMain::storeItem;
    if (!item) return false;
    if (kind == Consumable::INVENTORY_TYPE) {
        auto consumable = std::dynamic_pointer_cast<Consumable>(item);
        // Refusing a negative count here also keeps the size_t cast below from turning it into a
        // huge one.
        if (!consumable || count <= 0) return false;
        auto list = consumableList(consumable->getSubInventory());
        if (!list) return false;
        // Quantity is stored as repetition: a count of 3 appends the same reference three times.
        list->insert(list->end(), static_cast<size_t>(count), reference);
        return true;
    }
    if (kind == WorkshopInventoryItem::INVENTORY_TYPE) {
        auto workshopItem = std::dynamic_pointer_cast<WorkshopInventoryItem>(item);
        if (!workshopItem || !workshopItem->getSubInventory()) return false;
        const std::vector<kez::Int>& path = *workshopItem->getSubInventory();
        auto list = workshopList(path);
        if (!list) return false;
        list->push_back(reference);
        auto decal = std::dynamic_pointer_cast<BodyDecalItem>(item);
        if (decal && decal->wingAlso && path == std::vector<kez::Int>{0, 2, 1}) {
            // The main entry is already filed, so a missing wing list does not make the result
            // false.
            if (auto wings = workshopList({0, 3, 1})) wings->push_back(reference);
        }
        return true;
    }
    return false;
}
