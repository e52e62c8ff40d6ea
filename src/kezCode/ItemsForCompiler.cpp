/*
 * Turns full names into new instances through one table of factories, built on first use and not
 * changed afterwards. Each row fills either the item slot or the clip slot, and the creators test
 * their own slot, so asking for the wrong sort gives null just as an unknown name does. A map
 * built over the table serves lookups by name, while the table itself keeps the order used for
 * listing a group. A name entered twice throws while the registry is being built, which
 * ensureLoaded brings forward to start-up.
 */
#include "ItemsForCompiler.h"

#include <map>
#include <utility>

#include "BGs/BackgroundBuilder.h"
#include "IGM/storePages/BackgroundsPage.h"
#include "IGM/storePages/ConsumablesPage.h"
#include "IGM/storePages/CosmeticsPage.h"
#include "IGM/storePages/DataBitsPage.h"
#include "IGM/storePages/EducationPage.h"
#include "IGM/storePages/FunStuffPage.h"
#include "IGM/storePages/GamesPage.h"
#include "IGM/storePages/InterfacePage.h"
#include "IGM/storePages/ModificationsPage.h"
#include "IGM/storePages/ProgramsPage.h"
#include "IGM/storePages/RepairKitsPage.h"
#include "IGM/storePages/UpgradesPage.h"
#include "IGM/workshop/serviceBay/ServiceBay.h"
#include "IGM/workshop/serviceBay/ServiceBayBoard.h"
#include "IGM/workshop/serviceBay/ServiceBayCPU.h"
#include "IGM/workshop/serviceBay/ServiceBayDrawer.h"
#include "IGM/workshop/serviceBay/ServiceBayFan.h"
#include "IGM/workshop/serviceBay/ServiceBayHDD.h"
#include "games/MiniLightsOffGame.h"
#include "games/MiniMemoryCardGame.h"
#include "games/MiniRepeaterGame.h"
#include "games/MiniMatch3Game.h"
#include "models/StoreModel.h"
#include "mivTypes/SVSynthMIV.h"
#include "mivTypes/SVSynthMIV_adult.h"
#include "mivTypes/SVSynthMIV_larva.h"
#include "mivTypes/SVSynthMIV_mature.h"
#include "mivTypes/SVSynthMIV_young.h"
#include "storeItems/BatteryItem.h"
#include "storeItems/BodyDecalItem.h"
#include "storeItems/EyeColourItem.h"
#include "storeItems/GameItem.h"
#include "storeItems/ItemTables.h"
#include "storeItems/Stock.h"
#include "storeItems/Unmodified.h"
#include "IGM/workshop/DecoratePage.h"
#include "IGM/workshop/InstallPage.h"
#include "IGM/workshop/ModifyPage.h"
#include "IGM/workshop/ServicePage.h"
#include "IGM/workshop/TeachPage.h"
#include "IGM/workshop/UpgradePage.h"

