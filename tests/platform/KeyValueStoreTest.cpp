/*
 * Checks the store and its value type with a sound file: encoding, typed reads, replacing,
 * read-only use, names and several stores open at once. The pairs from everyKind go through the
 * encoder alone and then through a saved and reopened store. A store reads its file when it opens
 * and holds changes in memory until flush, so tests of saved data let one store go and open
 * another.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/KeyValueStore.h"
#include "headless/TempPrefDir.h"

using platform::KeyValueStore;
using platform::StoreValue;

namespace {

constexpr const char* NAME = "test_store";

StoreValue str(const char* s) {
    return StoreValue::string(s);
}

// One value of every type and shape the saved game uses, and a few it might.
std::vector<std::pair<std::string, StoreValue>> everyKind() {
    const double inf = std::numeric_limits<double>::infinity();
    StoreValue::List workshop;  // a tree addressed by three numbers, strings at the leaves
    // Gives 3 lists of 4 lists, each holding a list of two strings and an empty list, so at its
    // deepest four lists are nested.
    for (int a = 0; a < 3; ++a) {
        StoreValue::List mid;
        for (int b = 0; b < 4; ++b)
            mid.push_back(StoreValue::list(
                {StoreValue::stringList({"Core007", "HeadMod003"}), StoreValue::list()}));
        workshop.push_back(StoreValue::list(std::move(mid)));
    }
    // The order counts, as the reopen test takes the workshop value by its index, 16. The last key
    // is built with its length, 7, because a plain C string would end at the zero byte and leave
    // "nul".
    return {
        {"null", StoreValue::null()},
        {"true", StoreValue::boolean(true)},
        {"false", StoreValue::boolean(false)},
        {"int", StoreValue::integer(-2147483647 - 1)},
        {"intMax", StoreValue::integer(2147483647)},
        {"number", StoreValue::number(0.1 + 0.2)},
        {"negZero", StoreValue::number(-0.0)},
        {"nan", StoreValue::number(std::nan(""))},
        {"inf", StoreValue::number(inf)},
        {"negInf", StoreValue::number(-inf)},
        {"tiny", StoreValue::number(std::numeric_limits<double>::denorm_min())},
        {"date", StoreValue::date(1700000000123.456789)},
        {"dateNaN", StoreValue::date(std::nan(""))},
        {"empty", str("")},
        {"text", str("-=[ Zoë \xE2\x9C\x93 ]=- '; DROP TABLE kv; --")},
        {"emptyList", StoreValue::list()},
        {"workshop", StoreValue::list(std::move(workshop))},
        {"mixed", StoreValue::list({StoreValue::null(), StoreValue::integer(3),
                                    StoreValue::number(3), StoreValue::date(3), str("3"),
                                    StoreValue::boolean(false), StoreValue::bytes({})})},
        {"bytes", StoreValue::bytes({0, 0, 255, 0, 'P', 'N', 'G', 0})},
        {"emptyBytes", StoreValue::bytes({})},
        {"", str("empty key")},
        {std::string("nul\0key", 7), str("key with a zero byte")},
    };
}

// Equality goes by type and bits: a NaN has to equal itself after decoding, which comparing
// doubles with == would deny, and -0.0 must not pass for 0.0.
TEST(StoreValueTest, EncodeDecodeKeepsTypeShapeAndBits) {
    for (const auto& [key, value] : everyKind()) {
        const auto encoded = platform::encodeStoreValue(value);
        ASSERT_TRUE(encoded) << key;
        const auto decoded = platform::decodeStoreValue(*encoded);
        ASSERT_TRUE(decoded) << key;
        EXPECT_EQ(*decoded, value) << key;
    }
    // Number and int, Number and Date, 0 and -0 stay apart.
    EXPECT_FALSE(StoreValue::number(3) == StoreValue::integer(3));
    EXPECT_FALSE(StoreValue::number(3) == StoreValue::date(3));
    EXPECT_FALSE(StoreValue::number(0.0) == StoreValue::number(-0.0));
}

// Asking for the wrong type gives an empty optional, or a null pointer for text. Nothing is
// converted, so 2.5 is not cut down to an integer.
TEST(StoreValueTest, AccessorsAnswerOnlyForTheirType) {
    const StoreValue n = StoreValue::number(2.5);
    EXPECT_EQ(n.asNumber(), 2.5);
    EXPECT_FALSE(n.asInt());
    EXPECT_FALSE(n.asDate());
    EXPECT_EQ(n.asString(), nullptr);
    EXPECT_EQ(StoreValue::integer(7).asInt(), 7);
    EXPECT_FALSE(StoreValue::null().asBoolean());
    EXPECT_TRUE(StoreValue().isNull());
}

TEST(KeyValueStoreTest, RoundTripOfEveryKindAcrossReopen) {
    headless::TempPrefDir dir;
    const auto values = everyKind();
    {
        KeyValueStore store(NAME);
        for (const auto& [key, value] : values) ASSERT_TRUE(store.set(key, value)) << key;
        // Seen before the flush too.
        EXPECT_EQ(*store.get("workshop"), values[16].second);
        // The keys of everyKind all differ, so one change is pending for each of the 22 pairs.
        EXPECT_EQ(store.pendingCount(), values.size());
        ASSERT_TRUE(store.flush()) << store.lastError();
        EXPECT_EQ(store.pendingCount(), 0u);
    }
    for (const auto mode : {KeyValueStore::Mode::ReadWrite, KeyValueStore::Mode::ReadOnly}) {
        KeyValueStore store(NAME, mode);
        // Compared before the single values, because a surplus key would go unnoticed in the loop
        // below.
        EXPECT_EQ(store.keys().size(), values.size());
        for (const auto& [key, value] : values) {
            const auto got = store.get(key);
            ASSERT_TRUE(got) << key;
            EXPECT_EQ(*got, value) << key;
        }
    }
}

// A stored null counts as data: has is true and get returns a value that is null. A key never set
// gives no value at all, so callers have to test the result before asking isNull.
TEST(KeyValueStoreTest, StoredNullIsPresentAbsentKeyIsNot) {
    headless::TempPrefDir dir;
    {
        KeyValueStore store(NAME);
        store.set("stored_dateOfExit", StoreValue::null());
        ASSERT_TRUE(store.flush());
    }
    KeyValueStore store(NAME, KeyValueStore::Mode::ReadOnly);
    EXPECT_TRUE(store.has("stored_dateOfExit"));
    ASSERT_TRUE(store.get("stored_dateOfExit"));
    EXPECT_TRUE(store.get("stored_dateOfExit")->isNull());
    EXPECT_FALSE(store.has("stored_dateOfReturn"));
    EXPECT_FALSE(store.get("stored_dateOfReturn"));
}

// The key a is saved as 1, then as 2, and last set to 3 without a flush. Reading 2 afterwards
// shows that destroying a store drops pending changes and does not save them.
TEST(KeyValueStoreTest, LaterSetsReplaceAndUnflushedOnesAreNotSaved) {
    headless::TempPrefDir dir;
    {
        KeyValueStore store(NAME);
        store.set("a", StoreValue::integer(1));
        store.set("b", str("kept"));
        ASSERT_TRUE(store.flush());
        store.set("a", StoreValue::integer(2));
        // Only a has changed since the first flush, so b has to outlast a save that does not
        // mention it.
        ASSERT_TRUE(store.flush());
        store.set("a", StoreValue::integer(3));  // never flushed
    }
    KeyValueStore store(NAME);
    EXPECT_EQ(store.get("a")->asInt(), 2);
    EXPECT_EQ(*store.get("b")->asString(), "kept");
}

// With no file on disk a read-only store opens empty, refuses set with false and still flushes
// with success. The last check shows that none of these steps made a file.
TEST(KeyValueStoreTest, ReadOnlyStoreCreatesAndWritesNothing) {
    headless::TempPrefDir dir;
    KeyValueStore store(NAME, KeyValueStore::Mode::ReadOnly);
    EXPECT_FALSE(store.has("stored_newGame"));
    EXPECT_FALSE(store.set("stored_newGame", StoreValue::boolean(false)));
    EXPECT_FALSE(store.has("stored_newGame"));
    EXPECT_TRUE(store.flush());  // nothing pending
    EXPECT_FALSE(std::filesystem::exists(KeyValueStore::pathFor(NAME)));
}

TEST(KeyValueStoreTest, StoresOfDifferentNamesAreApart) {
    headless::TempPrefDir dir;
    {
        KeyValueStore store("Kez_SO_1");
        store.set("k", StoreValue::integer(1));
        ASSERT_TRUE(store.flush());
    }
    KeyValueStore other("Kez_SO_2");
    EXPECT_FALSE(other.has("k"));
    // Opening the first name again shows that its key was saved, so its absence above comes from
    // the separate names and not from a lost save.
    EXPECT_TRUE(KeyValueStore("Kez_SO_1").has("k"));
}

// A good name comes back unchanged, and a bad one is replaced whole by FALLBACK_NAME, with no
// attempt to repair it.
TEST(KeyValueStoreTest, NamesAreCheckedAndUnsafeOnesFallBack) {
    // A name of exactly this length is accepted and one letter more falls back, so both sides of
    // the limit are tried.
    const std::string longest(KeyValueStore::MAX_NAME_LENGTH, 'a');
    const std::string gameName =
        "Kez_SO_1234567890123456789NEW_105_FINAL_BETA_RELEASE_0001_DO_NOT_ALTER";
    for (const std::string& ok : {std::string("Kez_SO.v-1"), longest, gameName})
        EXPECT_EQ(KeyValueStore::checkedName(ok), ok);
    for (const std::string& bad :
         {std::string(), std::string(".hidden"), std::string(".."), std::string("a/b"),
          std::string("../up"), std::string("/abs"), std::string("sp ace"), std::string("a\\b"),
          longest + "a", std::string("z\0z", 3), std::string("caf\xC3\xA9")})
        EXPECT_EQ(KeyValueStore::checkedName(bad), KeyValueStore::FALLBACK_NAME) << bad;
    headless::TempPrefDir dir;
    // pathFor has to check the name as well, or this one would lead to the folder above.
    EXPECT_EQ(KeyValueStore::pathFor("../escape").parent_path(), dir.path());
}

TEST(KeyValueStoreTest, TooDeepValueIsRefusedAndNothingIsBuffered) {
    headless::TempPrefDir dir;
    StoreValue deep = StoreValue::list();
    // Each turn wraps the value in one more list, so it ends as MAX_DEPTH + 1 nested lists; a
    // limit of 2 would give 3.
    for (int i = 0; i < StoreValue::MAX_DEPTH; ++i) deep = StoreValue::list({deep});
    EXPECT_FALSE(platform::encodeStoreValue(deep));
    KeyValueStore store(NAME);
    // The refusal comes at set and not at flush, so the bad value cannot hold up other changes
    // later.
    EXPECT_FALSE(store.set("deep", deep));
    EXPECT_FALSE(store.has("deep"));
    EXPECT_EQ(store.pendingCount(), 0u);
}

}  // namespace

namespace {

// The game keeps the handle of its last opening while it saves through new ones.
TEST(KeyValueStoreTest, AnOpenStoreDoesNotBlockSavesThroughAnother) {
    headless::TempPrefDir dir;
    // Opened before there is a file and left open to the end: it must not block the saves, nor
    // show them.
    KeyValueStore kept(NAME, KeyValueStore::Mode::ReadOnly);
    KeyValueStore writer(NAME);
    writer.set("stored_newGame", StoreValue::boolean(false));
    ASSERT_TRUE(writer.flush()) << writer.lastError();
    KeyValueStore keptWriter(NAME);
    keptWriter.set("stored_gameOver", StoreValue::boolean(true));
    writer.set("stored_newGame", StoreValue::boolean(true));
    ASSERT_TRUE(writer.flush()) << writer.lastError();
    // This store read stored_newGame as false when it opened. Its flush may write only its own
    // change, since writing back all it had read would undo the true that writer has just saved.
    ASSERT_TRUE(keptWriter.flush()) << keptWriter.lastError();
    KeyValueStore reader(NAME, KeyValueStore::Mode::ReadOnly);
    EXPECT_EQ(reader.get("stored_newGame")->asBoolean(), true);
    EXPECT_EQ(reader.get("stored_gameOver")->asBoolean(), true);
    EXPECT_FALSE(kept.has("stored_newGame"));  // a store reads the file once, when it opens
}

}  // namespace
