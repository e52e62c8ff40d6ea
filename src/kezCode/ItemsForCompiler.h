#pragma once
// The registry of every type the game creates by name: a full name (a group's package prefix and
// a short name, joined without a separator) gives a new instance, made without arguments. Names
// reach it from saved games and data tables, so a name it does not hold gives nothing (null),
// never a crash; the caller decides what to show instead. Every registered type is a display clip,
// so an item can go straight into `KezMain::storeItem` and be cast back to its base.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "storeItems/StoreItem.h"

class WorkshopInventoryItem;
class Consumable;

class ItemsForCompiler {
public:
    static inline const std::string STORE_ITEMS = "kezCode.storeItems.";
    static inline const std::string MIV_TYPES = "kezCode.mivTypes.";
    static inline const std::string BGS = "kezCode.BGs.";
    static inline const std::string STORE_PAGES = "kezCode.IGM.storePages.";
    static inline const std::string WORKSHOP = "kezCode.IGM.workshop.";
    static inline const std::string GAMES = "kezCode.games.";

    using ItemFactory = std::function<std::shared_ptr<StoreItem>()>;
    // Pet kinds and stages, backgrounds and their layers, store and workshop pages, mini-games:
    // display clips, which the creator casts to the type it expects.
    using ClipFactory = std::function<std::shared_ptr<display::MovieClip>()>;

    // Builds the registry and reads the item and store tables now, so that a broken table stops
    // the game at start-up (ItemTableError) rather than at the first store page.
    static void ensureLoaded();

    // Whether the full name is registered, in any group.
    static bool has(std::string_view fullName);

    // An item type by full name ("kezCode.storeItems.Core007"); null when not registered.
    static std::shared_ptr<StoreItem> createByFullName(std::string_view fullName);
    // An item type by its reference (the short name under "kezCode.storeItems.").
    static std::shared_ptr<StoreItem> createItem(std::string_view reference);
    // The same, null also when the item is of the other base.
    static std::shared_ptr<WorkshopInventoryItem> createWorkshopItem(std::string_view reference);
    static std::shared_ptr<Consumable> createConsumable(std::string_view reference);

    // A display clip of the other groups by full name; null when not registered.
    static std::shared_ptr<display::MovieClip> createClip(std::string_view fullName);

    // Every registered full name of a group, in table order.
    static std::vector<std::string> namesWithPrefix(std::string_view prefix);
};
