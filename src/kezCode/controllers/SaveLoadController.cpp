/*
 * Saves the game's state to a key-value store and brings it back. One table, made by buildKeys,
 * ties each stored key to a writer and a checking reader bound to the live static field; write and
 * read walk that table with a filter that picks the whole save, one group or the player's own
 * records. A value that fails its check is counted and leaves its field as it was, and repairs
 * follow once the walk is done. The start-up read can be held open so that later loads use the
 * same values, and a save lets go of it first. A reset puts start values into memory and then
 * saves everything through the same path.
 */
#include "controllers/SaveLoadController.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <future>
#include <limits>
#include <mutex>
#include <set>
#include <unordered_map>

#include "BaseBrain.h"
#include "KezMain.h"
#include "PlayerInfo.h"
#include "controllers/ArrayController.h"
#include "controllers/Kezmind.h"
#include "controllers/WalletController.h"
#include "display/Bitmap.h"
#include "display/Clock.h"
#include "platform/ImageDecoder.h"
#include "platform/KeyValueStore.h"
#include "platform/PngEncoder.h"
#include "reuse/GameRandom.h"
#include "storeItems/ItemTables.h"

using platform::StoreValue;
using Group = SaveLoadController::Group;
using SavedKey = SaveLoadController::SavedKey;

