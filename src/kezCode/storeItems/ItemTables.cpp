/*
 * Loads the item catalogue from JSON tables into typed rows and refuses tables that break its
 * rules. `instance` loads on first use through `loadFrom`, which hands the files in order to
 * `addTable`; that reads the settings shared by a group, then its rows, and appends them to
 * `rows`. The small readers check single values and report through `Where`, which throws
 * `ItemTableError`, so the first fault ends the load. Other code looks a type up by its reference
 * with `find`.
 */
#include "storeItems/ItemTables.h"

#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/Assets.h"

using nlohmann::json;

namespace {

// Says where a fault lies: the table, the row and the field.
struct Where {
    std::string table;
    // Empty for faults of the table as a whole; the message then leaves this part out.
    std::string row;

    // With table "games.json", row "abc" and field "price", a missing price reads
    // "items/games.json: abc: field 'price' is missing". It does not return, so the code after a
    // call can rely on the check.
    [[noreturn]] void fail(const std::string& field, const std::string& what) const {
        std::string msg = "items/" + table;
        if (!row.empty()) msg += ": " + row;
        msg += ": field '" + field + "' " + what;
        throw ItemTableError(msg);
    }
};

// Refuses unknown fields, because a misspelt optional field would otherwise pass as absent. `obj`
// must already be known to be an object, since keys are read from its iterator.
void onlyFields(const json& obj, std::initializer_list<const char*> allowed, const Where& at) {
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        bool known = false;
        for (const char* a : allowed) known = known || it.key() == a;
        if (!known) at.fail(it.key(), "is not a field of this kind of row");
    }
}

// The reference points into the parsed table and lives no longer than that table.
const json& need(const json& obj, const char* field, const Where& at) {
    auto it = obj.find(field);
    if (it == obj.end()) at.fail(field, "is missing");
    return *it;
}

// A missing field fails even with `allowEmpty`; that flag admits a present but empty text.
std::string text(const json& obj, const char* field, const Where& at, bool allowEmpty = false) {
    const json& v = need(obj, field, at);
    if (!v.is_string()) at.fail(field, "must be a text");
    std::string s = v.get<std::string>();
    if (s.empty() && !allowEmpty) at.fail(field, "must not be empty");
    return s;
}

// Absent and empty give the same empty result, but a value of another type still fails.
std::string optText(const json& obj, const char* field, const Where& at) {
    if (!obj.contains(field)) return {};
    return text(obj, field, at, true);
}

// Takes the value already looked up; `field` serves the message alone.
kez::Number number(const json& v, const char* field, const Where& at) {
    if (!v.is_number()) at.fail(field, "must be a number");
    const double d = v.get<double>();
    if (!std::isfinite(d)) at.fail(field, "must be finite");
    return d;
}

kez::Int integer(const json& v, const char* field, const Where& at, long long lo, long long hi) {
    // A number written 5.0 is a float to the parser and is refused here.
    if (!v.is_number_integer()) at.fail(field, "must be a whole number");
    const long long n = v.get<long long>();
    // Both bounds are included. An unsigned value too large for `long long` turns negative in the
    // conversion above, and the callers' lower bounds of 0 or 1 then refuse it.
    if (n < lo || n > hi) at.fail(field, "is out of range");
    return static_cast<kez::Int>(n);
}

bool boolean(const json& obj, const char* field, const Where& at) {
    const json& v = need(obj, field, at);
    if (!v.is_boolean()) at.fail(field, "must be true or false");
    return v.get<bool>();
}

// An item path has exactly three indices, each from 0 to 9. The list is shared as const, so
// holders can pass it on without being able to change it.
ItemPath path(const json& v, const Where& at) {
    if (!v.is_array() || v.size() != 3) at.fail("path", "must be a list of three indices");
    std::vector<kez::Int> p;
    for (const json& i : v) p.push_back(integer(i, "path", at, 0, 9));
    return std::make_shared<const std::vector<kez::Int>>(std::move(p));
}

ItemStats stats(const json& v, const Where& at) {
    if (!v.is_array() || v.size() != itemValues::STAT_COUNT)
        at.fail("stats", "must be a list of five numbers");
    std::vector<kez::Number> s;
    for (const json& n : v) s.push_back(number(n, "stats", at));
    return std::make_shared<const std::vector<kez::Number>>(std::move(s));
}

