#pragma once
// The item tables under assets/items/: every item type's fixed values, one row per type. Loading
// checks every row and throws ItemTableError naming the table, the row and the field at the first
// fault, since a broken table is a fault of the build, not of the player's data.
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "storeItems/ItemType.h"

class ItemTableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ItemTables {
public:
    // The table files, in the order their rows are loaded.
    static const std::vector<std::string>& tableFiles();

    // The game's tables, loaded from the asset folder on first use.
    static const ItemTables& instance();
    // Tables from another folder (tests).
    static ItemTables loadFrom(const std::filesystem::path& dir);
    // One table already read; `tableName` only names it in messages.
    void addTable(const std::string& tableName, const nlohmann::json& table);

    const std::vector<ItemType>& types() const { return rows; }
    // The type of a reference, or null.
    const ItemType* find(std::string_view reference) const;

    // The frames a wing decal layer needs: an entry frame, "Unmodified" and one per
    // wing-capable decal; 0 until the decal table is loaded.
    int wingDecalLayerFrames() const { return wingLayerFrames; }

private:
    std::vector<ItemType> rows;
    int wingLayerFrames = 0;
};