namespace {

// ---- What an int field can hold in play ----
// Far beyond anything play reaches, and far enough from the int limits that the game's own
// arithmetic on them cannot overflow.
constexpr kez::Int MAX_COUNT = 9999;               // batteries, charges
constexpr kez::Int MAX_WEAR = 1000000;             // dry joints, registry entries
constexpr kez::Int MAX_SECONDS_AWAY = 1000000000;  // about 31 years
// Also the highest capture count a load accepts; a stored count above it is refused and the one in
// memory stays.
constexpr kez::Int MAX_CAPTURE_NUMBER = 99999999;

// ---- What the last load and save did ----
size_t refused = 0;
// Starts as true, so before the first save the state reads as no failure.
bool saveOk = true;
std::string saveError;
platform::KeyValueStore::Failure saveFailure = platform::KeyValueStore::Failure::None;
std::function<void(bool)> saveListener;

// A save waits this long at most for another program's lock on the file.
constexpr int SAVE_BUSY_TIMEOUT_MS = 250;

// ---- The imported picture ----
// The last picture written or read and its PNG bytes: a picture is encoded once, not at every
// save, and a reload of the same bytes keeps the picture on show.
std::weak_ptr<display::DisplayObject> cachedPicture;
// Belongs to cachedPicture and means nothing once that pointer has expired or refers to another
// picture, so the two must be set together.
StoreValue::Bytes cachedPng;
// A picture being encoded off the game thread, and its bytes to come.
std::weak_ptr<display::DisplayObject> encodingPicture;
// Valid from the start of an encode until its result is taken with get(), which can be done once
// per encode.
std::future<StoreValue::Bytes> encodingPng;

// ---- Item references ----
const ItemType* itemOf(const std::string& ref) {
    // Built at the first lookup and kept for the life of the process. It holds pointers into the
    // item tables, so the entries there must not move afterwards. If two items shared a reference,
    // emplace would keep the first.
    static const std::unordered_map<std::string, const ItemType*> byRef = [] {
        std::unordered_map<std::string, const ItemType*> m;
        for (const ItemType& t : ItemTables::instance().types()) m.emplace(t.reference, &t);
        return m;
    }();
    auto it = byRef.find(ref);
    return it == byRef.end() ? nullptr : it->second;
}

bool pathIs(const ItemType* t, std::initializer_list<kez::Int> path) {
    // Compares the whole path, length included, so a longer path that merely begins the same way
    // does not match. A null item or one without a path gives false, which lets callers pass the
    // result of itemOf directly.
    return t && t->path && std::equal(t->path->begin(), t->path->end(), path.begin(), path.end());
}

bool pathStarts(const ItemType* t, kez::Int a, kez::Int b) {
    // Needs exactly three levels and leaves the last one free: with 2 and 0, the path {2, 0, 5}
    // matches while {2, 1, 0} and {2, 0} do not.
    return t && t->path && t->path->size() == 3 && (*t->path)[0] == a && (*t->path)[1] == b;
}

bool isBattery(const ItemType* t) {
    return t && t->kind == ItemKind::Battery && t->consumableIndex == 0;
}

// ---- Value conversions ----
std::optional<kez::Int> intOf(const StoreValue& v) {
    if (auto i = v.asInt()) return *i;
    if (auto n = v.asNumber()) {
        // Takes a whole number stored as a double: 3.0 becomes 3, while 3.5, NaN and 1e300 are
        // refused. The range test has to come before the cast, because casting a double that does
        // not fit an integer type is undefined behaviour.
        if (std::isfinite(*n) && std::trunc(*n) == *n &&
            *n >= std::numeric_limits<kez::Int>::min() &&
            *n <= std::numeric_limits<kez::Int>::max())
            return static_cast<kez::Int>(*n);
    }
    return std::nullopt;
}

std::optional<double> numberOf(const StoreValue& v) {
    // Lets NaN and infinity through. Callers decide what those mean: number() refuses them,
    // readLastTick turns them into the present time, and topScores keeps the score in memory.
    if (auto n = v.asNumber()) return *n;
    if (auto i = v.asInt()) return static_cast<double>(*i);
    return std::nullopt;
}

std::optional<std::vector<std::string>> stringsOf(const StoreValue& v) {
    const StoreValue::List* list = v.asList();
    if (!list) return std::nullopt;
    std::vector<std::string> out;
    out.reserve(list->size());
    for (const StoreValue& e : *list) {
        const std::string* s = e.asString();
        // One entry that is not a string refuses the whole list, unlike an unknown name, which the
        // callers deal with entry by entry.
        if (!s) return std::nullopt;
        out.push_back(*s);
    }
    return out;
}

size_t characters(const std::string& s) {
    size_t n = 0;
    // Counts UTF-8 code points by skipping continuation bytes, whose top two bits are 10. An "é"
    // is stored as C3 A9: C3 is counted, A9 masks to 80 and is not, so it counts as one character.
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

bool oneOf(const std::string& s, const std::vector<std::string>& allowed) {
    return std::find(allowed.begin(), allowed.end(), s) != allowed.end();
}

template <class T>
bool always(const T&) {
    // The default check of textList, for lists whose entries are free text.
    return true;
}

// ---- Makers of the table's entries ----
std::string prefix(Group g) {
    return SaveLoadController::prefixOf(g);
}

// Like the makers below, this binds the field by reference in both lambdas, and the table lives
// until the process ends, so only static fields may be passed. The false in the third place is
// playerLevel, which buildKeys fills in once the whole table stands.
SavedKey boolean(Group g, const char* name, bool& field) {
    return {prefix(g) + name, g, false, [&field] { return StoreValue::boolean(field); },
            [&field](const StoreValue& v) {
                auto b = v.asBoolean();
                if (!b) return false;
                field = *b;
                return true;
            }};
}

// Without a check of its own a field takes any value that fits kez::Int, so a count used in
// arithmetic or as an index should go through intRange.
SavedKey integer(Group g, const char* name, kez::Int& field,
                 std::function<bool(kez::Int)> ok = always<kez::Int>) {
    return {prefix(g) + name, g, false, [&field] { return StoreValue::integer(field); },
            [&field, ok](const StoreValue& v) {
                auto i = intOf(v);
                if (!i || !ok(*i)) return false;
                field = *i;
                return true;
            }};
}

SavedKey intRange(Group g, const char* name, kez::Int& field, kez::Int lo, kez::Int hi) {
    // Both ends belong to the range: 0 to 5 accepts six values. A value outside is refused rather
    // than clamped, so the field keeps what it had.
    return integer(g, name, field, [lo, hi](kez::Int i) { return i >= lo && i <= hi; });
}

bool finite(double d) {
    return std::isfinite(d);
}

// A Number that is not finite is never taken: the field keeps its start value.
SavedKey number(Group g, const char* name, kez::Number& field,
                std::function<bool(double)> ok = finite) {
    return {prefix(g) + name, g, false, [&field] { return StoreValue::number(field); },
            [&field, ok](const StoreValue& v) {
                auto n = numberOf(v);
                // The finite test comes before the field's own check, so checks such as "whole and
                // not negative" need not think of NaN or infinity.
                if (!n || !std::isfinite(*n) || !ok(*n)) return false;
                field = *n;
                return true;
            }};
}

// Has no default check on purpose of use: each caller has to say which strings its field may hold,
// since many of these are looked up as names later.
SavedKey text(Group g, const char* name, std::string& field,
              std::function<bool(const std::string&)> ok) {
    return {prefix(g) + name, g, false, [&field] { return StoreValue::string(field); },
            [&field, ok](const StoreValue& v) {
                const std::string* s = v.asString();
                if (!s || !ok(*s)) return false;
                field = *s;
                return true;
            }};
}

SavedKey choice(Group g, const char* name, std::string& field, std::vector<std::string> allowed) {
    // The allowed list is copied into the check when the table is built. A change made to the
    // source list after that is not seen here.
    return text(g, name, field, [allowed](const std::string& s) { return oneOf(s, allowed); });
}

SavedKey date(Group g, const char* name, kez::Date& field) {
    // An unset date is written as an explicit null, and reading null clears the field. That
    // differs from a missing key, which leaves the field alone, so a date cleared by a reset
    // really replaces the older one in the file.
    return {prefix(g) + name, g, false,
            [&field] { return field ? StoreValue::date(*field) : StoreValue::null(); },
            [&field](const StoreValue& v) {
                if (v.isNull()) {
                    field.reset();
                    return true;
                }
                auto d = v.asDate();
                if (!d || !std::isfinite(*d)) return false;
                field = *d;
                return true;
            }};
}

// A list of strings; entries that fail the check are dropped (an unknown item in a list of
// owned things) or, where each position means a slot, replaced by `stand` when given.
SavedKey textList(Group g, const char* name, std::vector<std::string>& field,
                  std::function<bool(const std::string&)> ok = always<std::string>,
                  std::optional<std::string> stand = std::nullopt) {
    return {prefix(g) + name, g, false, [&field] { return StoreValue::stringList(field); },
            [&field, ok, stand](const StoreValue& v) {
                auto items = stringsOf(v);
                if (!items) return false;
                // The new list is gathered aside and moved into the field at the end. With the
                // entries A, unknown, B the result is A, B when no stand is given, and A, stand, B
                // when one is, which keeps B in its third position.
                std::vector<std::string> kept;
                kept.reserve(items->size());
                for (std::string& s : *items) {
                    if (ok(s))
                        kept.push_back(std::move(s));
                    else if (stand)
                        kept.push_back(*stand);
                }
                field = std::move(kept);
                return true;
            }};
}

// ---- Checks of names the game looks up ----
bool knownItem(const std::string& ref) {
    return itemOf(ref) != nullptr;
}

std::function<bool(const std::string&)> slotAt(std::initializer_list<kez::Int> path) {
    // The path is copied into a vector because the array behind an initializer_list is gone once
    // the calling expression ends, while the returned check lives as long as the table.
    std::vector<kez::Int> p(path);
    return [p](const std::string& s) {
        if (s == KezMain::UNMODIFIED_STRING) return true;
        const ItemType* t = itemOf(s);
        // The exact path is compared, so a known item made for a different slot is refused just
        // like an unknown name. The unmodified mark was let through above, as it is not looked up
        // as an item.
        return t && t->path && *t->path == p;
    };
}

bool wingDecalSlot(const std::string& s) {
    if (s == KezMain::UNMODIFIED_STRING) return true;
    const ItemType* t = itemOf(s);
    // A wing takes its own decals at {0, 3, 1} and also those body decals at {0, 2, 1} that are
    // marked wingAlso. Reading t->wingAlso needs no null test, because pathIs is false for a null
    // item.
    return pathIs(t, {0, 3, 1}) || (pathIs(t, {0, 2, 1}) && t->wingAlso);
}

bool partSlot(const std::string& s) {
    // The stock mark or an item whose path is {2, 0, x}. The mark has to be accepted by name,
    // since a reset writes it into every part field of the pet.
    return s == KezMain::STOCK_STRING || pathStarts(itemOf(s), 2, 0);
}

bool wornEntry(const std::string& s) {
    return s == KezMain::UNMODIFIED_STRING || knownItem(s);
}

bool partEntry(const std::string& s) {
    return s == KezMain::STOCK_STRING || knownItem(s);
}

bool emptyOrBattery(const std::string& s) {
    // Empty means that no battery is in use, which is what a reset leaves here. Otherwise the name
    // must be a Battery item of the first consumable list, index 0.
    return s.empty() || isBattery(itemOf(s));
}

bool emptyOrItem(const std::string& s) {
    return s.empty() || knownItem(s);
}

bool programRef(const std::string& s) {
    // Programs share the first path level with the fitted parts; the second level, 1 instead of 0,
    // is what keeps a part out of the list of installed programs.
    return pathIs(itemOf(s), {2, 1, 0});
}

bool backgroundRef(const std::string& s) {
    return pathStarts(itemOf(s), 4, 0);
}

bool petName(const std::string& s) {
    // The limit counts characters, not bytes, so a name with accented letters gets the same length
    // as a plain one. An empty name passes.
    return characters(s) <= static_cast<size_t>(KezMain::MAX_NAME_LENGTH);
}

bool quality(const std::string& s) {
    // Only the copy is put into upper case for the comparison: "high" passes, and the field then
    // keeps the spelling "high". The unsigned char parameter matters because toupper is undefined
    // for negative char values.
    std::string up = s;
    std::transform(up.begin(), up.end(), up.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return oneOf(up, {"LOW", "MEDIUM", "HIGH", "BEST"});
}

bool mood(double d) {
    return std::isfinite(d);
}

// ---- Times of the clock ----
// How far ahead of the clock a stored time may lie before it counts as a clock gone wrong.
constexpr double DAY_MS = 86400000;

double now() {
    return display::clock().nowMs();
}

bool plausibleTime(double ms) {
    // A day of leeway lets a small clock change pass without a stored time being thrown away.
    // There is no lower limit here; callers that need one test it themselves.
    return std::isfinite(ms) && ms <= now() + DAY_MS;
}

// The last tick: a time that is not finite, lies before the pet's birth or far ahead of the
// clock counts as no time away.
bool readLastTick(const StoreValue& v) {
    auto n = numberOf(v);
    if (!n) return false;
    const auto& born = KezMain::referenceTime;
    // The birth date is taken from memory, so referenceTime has to stand before timeOfPreviousTick
    // in the table for a full load to compare two values of the same save. When no birth date is
    // set, only the clock test applies.
    const bool ok = plausibleTime(*n) && (!born || !std::isfinite(*born) || *n >= *born);
    // A bad time is replaced and still reported as read, so it does not add to the refused count.
    // Only a value that is no number at all is refused, and that leaves the old tick in place.
    Kezmind::timeOfPreviousTick = ok ? *n : now();
    return true;
}

// A pet without a birth date it can age from (none, or one far ahead of the clock) takes the
// earliest of its other times, or now; the next save keeps it.
void repairBirthDate() {
    auto& born = KezMain::referenceTime;
    // With newGame set there is no pet to date. A birth date up to a day ahead of the clock is
    // kept as it is.
    if (KezMain::newGame || (born && plausibleTime(*born))) return;
    double earliest = now();
    // An unset date becomes NaN, which fails t > 0, and so does a tick of 0, the value a reset
    // leaves. With an exit time of 5000, no return time and a last tick of 7000, the birth date
    // becomes 5000; with none of them usable it becomes now.
    for (const double t : {KezMain::dateOfExit.value_or(kez::NaN),
                           KezMain::dateOfReturn.value_or(kez::NaN), Kezmind::timeOfPreviousTick})
        if (t > 0 && plausibleTime(t)) earliest = std::min(earliest, t);
    born = earliest;
}

// The pet's Numbers that start as no number at all and are set when its egg opens: a save
// that lost them gives them as a new pet gets them, so nothing non-finite is saved again.
void repairPetNumbers() {
    using K = KezMain;
    // While newGame is set the numbers may still be without a value, so nothing is drawn for them
    // here.
    if (K::newGame) return;
    if (!std::isfinite(K::chassisNumber))
        K::chassisNumber = std::floor(GameRandom::fraction() * K::CHASSIS_NUMBER_MULTIPLIER) +
                           K::CHASSIS_NUMBER_ADDITIONAL;
    // A chassis number or eye colour that is finite is kept whatever its value, so the zero
    // chassis number of a reset is not drawn anew by this repair.
    if (!std::isfinite(K::eyeColour))
        K::eyeColour = K::eyeColours.empty() ? K::START_EYE_COLOUR : K::eyeColours.front();
}

// ---- The inventories: checked, then filled into the lists in memory ----

// Whether the workshop tree in memory has every list of its fixed shape.
bool workshopTreeWhole() {
    // The shape gives, for each category a and group b, the number of leaf lists. All three levels
    // have to match and no leaf may be null, because readWorkshop indexes by the shape and
    // dereferences each leaf it fills without asking again.
    const auto& shape = ArrayController::workshopShape();
    const auto& tree = KezMain::workshopInventory;
    if (tree.size() != shape.size()) return false;
    for (size_t a = 0; a < shape.size(); ++a) {
        if (tree[a].size() != shape[a].size()) return false;
        for (size_t b = 0; b < shape[a].size(); ++b) {
            if (tree[a][b].size() != shape[a][b]) return false;
            for (const auto& leaf : tree[a][b])
                if (!leaf) return false;
        }
    }
    return true;
}

bool consumablesWhole() {
    const auto& c = KezMain::consumableInventory;
    return c.size() == 2 && c[0] && c[1];
}

// Loading needs lists to fill: a fresh process has none until the first new game builds them.
void ensureInventories() {
    // Each inventory is replaced only when it is not whole. A whole one keeps its list objects, so
    // code that shares those lists goes on looking at the live inventory after a load.
    if (workshopTreeWhole() && consumablesWhole()) return;
    auto fresh = ArrayController().setupStartingArrays();
    if (!workshopTreeWhole()) KezMain::workshopInventory = std::move(fresh.workshopInventory);
    if (!consumablesWhole()) KezMain::consumableInventory = std::move(fresh.consumableInventory);
}

StoreValue consumablesValue() {
    StoreValue::List lists;
    // A null list is written as an empty one, which keeps the outer count at its fixed length;
    // readConsumables would refuse any other count.
    for (const auto& l : KezMain::consumableInventory)
        lists.push_back(l ? StoreValue::stringList(*l) : StoreValue::list());
    return StoreValue::list(std::move(lists));
}

bool readConsumables(const StoreValue& v) {
    const StoreValue::List* lists = v.asList();
    if (!lists || lists->size() != 2) return false;
    // Both lists are parsed before either live one is cleared, so a bad second list cannot leave
    // the first half changed.
    std::vector<std::vector<std::string>> parsed;
    for (const StoreValue& l : *lists) {
        auto items = stringsOf(l);
        if (!items) return false;
        parsed.push_back(std::move(*items));
    }
    ensureInventories();
    for (size_t i = 0; i < 2; ++i) {
        kez::RefList& live = *KezMain::consumableInventory[i];
        // The live list is emptied and refilled rather than replaced, so everyone sharing it sees
        // the loaded items. An item whose consumableIndex is not i is dropped: a reference of
        // index 1 found in list 0 does not come back, and neither does an unknown one.
        live.clear();
        for (std::string& ref : parsed[i]) {
            const ItemType* t = itemOf(ref);
            if (t && t->consumableIndex == static_cast<kez::Int>(i)) live.push_back(std::move(ref));
        }
    }
    return true;
}

StoreValue workshopValue() {
    // Nests as category, group, leaf, the same three levels as workshopShape. The placeholder
    // leaves are written too, because the reader compares the number of leaves in every group.
    StoreValue::List categories;
    for (const auto& category : KezMain::workshopInventory) {
        StoreValue::List groups;
        for (const auto& group : category) {
            StoreValue::List leaves;
            for (const auto& leaf : group)
                leaves.push_back(leaf ? StoreValue::stringList(*leaf) : StoreValue::list());
            groups.push_back(StoreValue::list(std::move(leaves)));
        }
        categories.push_back(StoreValue::list(std::move(groups)));
    }
    return StoreValue::list(std::move(categories));
}

bool readWorkshop(const StoreValue& v) {
    const auto& shape = ArrayController::workshopShape();
    const StoreValue::List* categories = v.asList();
    if (!categories || categories->size() != shape.size()) return false;
    // Check the whole shape before touching a list, so a bad value changes nothing.
    std::vector<std::vector<std::vector<std::vector<std::string>>>> parsed(shape.size());
    for (size_t a = 0; a < shape.size(); ++a) {
        const StoreValue::List* groups = (*categories)[a].asList();
        if (!groups || groups->size() != shape[a].size()) return false;
        parsed[a].resize(shape[a].size());
        for (size_t b = 0; b < shape[a].size(); ++b) {
            const StoreValue::List* leaves = (*groups)[b].asList();
            // The counts must match exactly. A group with one leaf more or fewer refuses the whole
            // tree, since a leaf's position is the sole sign of what it holds.
            if (!leaves || leaves->size() != shape[a][b]) return false;
            for (const StoreValue& leaf : *leaves) {
                auto items = stringsOf(leaf);
                if (!items) return false;
                parsed[a][b].push_back(std::move(*items));
            }
        }
    }
    ensureInventories();
    for (size_t a = 0; a < shape.size(); ++a)
        for (size_t b = 0; b < shape[a].size(); ++b)
            for (size_t c = 0; c < shape[a][b]; ++c) {
                // The modification groups share one placeholder list that nothing fills.
                if (a == 1 && c == 0) continue;
                // From here on nothing can fail, so the live lists may be cleared. Unknown
                // references are left out, and the leaf keeps its place even when it ends up
                // empty.
                kez::RefList& live = *KezMain::workshopInventory[a][b][c];
                live.clear();
                for (std::string& ref : parsed[a][b][c])
                    if (knownItem(ref)) live.push_back(std::move(ref));
            }
    return true;
}

// ---- The imported picture ----
// The imported background is a bitmap picture; it is stored as PNG bytes.
std::optional<StoreValue> pictureValue() {
    // Three results are possible: null when there is no picture, which clears the stored one;
    // bytes for the picture on show; or nullopt, on which write skips the key.
    const auto& picture = KezMain::importedBG;
    if (!picture) return StoreValue::null();
    // The null picture has to be dealt with before this line: an expired cachedPicture also locks
    // to null and would then match it and give back the bytes of a picture that is gone.
    if (cachedPicture.lock() == picture) return StoreValue::bytes(cachedPng);
    StoreValue::Bytes png;
    // The waiting result counts only for the very picture it was started for. For any other
    // picture the code encodes here, on the calling thread, and leaves the waiting result
    // untouched.
    if (encodingPng.valid() && encodingPicture.lock() == picture) {
        // Started when the picture was made; a save this soon after waits for the rest.
        png = encodingPng.get();
    } else {
        auto bitmap = std::dynamic_pointer_cast<display::Bitmap>(picture);
        if (!bitmap || !bitmap->bitmapData()) return std::nullopt;  // the stored picture stays
        png = platform::encodePng(*bitmap->bitmapData());
    }
    // Empty bytes mean that the encoding gave nothing. They are not cached, and a result taken
    // with get() leaves the future invalid, so the next save encodes the picture again itself.
    if (png.empty()) return std::nullopt;
    cachedPicture = picture;
    cachedPng = png;
    return StoreValue::bytes(std::move(png));
}

bool readPicture(const StoreValue& v) {
    if (v.isNull()) {
        KezMain::importedBG.reset();
        return true;
    }
    const StoreValue::Bytes* bytes = v.asBytes();
    if (!bytes) return false;
    // The same bytes give back the same object instead of a new copy, so a reload does not change
    // the identity of the picture. Once the old picture has been freed the lock fails and the
    // bytes are decoded again.
    if (auto same = cachedPicture.lock(); same && *bytes == cachedPng) {
        KezMain::importedBG = same;
        return true;
    }
    auto decoded = platform::decodeImage(*bytes);
    // Bytes that cannot be decoded are refused before anything is assigned, so the picture in
    // memory and the cache both stay as they were.
    if (!decoded.ok()) return false;
    auto picture = std::make_shared<display::Bitmap>(
        std::make_shared<display::BitmapData>(std::move(decoded.bitmap)), true);
    KezMain::importedBG = picture;
    cachedPicture = picture;
    // Keeps the stored bytes themselves, so the next save writes them back unchanged instead of
    // encoding the decoded picture once more.
    cachedPng = *bytes;
    return true;
}

SavedKey custom(Group g, const char* name, std::function<std::optional<StoreValue>()> w,
                std::function<bool(const StoreValue&)> r) {
    return {prefix(g) + name, g, false, std::move(w), std::move(r)};
}

// Builds the table that every save and load walks from top to bottom. The order matters where a
// reader looks at a field loaded earlier, as readLastTick does with the birth date. A field takes
// part in saving just by having an entry here, and its entry's check must accept the value
// resetKezSO gives it, or the next load refuses that value.
std::vector<SavedKey> buildKeys() {
    using K = KezMain;
    const Group G = Group::Global, P = Group::Player, M = Group::Pet, B = Group::Brain;
    const std::vector<std::string> sound = {K::STRING_FOR_SOUND_ON, K::STRING_FOR_SOUND_OFF};
    const std::vector<std::string> music = {K::STRING_FOR_MUSIC_ON, K::STRING_FOR_MUSIC_OFF};
    std::vector<std::string> deaths = K::MIV_DEATH_ANIM_TYPES;
    // The basic death is not taken for granted as one of the animation types. It is added because
    // it is the value a reset writes, which must pass when loaded.
    deaths.push_back(K::BASIC_DEATH_TYPE);

    std::vector<SavedKey> k = {
        // ---- Group 1: KezMain ----
        textList(G, "dontShowAgain", K::dontShowAgain),
        intRange(G, "showAd", K::showAd, 1, K::HOW_LONG_TO_WAIT_BEFORE_NEXT_INTERSTITIAL),
        custom(G, "importedBG", pictureValue, readPicture),
        text(G, "currentBackground", K::currentBackground, backgroundRef),
        choice(G, "backgroundType", K::backgroundType, {K::START_BG_TYPE, "imported"}),
        boolean(G, "backgroundAnimation", K::backgroundAnimation),
        boolean(G, "backgroundDepth", K::backgroundDepth),
        number(G, "startingMusicVolume", K::startingMusicVolume,
               [](double d) { return d >= 0 && d <= 1; }),
        intRange(G, "currentBackgroundMusic", K::currentBackgroundMusic, 0, 5),
        boolean(G, "haveStasis", K::haveStasis),
        boolean(G, "firstTimeRecharge", K::firstTimeRecharge),
        boolean(G, "dontWantToRate", K::dontWantToRate),
        intRange(G, "stepsToRatePopup", K::stepsToRatePopup, 0,
                 K::HOW_MANY_TABS_BEFORE_ASKING_TO_RATE),
        boolean(G, "alreadyRated", K::alreadyRated),
        boolean(G, "gameOver", K::gameOver),
        text(G, "yourKezName", K::yourKezName, petName),
        custom(
            G, "nubTypes",
            [] {
                StoreValue::List l;
                for (kez::Number n : K::nubTypes) l.push_back(StoreValue::number(n));
                return StoreValue::list(std::move(l));
            },
            [](const StoreValue& v) {
                // Each picks a frame of its nub slot: 0 before the egg opens, else 1 to count.
                const StoreValue::List* l = v.asList();
                const auto& counts = K::synth_HeadNubCount;
                // Also refuses when the counts per slot have not been set up with three entries,
                // since there is then nothing to measure the values against.
                if (!l || l->size() != 3 || counts.size() != 3) return false;
                std::vector<kez::Number> out;
                for (size_t i = 0; i < 3; ++i) {
                    auto n = numberOf((*l)[i]);
                    // With counts of 4, 5 and 3, the values 1, 5, 0 pass and 1, 6, 0 do not. NaN
                    // is caught by the first comparison, as it is unequal even to itself, and
                    // infinity by the last.
                    if (!n || std::trunc(*n) != *n || *n < 0 || *n > counts[i]) return false;
                    out.push_back(*n);
                }
                // Assigned once all three have passed, so a bad third value does not leave the
                // first two changed.
                K::nubTypes = out;
                return true;
            }),
        number(G, "currentDataBits", K::currentDataBits, finite),
        number(G, "spendToDate", K::spendToDate, finite),
        number(G, "incomeToDate", K::incomeToDate, finite),
        number(G, "earnedBits", K::earnedBits, finite),
        number(G, "purchasedBits", K::purchasedBits, finite),
        choice(G, "soundStatus", K::soundStatus, sound),
        choice(G, "tempSoundStatus", K::tempSoundStatus, sound),
        choice(G, "musicStatus", K::musicStatus, music),
        choice(G, "tempMusicStatus", K::tempMusicStatus, music),
        boolean(G, "gameHasBegun", K::gameHasBegun),
        date(G, "dateOfExit", K::dateOfExit),
        date(G, "dateOfReturn", K::dateOfReturn),
        text(G, "stageQuality", K::stageQuality, quality),
        boolean(G, "newGame", K::newGame),
        choice(G, "nextScreen", K::nextScreen,
               {"", K::INTRO_SCREEN, K::MENU_SCREEN, K::GAME_SCREEN}),
        choice(G, "themeColour", K::themeColour,
               {"green", "turquoise", "blue", "purple", "red", "orange", "yellow"}),
        choice(G, "helpStatus", K::helpStatus, {"helpOn", "helpOff"}),
        // The capture counter never goes back: a lower count would write over stored captures.
        custom(
            G, "screenCaptureNumber", [] { return StoreValue::integer(K::screenCaptureNumber); },
            [](const StoreValue& v) {
                auto i = intOf(v);
                if (!i || *i < 0 || *i > MAX_CAPTURE_NUMBER) return false;
                // With 12 in memory and 9 in the save, 12 stays. The value still counts as
                // accepted, so such a load does not report a refused key.
                K::screenCaptureNumber = std::max(K::screenCaptureNumber, *i);
                return true;
            }),
        boolean(G, "gamePaused", K::gamePaused),
        number(G, "maxHeat", K::maxHeat),
        number(G, "maxSpeed", K::maxSpeed),
        number(G, "maxDraw", K::maxDraw),
        number(G, "maxSpace", K::maxSpace),
        number(G, "maxFragmentation", K::maxFragmentation),
        number(G, "maxTPQuality", K::maxTPQuality),
        number(G, "maxCorruption", K::maxCorruption),
        number(G, "maxDryJoints", K::maxDryJoints),
        number(G, "maxCorrosion", K::maxCorrosion),
        number(G, "maxDust", K::maxDust),
        intRange(G, "duruSelection", K::duruSelection, 0, 3),
        number(G, "ageInDays", K::ageInDays),
        choice(G, "lifeStage", K::lifeStage, K::lifeStages),
        text(G, "previouslyEatenBatteries", K::previouslyEatenBatteries, emptyOrItem),
        text(G, "previousDragItem", K::previousDragItem, emptyOrItem),
        intRange(G, "amountOfBatteriesInDrawer", K::amountOfBatteriesInDrawer, 0, MAX_COUNT),
        text(G, "bodyMod", K::bodyMod, slotAt({1, 2, 1})),
        text(G, "bodyDecal", K::bodyDecal, slotAt({0, 2, 1})),
        text(G, "bodyColour", K::bodyColour, slotAt({0, 2, 0})),
        text(G, "eyeMod", K::eyeMod, slotAt({1, 4, 1})),
        text(G, "legMod", K::legMod, slotAt({1, 5, 1})),
        text(G, "headMod", K::headMod, slotAt({1, 1, 1})),
        text(G, "headColour", K::headColour, slotAt({0, 1, 0})),
        text(G, "wingMod", K::wingMod, slotAt({1, 3, 1})),
        text(G, "wingDecalRight", K::wingDecalRight, wingDecalSlot),
        text(G, "wingDecalLeft", K::wingDecalLeft, wingDecalSlot),
        text(G, "wingColour", K::wingColour, slotAt({0, 3, 0})),
        text(G, "haloMod", K::haloMod, slotAt({1, 0, 1})),
        text(G, "haloColour", K::haloColour, slotAt({0, 0, 0})),
        number(G, "eyeColour", K::eyeColour,
               [](double d) { return std::trunc(d) == d && d >= 0 && d <= 0xFFFFFF; }),
        text(G, "currentEyeColour", K::currentEyeColour,
             [](const std::string& s) { return s.empty() || oneOf(s, K::eyeColoursRefArray); }),
        date(G, "referenceTime", K::referenceTime),
        intRange(G, "favColour", K::favColour, 0, 8),
        number(G, "whichMIV", K::whichMIV,
               [](double d) {
                   // A whole index into baseSVTypes: with five types 0 to 4 pass and 5 is refused.
                   // The size is read at each load, not when the table is built.
                   return std::trunc(d) == d && d >= 0 &&
                          d < static_cast<double>(K::baseSVTypes.size());
               }),
        number(G, "boredomCoefficient", K::boredomCoefficient),
        number(G, "chassisNumber", K::chassisNumber),
        number(G, "youngAgeModifier", K::youngAgeModifier),
        number(G, "adultAgeModifier", K::adultAgeModifier),
        number(G, "matureAgeModifier", K::matureAgeModifier),
        boolean(G, "hasGrown", K::hasGrown),
        number(G, "currentAge", K::currentAge),
        custom(G, "consumableInventory", consumablesValue, readConsumables),
        custom(G, "workshopInventory", workshopValue, readWorkshop),
        textList(G, "installedProgramsArray", K::installedProgramsArray, programRef),

        // ---- Group 1: PlayerInfo ----
        textList(P, "playerAchievements", PlayerInfo::playerAchievements),
        textList(P, "mivNames", PlayerInfo::mivNames, petName),
        number(P, "topScore_mg001_memoryCard", PlayerInfo::topScore_mg001_memoryCard),
        number(P, "topScore_mg002_gemDrop", PlayerInfo::topScore_mg002_gemDrop),
        number(P, "topScore_mg003_repeater_GROW", PlayerInfo::topScore_mg003_repeater_GROW),
        number(P, "topScore_mg003_repeater_RANDOM", PlayerInfo::topScore_mg003_repeater_RANDOM),
        number(P, "topScore_mg004_lightsOff", PlayerInfo::topScore_mg004_lightsOff),
        custom(
            P, "topScores",
            [] {
                StoreValue::List l;
                for (kez::Number n : PlayerInfo::topScores) l.push_back(StoreValue::number(n));
                return StoreValue::list(std::move(l));
            },
            [](const StoreValue& v) {
                const StoreValue::List* l = v.asList();
                // Scores are told apart by position alone, so a list of another length is refused
                // as a whole.
                if (!l || l->size() != static_cast<size_t>(PlayerInfo::SCORE_SLOTS)) return false;
                // Starts from the scores in memory, so a stored NaN or infinity leaves that one
                // score as it is. The resize fills slots that memory does not have yet with 0. An
                // entry that is no number at all refuses the list.
                std::vector<kez::Number> out = PlayerInfo::topScores;
                out.resize(l->size(), 0);
                for (size_t i = 0; i < l->size(); ++i) {
                    auto n = numberOf((*l)[i]);
                    if (!n) return false;
                    // A best score that is not a number could never be beaten.
                    if (std::isfinite(*n)) out[i] = *n;
                }
                PlayerInfo::topScores = std::move(out);
                return true;
            }),

        // ---- Group 2: Kezmind ----
        choice(M, "myLifeStage", Kezmind::myLifeStage, K::lifeStages),
        custom(
            M, "timeOfPreviousTick", [] { return StoreValue::number(Kezmind::timeOfPreviousTick); },
            readLastTick),
        choice(M, "deathAnimation", Kezmind::deathAnimation, deaths),
        boolean(M, "hasCharge", Kezmind::hasCharge),
        number(M, "baseHealthModifier", Kezmind::baseHealthModifier),
        number(M, "dustLevel", Kezmind::dustLevel),
        number(M, "dustBuildup", Kezmind::dustBuildup),
        number(M, "thermalPasteQuality", Kezmind::thermalPasteQuality),
        number(M, "drawerCorrosion", Kezmind::drawerCorrosion),
        number(M, "corruption", Kezmind::corruption),
        number(M, "freeSpace", Kezmind::freeSpace),
        number(M, "fragmentation", Kezmind::fragmentation),
        intRange(M, "dryJoints", Kezmind::dryJoints, 0, MAX_WEAR),
        number(M, "tempFiles", Kezmind::tempFiles),
        intRange(M, "undeletedRegEntries", Kezmind::undeletedRegEntries, 0, MAX_WEAR),
        number(M, "currentBaselineHeatOutput", Kezmind::currentBaselineHeatOutput),
        number(M, "currentHeatOutput", Kezmind::currentHeatOutput),
        number(M, "currentBaselinePowerDraw", Kezmind::currentBaselinePowerDraw),
        number(M, "currentConsumptionRate", Kezmind::currentConsumptionRate),
        // Runs below zero only by the seconds of one long absence.
        intRange(M, "burnupCoundown", Kezmind::burnupCoundown, -MAX_SECONDS_AWAY,
                 kez::toInt(K::MIV_BURNUP_COUNTDOWN)),
        boolean(M, "haveDanced", Kezmind::haveDanced),
        boolean(M, "equippedForDancing", Kezmind::equippedForDancing),
        boolean(M, "usingRechargableBattery", Kezmind::usingRechargableBattery),
        text(M, "currentRechargeableBAttery", Kezmind::currentRechargeableBAttery, emptyOrBattery),
        intRange(M, "originalBatteryCharges", Kezmind::originalBatteryCharges, 0, MAX_COUNT),
        intRange(M, "currentCharge", Kezmind::currentCharge, 0, kez::toInt(K::MAX_CHARGE)),
        intRange(M, "chargesLeft", Kezmind::chargesLeft, 0, MAX_COUNT),
        number(M, "diminishing", Kezmind::diminishing),
        number(M, "positiveCareLevel", Kezmind::positiveCareLevel),
        number(M, "negativeCareLevel", Kezmind::negativeCareLevel),
        // Each position of a worn list is a slot: an unknown item there is an empty slot.
        textList(M, "currentCosmeticsArrayLarva", Kezmind::currentCosmeticsArrayLarva, wornEntry,
                 K::UNMODIFIED_STRING),
        textList(M, "currentCosmeticsArrayYoung", Kezmind::currentCosmeticsArrayYoung, wornEntry,
                 K::UNMODIFIED_STRING),
        textList(M, "currentCosmeticsArrayAdult", Kezmind::currentCosmeticsArrayAdult, wornEntry,
                 K::UNMODIFIED_STRING),
        textList(M, "currentCosmeticsArrayMature", Kezmind::currentCosmeticsArrayMature, wornEntry,
                 K::UNMODIFIED_STRING),
        textList(M, "tempArrayForUpdatingSystemStats", Kezmind::tempArrayForUpdatingSystemStats,
                 partEntry, K::STOCK_STRING),
        intRange(M, "redanceEvery30Seconds", Kezmind::redanceEvery30Seconds, 1,
                 kez::toInt(K::DANCE_DELAY)),
        number(M, "lifeExpectBonus", Kezmind::lifeExpectBonus),
        text(M, "currentBatteryCaddy", Kezmind::currentBatteryCaddy, partSlot),
        text(M, "currentDrawer", Kezmind::currentDrawer, partSlot),
        text(M, "currentBrain", Kezmind::currentBrain, partSlot),
        text(M, "currentComms", Kezmind::currentComms, partSlot),
        text(M, "currentMem", Kezmind::currentMem, partSlot),
        text(M, "currentCore", Kezmind::currentCore, partSlot),
        text(M, "currentHeatsink", Kezmind::currentHeatsink, partSlot),
        text(M, "currentCPUFan", Kezmind::currentCPUFan, partSlot),
        text(M, "currentSYSTEMFan", Kezmind::currentSYSTEMFan, partSlot),
        text(M, "currentHdd", Kezmind::currentHdd, partSlot),
        text(M, "currentPower", Kezmind::currentPower, partSlot),
        boolean(M, "headNubsOn", Kezmind::headNubsOn),
        number(M, "currentHardDriveUsage", Kezmind::currentHardDriveUsage),
        number(M, "currentCoreSpeed", Kezmind::currentCoreSpeed),
        number(M, "currentMemory", Kezmind::currentMemory),

        // ---- Group 2: BaseBrain ----
        number(B, "happiness", BaseBrain::happiness, mood),
        number(B, "anger", BaseBrain::anger, mood),
        number(B, "fear", BaseBrain::fear, mood),
        number(B, "hunger", BaseBrain::hunger, mood),
        number(B, "comfort", BaseBrain::comfort, mood),
        number(B, "energy", BaseBrain::energy, mood),
        number(B, "entertainment", BaseBrain::entertainment, mood),
        number(B, "companionship", BaseBrain::companionship, mood),
        number(B, "mentalStimulation", BaseBrain::mentalStimulation, mood),
        number(B, "physicalImprovement", BaseBrain::physicalImprovement, mood),
    };

    // What the player keeps from pet to pet: the fields no reset changes, the records besides.
    static const std::set<std::string> playerFields = {
        "dontShowAgain", "startingMusicVolume", "dontWantToRate",     "alreadyRated",
        "soundStatus",   "tempSoundStatus",     "musicStatus",        "tempMusicStatus",
        "stageQuality",  "helpStatus",          "screenCaptureNumber"};
    // The names in playerFields have no prefix, so it is cut off before the lookup:
    // "stored_helpStatus" without its first 7 characters is "helpStatus". The group is tested
    // first because the other groups' keys begin with "stored_" as well.
    const std::string global = prefix(G);
    for (SavedKey& e : k)
        e.playerLevel =
            e.group == P || (e.group == G && playerFields.count(e.key.substr(global.size())));
    return k;
}

bool inGroup1(const SavedKey& k) {
    return k.group == Group::Global || k.group == Group::Player;
}
bool inGroup2(const SavedKey& k) {
    return k.group == Group::Pet || k.group == Group::Brain;
}

}  // namespace

const std::vector<SavedKey>& SaveLoadController::keys() {
    // Built at the first call, not at program start, because it copies lists and strings out of
    // KezMain that must have their values by then. Calling it from the initialiser of another
    // static object would break that order.
    static const std::vector<SavedKey> table = buildKeys();
    return table;
}

const std::set<std::string, std::less<>>& SaveLoadController::keySet() {
    // The stores are handed a pointer to this set, so it has to outlive them, which a
    // function-local static does. The std::less<> comparator allows lookups by string views
    // without building a string for each.
    static const std::set<std::string, std::less<>> set = [] {
        std::set<std::string, std::less<>> out;
        for (const SavedKey& k : keys()) out.insert(k.key);
        return out;
    }();
    return set;
}

void SaveLoadController::encodePictureAhead(
    const std::shared_ptr<display::DisplayObject>& picture) {
    auto bitmap = std::dynamic_pointer_cast<display::Bitmap>(picture);
    // Nothing to do for a picture that is not a bitmap, has no data or already has its bytes in
    // the cache. A null picture ends here as well, because the cast gives null.
    if (!bitmap || !bitmap->bitmapData() || cachedPicture.lock() == picture) return;
    // The encoder works on its own copy: the picture on show may be drawn into meanwhile.
    auto copy = std::make_shared<display::BitmapData>(*bitmap->bitmapData());
    // One encode is followed at a time. An earlier one still running is waited for, so this call
    // can block, and its bytes are lost when the future is replaced below.
    if (encodingPng.valid()) encodingPng.wait();
    // Held weakly, so encoding does not keep a discarded picture alive. If it has gone by the time
    // of the save, its result is simply not matched.
    encodingPicture = picture;
    encodingPng = std::async(std::launch::async, [copy] { return platform::encodePng(*copy); });
}

std::string SaveLoadController::prefixOf(Group group) {
    // These prefixes are part of the names in the file: changing one makes the values stored under
    // the old prefix unreachable. No default case is given, and the return after the switch serves
    // only a value outside the enum.
    switch (group) {
        case Group::Global:
            return "stored_";
        case Group::Player:
            return "stored_Player_";
        case Group::Pet:
            return "stored_Kez_";
        case Group::Brain:
            return "stored_Kez_Brain_";
    }
    return "stored_";
}

size_t SaveLoadController::lastRefusedCount() {
    // Belongs to the latest read alone, since read sets it back to 0. Keys absent from the save
    // are not in it.
    return refused;
}
bool SaveLoadController::lastSaveSucceeded() {
    return saveOk;
}
platform::KeyValueStore::Failure SaveLoadController::lastSaveFailure() {
    return saveFailure;
}
void SaveLoadController::setSaveListener(std::function<void(bool)> listener) {
    // Takes the place of the listener before it; an empty function turns the report off.
    saveListener = std::move(listener);
}
const std::string& SaveLoadController::lastSaveError() {
    return saveError;
}

bool SaveLoadController::write(const std::function<bool(const SavedKey&)>& which) {
    // Every key of the save is set anew, so nothing needs reading from the file first.
    static const std::set<std::string, std::less<>> none;
    // A store held since start-up is closed and let go before the new one opens, so loads after
    // this save read the file again instead of the values from start-up.
    releaseStore();
    Kez_SO = std::make_shared<platform::KeyValueStore>(
        KezMain::SHARED_OBJECT, platform::KeyValueStore::Mode::ReadWrite,
        platform::KeyValueStore::Options{&none, SAVE_BUSY_TIMEOUT_MS});
    bool ok = true;
    std::string error;
    platform::KeyValueStore::Failure failure = platform::KeyValueStore::Failure::None;
    for (const SavedKey& k : keys()) {
        if (!which(k)) continue;
        // A writer that gives no value leaves the key untouched in this save, and that does not
        // count as a failure.
        auto value = k.write();
        if (value && !Kez_SO->set(k.key, *value)) {
            // One value that cannot be stored marks the save as failed but does not stop it: the
            // remaining keys are still set and flushed. If several fail, the error names the last
            // one.
            ok = false;
            error = "value of " + k.key + " cannot be stored";
            failure = platform::KeyValueStore::Failure::Other;
        }
    }
    // One flush: every key of this save reaches the file in one transaction, or none does.
    if (!Kez_SO->flush()) {
        // An error of the flush replaces one noted for a single key, as it concerns the whole
        // save.
        ok = false;
        error = Kez_SO->lastError();
        failure = Kez_SO->lastFailure();
    }
    Kez_SO->close();
    saveOk = ok;
    saveError = ok ? std::string() : error;
    saveFailure = failure;
    // Called on the saving thread before write returns, after the result, error text and failure
    // kind are in place, so the listener can already ask for them.
    if (saveListener) saveListener(ok);
    return ok;
}

void SaveLoadController::read(const std::function<bool(const SavedKey&)>& which) {
    // A held store is used again without opening the file. Otherwise a new one is opened read-only
    // for this single walk and closed at the end.
    if (!held_ || !Kez_SO)
        Kez_SO = std::make_shared<platform::KeyValueStore>(
            KezMain::SHARED_OBJECT, platform::KeyValueStore::Mode::ReadOnly,
            platform::KeyValueStore::Options{&keySet(), SAVE_BUSY_TIMEOUT_MS});
    refused = 0;
    bool touchesInventories = false, touchesBirth = false;
    for (const SavedKey& k : keys()) {
        if (!which(k)) continue;
        // The flags follow the filter, so a load of the pet's group alone neither touches the
        // inventories nor runs the birth date repair.
        if (k.key == "stored_consumableInventory" || k.key == "stored_workshopInventory")
            touchesInventories = true;
        if (k.key == "stored_referenceTime") touchesBirth = true;
        auto value = Kez_SO->get(k.key);
        // A key missing from the save leaves its field as it was and is not counted. Only a value
        // that is there and fails its check is refused.
        if (value && !k.read(*value)) ++refused;
    }
    // Whatever the save held, the game goes on with every inventory list in place.
    if (touchesInventories) ensureInventories();
    // Must wait for the end of the loop: the repair draws on dateOfExit, dateOfReturn and, in a
    // full load, timeOfPreviousTick, which stands further down the table than the birth date.
    if (touchesBirth) {
        repairBirthDate();
        repairPetNumbers();
    }
    if (!held_) Kez_SO->close();
}

bool SaveLoadController::saveSO() {
    return write([](const SavedKey&) { return true; });
}

void SaveLoadController::loadSO() {
    read([](const SavedKey&) { return true; });
}

platform::KeyValueStore& SaveLoadController::getSO() {
    // The held store comes back as it is, opened read-only. Otherwise a new writable one takes the
    // place of Kez_SO and the caller has to close it. The reference lasts until Kez_SO is next
    // replaced, for instance by a save.
    if (held_ && Kez_SO) return *Kez_SO;
    Kez_SO = std::make_shared<platform::KeyValueStore>(
        KezMain::SHARED_OBJECT, platform::KeyValueStore::Mode::ReadWrite,
        platform::KeyValueStore::Options{&keySet(), SAVE_BUSY_TIMEOUT_MS});
    return *Kez_SO;
}

SaveLoadController::StartUpRead SaveLoadController::openForStartUp(int busyTimeoutMs) {
    Kez_SO = std::make_shared<platform::KeyValueStore>(
        KezMain::SHARED_OBJECT, platform::KeyValueStore::Mode::ReadOnly,
        platform::KeyValueStore::Options{&keySet(), busyTimeoutMs});
    // Closed at once so that the file is not kept open during start-up. The values read are still
    // asked for below and by later loads, which is what held_ stands for.
    Kez_SO->close();
    held_ = true;
    StartUpRead out;
    out.readable = !Kez_SO->readFailed();
    out.failure = out.readable ? platform::KeyValueStore::Failure::None : Kez_SO->lastFailure();
    out.newer = Kez_SO->newer();
    out.reshaped = Kez_SO->reshaped();
    size_t petKept = 0;
    for (const SavedKey& k : keys()) {
        if (!Kez_SO->has(k.key)) continue;
        ++out.kept;
        // Counts what is left of the pet itself, apart from settings and player records, as the
        // decision below turns on it.
        if (k.group == Group::Pet || k.group == Group::Brain) ++petKept;
    }
    // A file in which nothing of the pet can be read is set aside before a new game is written
    // where it was; so is one in which a key of the game is missing while rows under unknown
    // keys stand there instead (a key's own bytes were damaged).
    const size_t missing = keys().size() - out.kept - Kez_SO->unreadableCount();
    // A file that could not be read at all is left where it is. One with no key of the game in it
    // does not meet the second test, because out.kept is 0, and missing keys alone are not enough
    // either: unknown rows must stand beside them.
    if (out.readable && ((Kez_SO->unreadableCount() > 0 && petKept == 0) ||
                         (out.kept > 0 && missing > 0 && Kez_SO->otherKeyCount() > 0)))
        Kez_SO->setAside();
    out.setAside = Kez_SO->setAsidePath();
    const auto born = Kez_SO->get(prefixOf(Group::Global) + "referenceTime");
    const auto shown = Kez_SO->get(prefixOf(Group::Global) + "gameHasBegun");
    // Either a birth date or a game marked as begun is enough, so losing one of the two does not
    // hide the game. A reset clears both, so the save it writes counts as holding no game.
    out.holdsGame = (born && born->asDate()) || (shown && shown->asBoolean().value_or(false));
    return out;
}

void SaveLoadController::releaseStore() {
    if (held_ && Kez_SO) Kez_SO->close();
    // Clearing the flag is what makes the next read open the file anew; Kez_SO keeps pointing to
    // the closed store until then.
    held_ = false;
}

bool SaveLoadController::saveKezData() {
    // Game and player records go in one transaction and the pet and its brain in another when
    // saveMIVStats follows. Where the two halves must agree, saveSO writes them together.
    return write(inGroup1);
}
void SaveLoadController::loadKezData() {
    read(inGroup1);
}
bool SaveLoadController::saveMIVStats() {
    return write(inGroup2);
}
void SaveLoadController::loadMIVStats() {
    read(inGroup2);
}

void SaveLoadController::loadPlayerRecords() {
    // Takes in neither the inventories nor the birth date, so no repair runs and the pet in memory
    // stays as it is.
    read([](const SavedKey& k) { return k.playerLevel; });
}

bool SaveLoadController::loadKey(const std::string& key) {
    for (const SavedKey& k : keys()) {
        if (k.key != key) continue;
        auto& store = getSO();
        auto value = store.get(key);
        // The value is fetched before the store closes. A held store stays as it is, for the loads
        // still to come.
        if (!held_) store.close();
        // False covers a key not in the save as well as a value its check refused. This path
        // neither changes the refused count nor runs the repairs that read does.
        return value && k.read(*value);
    }
    return false;
}

bool SaveLoadController::resetKezSO(const std::string& mode) {
    const bool wipe = mode == "wipe";
    // Any other mode changes nothing in memory or in the file. A false from here looks the same to
    // the caller as a failed save at the end.
    if (!wipe && mode != "died") return false;
    using K = KezMain;

    K::showAd = 1;
    // With the picture gone its writer gives null, so the save at the end also removes the stored
    // image and does not merely switch the background type.
    K::importedBG.reset();
    K::currentBackground = K::START_BG_NAME;
    K::backgroundType = K::START_BG_TYPE;
    K::backgroundAnimation = K::START_BG_ANIM;
    K::backgroundDepth = K::START_BG_DEPTH;
    K::currentBackgroundMusic = K::START_BG_MUSIC_TRACK;
    K::haveStasis = false;
    K::firstTimeRecharge = true;
    K::stepsToRatePopup = K::HOW_MANY_TABS_BEFORE_ASKING_TO_RATE;
    K::yourKezName = K::MIV_STARTING_NAME;
    K::nubTypes = {K::earsNub, K::hairNub, K::chinNub};
    K::gameHasBegun = false;
    K::dateOfExit.reset();
    K::dateOfReturn.reset();
    // Besides starting a new game, this keeps repairBirthDate and repairPetNumbers from inventing
    // values for a pet that does not exist yet when this save is loaded.
    K::newGame = true;
    K::nextScreen = K::MENU_SCREEN;
    K::themeColour = K::START_COLOUR_THEME;
    K::gamePaused = false;
    K::maxHeat = K::MAX_POTENTIAL_HEAT;
    K::maxSpeed = K::MAX_POTENTIAL_SPEED;
    K::maxDraw = K::MAX_POTENTIAL_POWER_DRAW;
    K::maxSpace = K::STARTING_MAX_SPACE;
    K::maxFragmentation = K::OTHER_POTENTIAL_MAXVALS;
    K::maxTPQuality = K::OTHER_POTENTIAL_MAXVALS;
    K::maxCorruption = K::OTHER_POTENTIAL_MAXVALS;
    K::maxDryJoints = K::OTHER_POTENTIAL_MAXVALS;
    K::maxCorrosion = K::MAX_POTENTIAL_CORROSION;
    K::maxDust = K::MAX_POTENTIAL_DUST;
    K::duruSelection = K::DEFAULT_DURU_SELECTION;
    K::ageInDays = 0;
    K::lifeStage = K::STARTING_LIFE_STAGE;
    K::previouslyEatenBatteries.clear();
    K::previousDragItem.clear();
    K::amountOfBatteriesInDrawer = 0;
    for (std::string* slot : {&K::bodyMod, &K::bodyDecal, &K::bodyColour, &K::eyeMod, &K::legMod,
                              &K::headMod, &K::headColour, &K::wingMod, &K::wingDecalRight,
                              &K::wingDecalLeft, &K::wingColour, &K::haloMod, &K::haloColour})
        *slot = K::UNMODIFIED_STRING;
    // The first eye colour at once, so nothing shows an untinted eye until the next start-up.
    K::eyeColour = K::eyeColours.empty() ? 0 : K::eyeColours[0];
    // Both take entry 0 of their lists, so the colour number and the reference name stay a pair
    // only while eyeColours and eyeColoursRefArray are kept in the same order.
    K::currentEyeColour =
        K::eyeColoursRefArray.empty() ? K::UNMODIFIED_STRING : K::eyeColoursRefArray[0];
    K::referenceTime.reset();
    K::favColour = 0;
    // A later load accepts this value only while baseSVTypes has at least five entries, as the
    // check wants an index below its size.
    K::whichMIV = 4;
    K::boredomCoefficient = K::BASELINE_BOREDOM_LEVEL;
    K::chassisNumber = 0;
    K::youngAgeModifier = K::YOUNG_AGE_MODIFIER;
    K::adultAgeModifier = K::ADULT_AGE_MODIFIER;
    K::matureAgeModifier = K::MATURE_AGE_MODIFIER;
    K::hasGrown = false;
    K::currentAge = 0;
    // Flags of the last pet and its screens that must not carry over to the next one.
    K::standAloneAnimation = false;
    K::chargingMode = false;
    K::sitting = true;
    K::compartmentFull = false;
    K::eligibleForChargeBonus = false;
    K::takingPic = false;
    K::jiggleAmount = 0;

    if (wipe) {
        // Happens for a wipe alone. After a death this function leaves the wallet, the
        // achievements and the names of earlier pets as they are.
        WalletController::setStartingDataBits(K::START_DATA_BITS);
        PlayerInfo::playerAchievements.clear();
        PlayerInfo::mivNames.clear();
    }

    // Unlike a load, which refills the lists in place, this puts new list objects into KezMain. A
    // pointer to an inventory list taken before the reset still refers to the old pet's items and
    // has to be fetched again.
    auto fresh = ArrayController().setupStartingArrays();
    K::headNubCountPerType = std::move(fresh.headNubCountPerType);
    K::bodyNubCountPerType = std::move(fresh.bodyNubCountPerType);
    K::consumableInventory = std::move(fresh.consumableInventory);
    K::workshopInventory = std::move(fresh.workshopInventory);
    K::installedProgramsArray.clear();

    Kezmind::myLifeStage = K::STARTING_LIFE_STAGE;
    // Zero stands for no tick yet: repairBirthDate passes over it, because it takes only times
    // above 0.
    Kezmind::timeOfPreviousTick = 0;
    Kezmind::deathAnimation = K::BASIC_DEATH_TYPE;
    Kezmind::timeOfDeath.clear();
    Kezmind::hasCharge = true;
    Kezmind::baseHealthModifier = K::STARTING_HEALTH_RELATED_LIFESPAN_MODIFIER;
    Kezmind::lifeExpectBonus = K::STARTING_HEALTH_RELATED_LIFESPAN_MODIFIER;
    for (kez::Number* n :
         {&Kezmind::dustLevel, &Kezmind::dustBuildup, &Kezmind::drawerCorrosion,
          &Kezmind::corruption, &Kezmind::freeSpace, &Kezmind::fragmentation, &Kezmind::tempFiles,
          &Kezmind::currentBaselineHeatOutput, &Kezmind::currentHeatOutput,
          &Kezmind::currentBaselinePowerDraw, &Kezmind::currentConsumptionRate,
          &Kezmind::currentHardDriveUsage, &Kezmind::currentCoreSpeed, &Kezmind::currentMemory})
        *n = K::BASELINE_OTHER_STATS;
    // These two are integers, so they cannot join the loop over Numbers above and are converted
    // one by one.
    Kezmind::dryJoints = kez::toInt(K::BASELINE_OTHER_STATS);
    Kezmind::undeletedRegEntries = kez::toInt(K::BASELINE_OTHER_STATS);
    // Runs the other way from the wear figures above: paste quality begins at the top value, they
    // begin at the baseline.
    Kezmind::thermalPasteQuality = K::TOPLINE_OTHER_STATS;
    // The start value is also the highest one the loader accepts, so the intRange entry has to
    // change along with it.
    Kezmind::burnupCoundown = kez::toInt(K::MIV_BURNUP_COUNTDOWN);
    Kezmind::haveDanced = false;
    Kezmind::equippedForDancing = false;
    Kezmind::usingRechargableBattery = false;
    Kezmind::currentRechargeableBAttery.clear();
    Kezmind::originalBatteryCharges = 0;
    Kezmind::chargesLeft = 0;
    // A new pet begins half charged. The division is on integers and drops a remainder: a maximum
    // of 101 would give 50. The maximum is not saved, so the value in memory at this moment
    // decides.
    Kezmind::currentCharge = Kezmind::maxChargeX / 2;
    Kezmind::diminishing = 0;
    Kezmind::positiveCareLevel = 1;
    Kezmind::negativeCareLevel = 1;
    Kezmind::currentCosmeticsArrayLarva.clear();
    Kezmind::currentCosmeticsArrayYoung.clear();
    Kezmind::currentCosmeticsArrayAdult.clear();
    Kezmind::currentCosmeticsArrayMature.clear();
    Kezmind::tempArrayForUpdatingSystemStats.clear();
    // Starts at the top of the range from 1 to DANCE_DELAY that the loader accepts; a 0 would be
    // refused there.
    Kezmind::redanceEvery30Seconds = kez::toInt(K::DANCE_DELAY);
    // Every part field gets the stock mark, not an empty string, because partSlot accepts the mark
    // by name. A new part needs a place in this list as well as an entry in the key table.
    for (std::string* part :
         {&Kezmind::currentBatteryCaddy, &Kezmind::currentDrawer, &Kezmind::currentBrain,
          &Kezmind::currentComms, &Kezmind::currentMem, &Kezmind::currentCore,
          &Kezmind::currentHeatsink, &Kezmind::currentCPUFan, &Kezmind::currentSYSTEMFan,
          &Kezmind::currentHdd, &Kezmind::currentPower})
        *part = K::STOCK_STRING;
    Kezmind::headNubsOn = true;
    for (kez::Number* m : {&BaseBrain::happiness, &BaseBrain::anger, &BaseBrain::fear,
                           &BaseBrain::hunger, &BaseBrain::comfort, &BaseBrain::energy,
                           &BaseBrain::entertainment, &BaseBrain::companionship,
                           &BaseBrain::mentalStimulation, &BaseBrain::physicalImprovement})
        *m = K::BASE_LINE_FOR_EMOTIONS;

    // Writes all groups in one transaction, so the file cannot end up with half of the old pet. If
    // the save fails, memory has already been reset while the file still holds the earlier state,
    // and false tells the caller so.
    return saveSO();
}
