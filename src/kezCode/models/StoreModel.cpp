/*
 * Loads the store's category table from JSON, checks it strictly and serves the item list of a
 * category. The shipped table is read once and shared; each StoreModel copies it into a map for
 * lookup, while the shared vector keeps the declared order. A fault in the file surfaces as an
 * exception from whichever call needs the table first.
 */
#include "models/StoreModel.h"

#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/Assets.h"
#include "storeItems/ItemTables.h"

namespace {

const std::vector<std::pair<std::string, kez::RefList>>& shippedTable() {
    // Read on first use. If loading throws, the static stays uninitialised and the next call tries
    // again.
    static const auto table = StoreModel::loadTable(platform::assetPath("items/store.json"));
    return table;
}

bool isName(const std::string& s) {
    if (s.empty()) return false;
    // The cast matters because isalnum is undefined for negative char values. "CO_OP" passes,
    // while "CO-OP" fails at the hyphen.
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

}  // namespace

StoreModel::StoreModel() {
    // Keys are unique after loadTable, so emplace drops none.
    for (const auto& [key, refs] : shippedTable()) storeItems.emplace(key, refs);
}

const kez::RefList& StoreModel::requestStoreItems(const std::string& category) const {
    // One arm is a temporary, so the expression makes a new string either way, and binding it to
    // the reference keeps it alive until the return.
    const std::string& key = category == "CO-OP" ? std::string("CO_OP") : category;
    auto it = storeItems.find(key);
    return it == storeItems.end() ? none : it->second;
}

const std::vector<std::string>& StoreModel::categoryKeys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k;
        for (const auto& entry : shippedTable()) k.push_back(entry.first);
        return k;
    }();
    return keys;
}

std::vector<std::pair<std::string, kez::RefList>> StoreModel::loadTable(
    const std::filesystem::path& file) {
    const std::string name = "items/" + file.filename().string();
    std::ifstream in(file);
    if (!in) throw ItemTableError(name + ": cannot be read");
    // With exceptions off, malformed or empty input yields a discarded value, which the next test
    // turns into an ItemTableError.
    const nlohmann::json table = nlohmann::json::parse(in, nullptr, false);
    // contains must come before the index, since [] on a const json object is undefined for an
    // absent key.
    if (table.is_discarded() || !table.is_object() || !table.contains("categories") ||
        !table["categories"].is_array())
        throw ItemTableError(name + ": must hold a list of categories");
    for (auto it = table.begin(); it != table.end(); ++it)
        if (it.key() != "categories" && it.key() != "note")
            throw ItemTableError(name + ": field '" + it.key() + "' is not part of the table");

    std::vector<std::pair<std::string, kez::RefList>> out;
    // refs spans the whole table: lists [a, b] and then [b] fail at the second b. Empty lists are
    // accepted.
    std::set<std::string> keys, refs;
    for (const auto& cat : table["categories"]) {
        // The size test rejects a third field.
        if (!cat.is_object() || !cat.contains("key") || !cat["key"].is_string() ||
            !cat.contains("items") || !cat["items"].is_array() || cat.size() != 2)
            throw ItemTableError(name + ": a category is {\"key\": ..., \"items\": [...]}");
        const std::string key = cat["key"];
        if (!isName(key) || !keys.insert(key).second)
            throw ItemTableError(name + ": category '" + key + "' is not a fresh key");
        kez::RefList list;
        for (const auto& ref : cat["items"]) {
            if (!ref.is_string() || !isName(ref.get<std::string>()))
                throw ItemTableError(name + ": category '" + key + "' lists a non-reference");
            if (!refs.insert(ref.get<std::string>()).second)
                throw ItemTableError(name + ": category '" + key + "' lists " +
                                     ref.get<std::string>() + ", which another list holds");
            list.push_back(ref.get<std::string>());
        }
        out.emplace_back(key, std::move(list));
    }
    return out;
}
