#pragma once
// The store's category table: which items each category sells, in store order. The table is
// data (assets/items/store.json); each instance holds lists of its own, fixed once built.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "KezTypes.h"

class StoreModel {
public:
    StoreModel();

    // The category's own list (callers only read it). "CO-OP" is read as "CO_OP". A category the
    // table does not hold gives an empty list, so a caller that reads the length at once is safe.
    const kez::RefList& requestStoreItems(const std::string& category) const;

    // The category keys in declared order.
    static const std::vector<std::string>& categoryKeys();

    // Reads a category table; throws ItemTableError naming the category at the first fault
    // (a key twice, a reference twice, a reference that is not a name).
    static std::vector<std::pair<std::string, kez::RefList>> loadTable(
        const std::filesystem::path& file);

private:
    std::map<std::string, kez::RefList, std::less<>> storeItems;
    kez::RefList none;
};
