#pragma once
// The fixed values of one item type, one row of the item tables (assets/items/). Rows are loaded
// once and never change; only the catalogue texts are filled in, the first time the type is used.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "KezTypes.h"
#include "storeItems/ItemValues.h"

// Which record a row builds.
enum class ItemKind {
    Workshop,    // a plain owned-once item
    Consumable,  // a plain consumable (the repair kits)
    Battery,
    BodyDecal,
    Game,
    EyeColour,
};

// One piece of a battery's details: a catalogue text, a literal text, or one of its numbers.
struct DetailsPiece {
    enum class Kind { Key, Text, Charge, NumCharges, DiminishVal };
    Kind kind = Kind::Text;
    std::string text;  // the key or the literal
};

struct BatteryValues {
    kez::Int defaultCharge = 0;
    std::string requiredCaddy;
    kez::Number corrosion = 0;
    kez::Number happiness = 0;
    bool rechargeable = false;
    kez::Int numCharges = 0;
    kez::Number diminishVal = 0;  // 0 on the single-use types, which have none
    std::vector<DetailsPiece> details;
};

struct ItemType {
    std::string family;  // the group's name in its table, such as "memory"
    ItemKind kind = ItemKind::Workshop;
    std::string reference;

    ItemPath path;                      // workshop items
    kez::Int consumableIndex = 999999;  // consumables
    kez::Number price = 0;
    ItemStats stats;  // hardware parts and programs only
    AgeList ageReq;
    std::string ageReqCaps = "LARVA";
    std::string thumbName;

    // Catalogue keys of the name and details; empty when the texts are the row's own.
    std::string nameKey;
    std::string detailsKey;
    std::string literalName;
    std::string literalDetails;

    bool wingAlso = false;         // body decals
    std::string gameClassName;     // games
    std::optional<uint32_t> tint;  // eye colours, 24-bit RGB
    BatteryValues battery;         // batteries

    // The name and details as the record shows them. Catalogue texts are read on the first call
    // and kept; a key the catalogue lacks reads as the empty text.
    const std::string& name() const;
    const std::string& details() const;

private:
    void readTexts() const;
    mutable bool textsRead = false;
    mutable std::string cachedName;
    mutable std::string cachedDetails;
};