namespace {

// The slot that does not apply stays an empty function. Calling an empty std::function throws, so
// a creator has to test its slot first.
struct Entry {
    ItemsForCompiler::ItemFactory item;
    ItemsForCompiler::ClipFactory clip;
};

using Table = std::vector<std::pair<std::string, Entry>>;

// Picks the class from the row's kind. The switch has no default, which lets a compiler warn when
// a new kind is not handled; a value outside the enumeration falls through to null.
std::shared_ptr<StoreItem> makeFromRow(const ItemType& type) {
    switch (type.kind) {
        case ItemKind::Workshop:
            return std::make_shared<WorkshopInventoryItem>(type);
        case ItemKind::Consumable:
            return std::make_shared<Consumable>(type, 0);
        case ItemKind::Battery:
            return std::make_shared<BatteryItem>(type);
        case ItemKind::BodyDecal:
            return std::make_shared<BodyDecalItem>(type);
        case ItemKind::Game:
            return std::make_shared<GameItem>(type);
        case ItemKind::EyeColour:
            return std::make_shared<EyeColourItem>(type);
    }
    return nullptr;
}

// Gives a factory, not an instance: T is constructed at each call, so registering a type builds
// nothing. T needs a constructor that takes no arguments.
template <class T>
ItemsForCompiler::ItemFactory item() {
    return [] { return std::make_shared<T>(); };
}

// For the display groups: a clip type made without arguments.
template <class T>
ItemsForCompiler::ClipFactory clip() {
    // The conversion fixes the return type to the base pointer, so a type that does not derive
    // from MovieClip fails to compile here.
    return [] { return std::shared_ptr<display::MovieClip>(std::make_shared<T>()); };
}

// The whole registry, built here and nowhere else.
Table buildTable() {
    Table table;
    const auto addItem = [&](const std::string& shortName, ItemsForCompiler::ItemFactory f) {
        table.emplace_back(ItemsForCompiler::STORE_ITEMS + shortName, Entry{std::move(f), {}});
    };

    // Item types: the two placeholders, then every row of the item tables.
    addItem("Stock", item<Stock>());
    addItem("Unmodified", item<Unmodified>());
    // The lambda keeps the address of the row, not a copy, so the rows must stay where they are
    // for as long as the registry is in use. A row with the reference "Core007" is registered as
    // "kezCode.storeItems.Core007"; a row called "Stock" or "Unmodified" would clash with the
    // placeholders above and stop the build.
    for (const ItemType& type : ItemTables::instance().types())
        addItem(type.reference, [t = &type] { return makeFromRow(*t); });

    // Background records and their layers.
    for (const auto& [shortName, make] : BackgroundBuilder::classes())
        table.emplace_back(ItemsForCompiler::BGS + shortName, Entry{{}, make});

    // The pet kind in play; kinds 0 to 3 are names only and are never built.
    table.emplace_back(ItemsForCompiler::MIV_TYPES + "SVSynthMIV", Entry{{}, clip<SVSynthMIV>()});
    // Its life stages.
    table.emplace_back(ItemsForCompiler::MIV_TYPES + "SVSynthMIV_larva",
                       Entry{{}, clip<SVSynthMIV_larva>()});
    table.emplace_back(ItemsForCompiler::MIV_TYPES + "SVSynthMIV_young",
                       Entry{{}, clip<SVSynthMIV_young>()});
    table.emplace_back(ItemsForCompiler::MIV_TYPES + "SVSynthMIV_adult",
                       Entry{{}, clip<SVSynthMIV_adult>()});
    table.emplace_back(ItemsForCompiler::MIV_TYPES + "SVSynthMIV_mature",
                       Entry{{}, clip<SVSynthMIV_mature>()});

    // Pet kinds and life stages ("kezCode.mivTypes."), backgrounds and their layers
    // ("kezCode.BGs."), store pages ("kezCode.IGM.storePages."), workshop pages
    // ("kezCode.IGM.workshop.") and mini-games ("kezCode.games.") join here as their types are
    // built, each as
    //   table.emplace_back(ItemsForCompiler::GAMES + "MiniMatch3Game",
    //                      Entry{{}, clip<MiniMatch3Game>()});
    // The service bay's screens, made by the service page.
    table.emplace_back(ItemsForCompiler::WORKSHOP + "serviceBay.ServiceBay",
                       Entry{{}, clip<ServiceBay>()});
    // The short name carries its own "serviceBay." part, giving
    // "kezCode.IGM.workshop.serviceBay.ServiceBayBoard". Listing the WORKSHOP prefix therefore
    // returns these screens together with the workshop pages.
    table.emplace_back(ItemsForCompiler::WORKSHOP + "serviceBay.ServiceBayBoard",
                       Entry{{}, clip<ServiceBayBoard>()});
    table.emplace_back(ItemsForCompiler::WORKSHOP + "serviceBay.ServiceBayCPU",
                       Entry{{}, clip<ServiceBayCPU>()});
    table.emplace_back(ItemsForCompiler::WORKSHOP + "serviceBay.ServiceBayHDD",
                       Entry{{}, clip<ServiceBayHDD>()});
    table.emplace_back(ItemsForCompiler::WORKSHOP + "serviceBay.ServiceBayDrawer",
                       Entry{{}, clip<ServiceBayDrawer>()});
    table.emplace_back(ItemsForCompiler::WORKSHOP + "serviceBay.ServiceBayFan",
                       Entry{{}, clip<ServiceBayFan>()});
    table.emplace_back(ItemsForCompiler::GAMES + "MiniLightsOffGame",
                       Entry{{}, clip<MiniLightsOffGame>()});
    table.emplace_back(ItemsForCompiler::GAMES + "MiniMemoryCardGame",
                       Entry{{}, clip<MiniMemoryCardGame>()});
    table.emplace_back(ItemsForCompiler::GAMES + "MiniRepeaterGame",
                       Entry{{}, clip<MiniRepeaterGame>()});
    table.emplace_back(ItemsForCompiler::GAMES + "MiniMatch3Game",
                       Entry{{}, clip<MiniMatch3Game>()});
    // Workshop pages.
    table.emplace_back(ItemsForCompiler::WORKSHOP + "DecoratePage", Entry{{}, clip<DecoratePage>()});
    table.emplace_back(ItemsForCompiler::WORKSHOP + "InstallPage", Entry{{}, clip<InstallPage>()});
    table.emplace_back(ItemsForCompiler::WORKSHOP + "ModifyPage", Entry{{}, clip<ModifyPage>()});
    table.emplace_back(ItemsForCompiler::WORKSHOP + "ServicePage", Entry{{}, clip<ServicePage>()});
    table.emplace_back(ItemsForCompiler::WORKSHOP + "TeachPage", Entry{{}, clip<TeachPage>()});
    table.emplace_back(ItemsForCompiler::WORKSHOP + "UpgradePage", Entry{{}, clip<UpgradePage>()});
    // Store category pages.
    table.emplace_back(ItemsForCompiler::STORE_PAGES + "CosmeticsPage", Entry{{}, clip<CosmeticsPage>()});
    // The position of a row decides where namesWithPrefix lists it; lookups by name do not depend
    // on it.
    table.emplace_back(ItemsForCompiler::STORE_PAGES + "ModificationsPage", Entry{{}, clip<ModificationsPage>()});
    table.emplace_back(ItemsForCompiler::STORE_PAGES + "UpgradesPage", Entry{{}, clip<UpgradesPage>()});
    table.emplace_back(ItemsForCompiler::STORE_PAGES + "ProgramsPage", Entry{{}, clip<ProgramsPage>()});
    table.emplace_back(ItemsForCompiler::STORE_PAGES + "RepairKitsPage", Entry{{}, clip<RepairKitsPage>()});
    table.emplace_back(ItemsForCompiler::STORE_PAGES + "ConsumablesPage", Entry{{}, clip<ConsumablesPage>()});
    table.emplace_back(ItemsForCompiler::STORE_PAGES + "FunStuffPage", Entry{{}, clip<FunStuffPage>()});
    table.emplace_back(ItemsForCompiler::STORE_PAGES + "GamesPage", Entry{{}, clip<GamesPage>()});
    table.emplace_back(ItemsForCompiler::STORE_PAGES + "EducationPage", Entry{{}, clip<EducationPage>()});
    table.emplace_back(ItemsForCompiler::STORE_PAGES + "InterfacePage", Entry{{}, clip<InterfacePage>()});
    table.emplace_back(ItemsForCompiler::STORE_PAGES + "BackgroundsPage", Entry{{}, clip<BackgroundsPage>()});
    table.emplace_back(ItemsForCompiler::STORE_PAGES + "DataBitsPage", Entry{{}, clip<DataBitsPage>()});
    return table;
}

// byName points into entries, so entries must be complete before the map is filled and must not
// grow afterwards. Copying a Registry would leave the copy's map pointing into the source's table.
struct Registry {
    Table entries;
    // std::less<> allows a search by string_view without building a string for it.
    std::map<std::string, const Entry*, std::less<>> byName;