uint32_t tint(const json& obj, const Where& at) {
    const std::string s = text(obj, "tint", at);
    // The length is checked first, so reading the two prefix characters stays in range. An
    // upper-case "0X" is refused.
    if (s.size() != 8 || s[0] != '0' || s[1] != 'x') at.fail("tint", "must read 0xRRGGBB");
    uint32_t v = 0;
    for (std::size_t i = 2; i < s.size(); ++i) {
        const char c = s[i];
        int d = -1;
        if (c >= '0' && c <= '9') d = c - '0';
        if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        if (d < 0) at.fail("tint", "must read 0xRRGGBB");
        // Shifts the value one hex digit left and adds the new one: "0x00FF80" reaches 255 after
        // four digits, then 4088, then 65408.
        v = v * 16 + static_cast<uint32_t>(d);
    }
    return v;
}

// Keeps the pieces in table order. A "value" piece records just which number belongs there; the
// number itself is filled in when a `BatteryItem` joins its details.
std::vector<DetailsPiece> batteryDetails(const json& v, const Where& at) {
    if (!v.is_array() || v.empty()) at.fail("details", "must be a list of pieces");
    std::vector<DetailsPiece> pieces;
    for (const json& p : v) {
        // With exactly one field per piece, the order of the tests below cannot change the
        // outcome.
        if (!p.is_object() || p.size() != 1)
            at.fail("details", "pieces are {\"key\"|\"text\"|\"value\": ...}");
        DetailsPiece piece;
        if (p.contains("key")) {
            piece.kind = DetailsPiece::Kind::Key;
            piece.text = text(p, "key", at);
        } else if (p.contains("text")) {
            piece.kind = DetailsPiece::Kind::Text;
            piece.text = text(p, "text", at);
        } else if (p.contains("value")) {
            const std::string which = text(p, "value", at);
            if (which == "charge")
                piece.kind = DetailsPiece::Kind::Charge;
            else if (which == "numCharges")
                piece.kind = DetailsPiece::Kind::NumCharges;
            else if (which == "diminishVal")
                piece.kind = DetailsPiece::Kind::DiminishVal;
            else
                at.fail("details", "value must be charge, numCharges or diminishVal");
        } else {
            at.fail("details", "pieces are {\"key\"|\"text\"|\"value\": ...}");
        }
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

// The table's word decides which fields a row may have and how `addTable` reads it.
ItemKind kindOf(const std::string& k, const Where& at) {
    static const std::map<std::string, ItemKind> kinds = {
        {"workshop", ItemKind::Workshop}, {"consumable", ItemKind::Consumable},
        {"battery", ItemKind::Battery},   {"decal", ItemKind::BodyDecal},
        {"game", ItemKind::Game},         {"eyeColour", ItemKind::EyeColour}};
    auto it = kinds.find(k);
    if (it == kinds.end())
        at.fail("kind", "must be workshop, consumable, battery, decal, game or eyeColour");
    return it->second;
}

// Consumables are filed by an index and the other kinds by a path; `addTable` branches on this.
bool isConsumable(ItemKind k) {
    return k == ItemKind::Consumable || k == ItemKind::Battery;
}

}  // namespace

// The order here is the order of loading and so of the rows. When a reference stands in two
// tables, the fault is reported against the later one.
const std::vector<std::string>& ItemTables::tableFiles() {
    static const std::vector<std::string> files = {
        "hardware.json",  "programs.json",
        "batteries.json", "repairkits.json",
        "colours.json",   "modifications.json",
        "decals.json",    "backgrounds.json",
        "games.json",     "toys-education-interface.json"};
    return files;
}

// The static is built once, on the first call. If loading throws, it stays unbuilt and the next
// call tries again.
const ItemTables& ItemTables::instance() {
    static const ItemTables tables = loadFrom(platform::assetPath("items"));
    return tables;
}

// Fills a local object, so a fault in a later file discards the rows already read rather than
// leaving half a catalogue.
ItemTables ItemTables::loadFrom(const std::filesystem::path& dir) {
    ItemTables tables;
    for (const std::string& file : tableFiles()) {
        std::ifstream in(dir / file);
        if (!in) throw ItemTableError("items/" + file + ": cannot be read");
        // The `false` turns off the parser's exceptions: broken JSON comes back as a discarded
        // value, which the next line reports as an `ItemTableError` naming the file.
        json table = json::parse(in, nullptr, false);
        if (table.is_discarded()) throw ItemTableError("items/" + file + ": is not valid JSON");
        tables.addTable(file, table);
    }
    return tables;
}

// Compares the whole reference, case included, row by row; null when none matches.
const ItemType* ItemTables::find(std::string_view reference) const {
    for (const ItemType& t : rows)
        if (t.reference == reference) return &t;
    return nullptr;
}

// Checks and appends one table. Rows from earlier tables are already in `rows`, which the
// duplicate check depends on and the wing count has to step over.
void ItemTables::addTable(const std::string& tableName, const json& table) {
    Where at{tableName, ""};
    if (!table.is_object()) at.fail("groups", "the table must be an object");
    onlyFields(table, {"note", "groups", "decalDetails", "wingDecalLayerFrames"}, at);
    const json& groups = need(table, "groups", at);
    if (!groups.is_array() || groups.empty()) at.fail("groups", "must be a list of groups");

    // The decals' details are three lines: one shared first line and a form picked by code.
    std::string decalFirstLine;
    // Maps a code to its finished three-line text. It stays empty in a table without
    // "decalDetails", where a decal row then fails for naming an unknown form.
    std::map<std::string, std::string> decalForms;
    if (table.contains("decalDetails")) {
        const json& dd = table["decalDetails"];
        if (!dd.is_object()) at.fail("decalDetails", "must be an object");
        Where dat{tableName, "decalDetails"};
        onlyFields(dd, {"firstLine", "forms"}, dat);
        decalFirstLine = text(dd, "firstLine", dat);
        const json& forms = need(dd, "forms", dat);
        if (!forms.is_object() || forms.empty()) dat.fail("forms", "must map codes to two lines");
        for (auto it = forms.begin(); it != forms.end(); ++it) {
            if (!it->is_array() || it->size() != 2 || !(*it)[0].is_string() ||
                !(*it)[1].is_string())
                dat.fail("forms", "code " + it.key() + " must hold two lines");
            // With a first line "A", a code holding ["B", "C"] is stored as "A\nB\nC".
            decalForms[it.key()] = decalFirstLine + "\n" + (*it)[0].get<std::string>() + "\n" +
                                   (*it)[1].get<std::string>();
        }
    }

    // Marks where this table's rows begin, for the wing count at the end.
    const std::size_t firstNewRow = rows.size();
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const json& group = groups[g];
        // Faults are placed by the group's number until its family name has been read, and by that
        // name afterwards.
        Where gat{tableName, "groups[" + std::to_string(g) + "]"};
        if (!group.is_object()) gat.fail("family", "a group must be an object");
        onlyFields(group, {"family", "kind", "path", "index", "age", "note", "items"}, gat);
        const std::string family = text(group, "family", gat);
        gat.row = "group '" + family + "'";
        const ItemKind kind = kindOf(text(group, "kind", gat), gat);
        ItemPath groupPath;
        // Workshop kinds keep this value, the same number as `Consumable::UNSET_SUB_INVENTORY`.
        kez::Int index = 999999;
        if (isConsumable(kind)) {
            if (group.contains("path")) gat.fail("path", "a consumable has an index, not a path");
            // The range matches the two consumable indices: 0 for batteries and 1 for repair kits.
            index = integer(need(group, "index", gat), "index", gat, 0, 1);
        } else {
            if (group.contains("index")) gat.fail("index", "a workshop item has a path");
            groupPath = path(need(group, "path", gat), gat);
        }
        // A group without an age is open from LARVA.
        std::string ageLabel = group.contains("age") ? text(group, "age", gat) : "LARVA";
        // Fetched here just to check the label once per group; the rows fetch lists of their own
        // below.
        AgeList ages = itemValues::stagesForLabel(ageLabel);
        if (!ages) gat.fail("age", "must be LARVA, YOUNG, ADULT or MATURE");

        const json& items = need(group, "items", gat);
        if (!items.is_array() || items.empty()) gat.fail("items", "must be a list of rows");
        for (std::size_t r = 0; r < items.size(); ++r) {
            const json& item = items[r];
            // As with groups, the row is known by its number, counted from 0, until its reference
            // is read.
            Where rat{tableName, gat.row + " row " + std::to_string(r)};
            if (!item.is_object()) rat.fail("ref", "a row must be an object");
            ItemType t;
            t.family = family;
            t.kind = kind;
            t.reference = text(item, "ref", rat);
            rat.row = t.reference;
            // The cast matters: `std::isalnum` is undefined for negative values, which a plain
            // `char` can hold for bytes outside ASCII.
            for (char c : t.reference)
                if (!std::isalnum(static_cast<unsigned char>(c)))
                    rat.fail("ref", "must be letters and digits only");
            // Each type hands out a path list of its own, equal to its family's.
            if (groupPath) t.path = std::make_shared<const std::vector<kez::Int>>(*groupPath);
            t.consumableIndex = index;
            t.price = number(need(item, "price", rat), "price", rat);
            if (t.price < 0) rat.fail("price", "must not be negative");
            t.ageReqCaps = ageLabel;
            // Each type hands out its own age list, like its own path.
            t.ageReq = itemValues::stagesForLabel(ageLabel);
            t.thumbName = optText(item, "thumb", rat);
            // A row can borrow texts: reference "fan2" with a "textKey" of "fan" looks up
            // "fan_nom" and "fan_deetz". Without it the reference itself is the stem.
            const std::string textStem =
                item.contains("textKey") ? text(item, "textKey", rat) : t.reference;
            t.nameKey = textStem + "_nom";
            t.detailsKey = textStem + "_deetz";

            // Each case lists the fields its kind may have, which also settles what was read
            // above: a "textKey" on a battery, for instance, has been used by now but is refused
            // here.
            switch (kind) {
                case ItemKind::Workshop:
                    onlyFields(item, {"ref", "price", "thumb", "stats", "textKey"}, rat);
                    // Stats are optional; without them the type's `stats` is left as it was
                    // created.
                    if (item.contains("stats")) t.stats = stats(item["stats"], rat);
                    break;
                case ItemKind::Consumable:
                    onlyFields(item, {"ref", "price", "thumb", "textKey"}, rat);
                    break;
                case ItemKind::EyeColour:
                    onlyFields(item, {"ref", "price", "thumb", "tint"}, rat);
                    t.tint = tint(item, rat);
                    break;
                case ItemKind::Game:
                    onlyFields(item, {"ref", "price", "thumb", "textKey", "gameClass"}, rat);
                    // The field must be present but may be empty, so a game without a mini-game
                    // has to say so openly.
                    t.gameClassName = text(item, "gameClass", rat, true);
                    break;
                case ItemKind::BodyDecal: {
                    onlyFields(item, {"ref", "price", "name", "details", "wings"}, rat);
                    // A decal carries its name and details in the row itself, so the keys built
                    // above are cleared.
                    t.nameKey.clear();
                    t.detailsKey.clear();
                    t.literalName = text(item, "name", rat);
                    const std::string code = text(item, "details", rat);
                    // The row's "details" is a code into `decalForms`, not the text shown.
                    auto form = decalForms.find(code);
                    if (form == decalForms.end()) rat.fail("details", "names no details form");
                    t.literalDetails = form->second;
                    t.wingAlso = boolean(item, "wings", rat);
                    break;
                }
                case ItemKind::Battery: {
                    onlyFields(
                        item,
                        {"ref", "price", "thumb", "charge", "caddy", "corrosion", "happiness",
                         "rechargeable", "numCharges", "diminishVal", "details"},
                        rat);
                    BatteryValues& b = t.battery;
                    // At least 1, so the default that `BatteryItem` falls back on is a positive
                    // charge.
                    b.defaultCharge = integer(need(item, "charge", rat), "charge", rat, 1, 100000);
                    b.requiredCaddy = text(item, "caddy", rat);
                    b.corrosion = number(need(item, "corrosion", rat), "corrosion", rat);
                    if (b.corrosion < 0 || b.corrosion > 100)
                        rat.fail("corrosion", "must lie in 0 to 100");
                    b.happiness = number(need(item, "happiness", rat), "happiness", rat);
                    b.rechargeable = boolean(item, "rechargeable", rat);
                    b.numCharges =
                        integer(need(item, "numCharges", rat), "numCharges", rat, 0, 100000);
                    // Optional; the value the type was created with stays when the field is
                    // absent.
                    if (item.contains("diminishVal"))
                        b.diminishVal = number(item["diminishVal"], "diminishVal", rat);
                    // The two fields must agree: true with 0 charges fails, and so does false with
                    // 3.
                    if (b.rechargeable != (b.numCharges > 0))
                        rat.fail("numCharges", "must be above 0 exactly when rechargeable");
                    b.details = batteryDetails(need(item, "details", rat), rat);
                    break;
                }
            }
            // Runs before the row is added, so a row cannot match itself; it covers earlier tables
            // as well as this one.
            if (find(t.reference)) rat.fail("ref", "stands twice in the tables");
            rows.push_back(std::move(t));
        }
    }

    if (table.contains("wingDecalLayerFrames")) {
        int wings = 0;
        // Starts at this table's own rows, so wing decals from another table do not count.
        for (std::size_t i = firstNewRow; i < rows.size(); ++i) wings += rows[i].wingAlso ? 1 : 0;
        const kez::Int frames =
            integer(table["wingDecalLayerFrames"], "wingDecalLayerFrames", at, 0, 1000);
        // Ties the frame count to the decals: 12 wing-capable decals need 14 frames. Adding or
        // removing such a decal means changing the number in the table too.
        if (frames != wings + 2)
            at.fail("wingDecalLayerFrames",
                    "must be the entry frame, \"Unmodified\" and one "
                    "frame per wing-capable decal (" +
                        std::to_string(wings + 2) + ")");
        wingLayerFrames = frames;
    }
}