    Registry() : entries(buildTable()) {
        // The loop binds by reference because the stored address must be that of the element in
        // the table; a copy would be gone after each pass. emplace refuses a name already present,
        // and that refusal is what raises the error.
        for (const auto& [name, entry] : entries)
            if (!byName.emplace(name, &entry).second)
                throw ItemTableError("the registry names " + name + " twice");
    }
};

const Registry& registry() {
    // Built by the first call and shared by later ones. If the constructor throws, the static
    // counts as not initialised and the next call builds it again.
    static const Registry r;
    return r;
}

const Entry* find(std::string_view fullName) {
    const auto& byName = registry().byName;
    auto it = byName.find(fullName);
    // The pointer stays good after the call, since the registry is constant and lasts as long as
    // the program's statics.
    return it == byName.end() ? nullptr : it->second;
}

}  // namespace

void ItemsForCompiler::ensureLoaded() {
    // The result is dropped on purpose: the call is made to force the build, and an ItemTableError
    // from it passes straight to the caller.
    registry();
    StoreModel::categoryKeys();
}

bool ItemsForCompiler::has(std::string_view fullName) {
    // True for either sort of row, so it does not promise that a particular creator will return
    // something.
    return find(fullName) != nullptr;
}

std::shared_ptr<StoreItem> ItemsForCompiler::createByFullName(std::string_view fullName) {
    const Entry* e = find(fullName);
    // "kezCode.games.MiniMatch3Game" is found, but its item slot is empty, so the answer is null
    // and no empty function is called.
    return e && e->item ? e->item() : nullptr;
}

std::shared_ptr<StoreItem> ItemsForCompiler::createItem(std::string_view reference) {
    // The view is copied into a string so that it can be joined to the prefix; the joined name
    // lives until the call returns.
    return createByFullName(STORE_ITEMS + std::string(reference));
}

std::shared_ptr<WorkshopInventoryItem> ItemsForCompiler::createWorkshopItem(
    std::string_view reference) {
    // The item is built before its base is known. One of the other base is released again here and
    // null is returned; a null item passes through the cast as null.
    return std::dynamic_pointer_cast<WorkshopInventoryItem>(createItem(reference));
}

std::shared_ptr<Consumable> ItemsForCompiler::createConsumable(std::string_view reference) {
    return std::dynamic_pointer_cast<Consumable>(createItem(reference));
}

std::shared_ptr<display::MovieClip> ItemsForCompiler::createClip(std::string_view fullName) {
    const Entry* e = find(fullName);
    // An item's full name gives null here even though items are display clips too, because its row
    // fills only the item slot.
    return e && e->clip ? e->clip() : nullptr;
}

std::vector<std::string> ItemsForCompiler::namesWithPrefix(std::string_view prefix) {
    std::vector<std::string> names;
    // Walks the table and not the map, which would give the names in alphabetical order. A name
    // shorter than the prefix does not match, and an empty prefix matches every name.
    for (const auto& [name, entry] : registry().entries)
        if (name.compare(0, prefix.size(), prefix) == 0) names.push_back(name);
    return names;
}
