#include "platform/KeyValueStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <iterator>

#include "platform/PreferencePaths.h"

namespace platform {

namespace {

// Marks a file as one of our stores ("MIVs" in the file header), and the layout version.
constexpr int APPLICATION_ID = 0x4D495673;
constexpr int SCHEMA_VERSION = 1;
constexpr const char* FILE_SUFFIX = ".db";
// Files SQLite keeps beside the main one; they belong to it and move with it.
constexpr const char* SIDE_FILES[] = {"-journal", "-wal", "-shm"};

bool isBadFileCode(int rc) {
    const int primary = rc & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Another connection holds the lock: the only failure to read that is worth waiting for.
bool isBusyCode(int rc) {
    const int primary = rc & 0xFF;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// An SQL identifier in double quotes, safe whatever it holds.
std::string sqlName(const std::string& name) {
    std::string out = "\"";
    for (const char c : name) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + '"';
}

// A prepared statement that finalises itself.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    int rc;
    Statement(sqlite3* db, const char* sql) {
        rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
};

std::filesystem::path withSuffix(const std::filesystem::path& p, const std::string& suffix) {
    std::filesystem::path out = p;
    out += suffix;
    return out;
}

}  // namespace

bool KeyValueStore::isSafeName(std::string_view name) {
    if (name.empty() || name.size() > MAX_NAME_LENGTH || name.front() == '.') return false;
    for (const char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

std::string KeyValueStore::checkedName(std::string_view name) {
    return isSafeName(name) ? std::string(name) : std::string(FALLBACK_NAME);
}

std::filesystem::path KeyValueStore::pathFor(std::string_view name) {
    const std::filesystem::path dir = preferenceDir();
    if (dir.empty()) return {};
    return dir / (checkedName(name) + FILE_SUFFIX);
}

KeyValueStore::KeyValueStore(std::string_view name, Mode mode)
    : KeyValueStore(name, mode, Options{}) {}

KeyValueStore::KeyValueStore(std::string_view name, Mode mode, Options options)
    : mode_(mode), options_(options), path_(pathFor(name)) {
    if (path_.empty()) {
        fail("no preference folder");
        failure_ = Failure::NoFolder;
        return;
    }
    std::error_code ec;
    // A store never saved is simply empty; the file is made by the first flush.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path_, ec))) return;
    // A bad file that was moved aside leaves an empty store, which is no failure to read.
    if (!openDatabase(false) && !setAside_) readFailed_ = true;
}

bool KeyValueStore::setAside() {
    if (setAside_ || newer_ || readFailed_) return false;
    closeDatabase();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(path_, ec))) return false;
    if (!moveAside()) return false;
    // Everything held is written into the new file by the next flush.
    for (auto& [key, entry] : values_) {
        if (!entry.pending) ++pendingCount_;
        entry.pending = true;
    }
    return true;
}

bool KeyValueStore::pathIsUsable() {
    std::error_code ec;
    const auto st = std::filesystem::symlink_status(path_, ec);
    if (!std::filesystem::exists(st) || std::filesystem::is_regular_file(st)) return true;
    // Never followed nor replaced: whatever stands there is left as it is.
    lastError_ = "the save path is not a plain file";
    failure_ = Failure::NotAFile;
    return false;
}

KeyValueStore::~KeyValueStore() {
    closeDatabase();
}

bool KeyValueStore::has(const std::string& key) const {
    return values_.count(key) != 0;
}

std::optional<StoreValue> KeyValueStore::get(const std::string& key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return decodeStoreValue(it->second.bytes);
}

std::vector<std::string> KeyValueStore::keys() const {
    std::vector<std::string> out;
    out.reserve(values_.size());
    for (const auto& [k, v] : values_) out.push_back(k);
    return out;
}

bool KeyValueStore::set(const std::string& key, const StoreValue& value) {
    if (mode_ == Mode::ReadOnly) {
        fail("set on a read-only store");
        return false;
    }
    // Encoded aside first, so a refused value leaves the old one in place.
    static thread_local std::vector<uint8_t> scratch;
    // SQLite's own limit on one value; anything longer could never be flushed.
    constexpr size_t MAX_STORED_BYTES = 1000000000;
    if (!encodeStoreValue(value, scratch) || scratch.size() > MAX_STORED_BYTES ||
        key.size() > MAX_STORED_BYTES) {
        fail("value too deep or too large for key " + key);
        return false;
    }
    Entry& entry = values_[key];
    entry.bytes.assign(scratch.begin(), scratch.end());
    if (!entry.pending) ++pendingCount_;
    entry.pending = true;
    return true;
}

bool KeyValueStore::flush() {
    if (pendingCount_ == 0) return true;
    if (mode_ == Mode::ReadOnly) return false;
    if (newer_) {
        lastError_ = "the save was written by a newer version of the game";
        failure_ = Failure::Newer;
        return false;
    }
    if (!db_ && !openDatabase(true)) return false;
    const int rc = writePending();
    if (rc == SQLITE_OK) {
        failure_ = Failure::None;
        return true;
    }
    if (!isBadFileCode(rc)) return false;
    // The file turned out damaged where the opening check could not see. Everything it held
    // is in memory, so it is set aside and the whole store written afresh.
    const std::string error = lastError_;
    closeDatabase();
    if (!moveAside() || !openDatabase(true)) return false;
    for (auto& [key, entry] : values_) {
        if (!entry.pending) ++pendingCount_;
        entry.pending = true;
    }
    if (writePending() == SQLITE_OK) {
        failure_ = Failure::None;
        return true;
    }
    lastError_ = error + "; " + lastError_;
    return false;
}

int KeyValueStore::writePending() {
    if (!exec("BEGIN IMMEDIATE")) return sqlite3_extended_errcode(db_);
    auto abandon = [&] {
        const int rc = sqlite3_extended_errcode(db_);
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return rc;
    };
    // A table of the wrong shape is rebuilt in the save's own transaction: the file holds the
    // old table or the new one with this save in it, never half of either.
    if (schemaDue_ && !createSchema()) return abandon();
    if (reshape_ && !rebuildTable()) return abandon();
    if (!upsert_ && sqlite3_prepare_v2(db_,
                                       "INSERT INTO kv(key, value) VALUES(?1, ?2) "
                                       "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                                       -1, &upsert_, nullptr) != SQLITE_OK) {
        fail("prepare");
        return abandon();
    }
    int rc = SQLITE_OK;
    for (const auto& [key, entry] : values_) {
        if (!entry.pending) continue;
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_blob(upsert_, 2, entry.bytes.data(), static_cast<int>(entry.bytes.size()),
                          SQLITE_STATIC);
        if (sqlite3_step(upsert_) != SQLITE_DONE) {
            rc = sqlite3_extended_errcode(db_);
            fail("write");
        }
        sqlite3_reset(upsert_);
        if (rc != SQLITE_OK) break;
    }
    sqlite3_clear_bindings(upsert_);
    if (rc == SQLITE_OK && !exec("COMMIT")) rc = sqlite3_extended_errcode(db_);
    if (rc != SQLITE_OK) {
        // A failed write or commit may leave the transaction open; the journal restores the
        // previous save either way.
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        // Prepared against a table the rollback took back.
        if (reshape_ || schemaDue_) {
            sqlite3_finalize(upsert_);
            upsert_ = nullptr;
        }
        return rc;
    }
    for (auto& [key, entry] : values_) entry.pending = false;
    pendingCount_ = 0;
    reshape_.reset();
    schemaDue_ = false;
    return SQLITE_OK;
}

bool KeyValueStore::rebuildTable() {
    const Source& from = *reshape_;
    const std::string fresh = from.table == "kv_rebuilt" ? "kv_rebuilt_2" : "kv_rebuilt";
    // The first row of a key wins, as it did when the rows were read.
    const std::string sql = "CREATE TABLE " + fresh +
                            "(key TEXT PRIMARY KEY NOT NULL, value BLOB NOT NULL) WITHOUT ROWID; "
                            "INSERT OR IGNORE INTO " +
                            fresh + " SELECT CAST(" + sqlName(from.key) + " AS TEXT), CAST(" +
                            sqlName(from.value) + " AS BLOB) FROM " + sqlName(from.table) +
                            " WHERE " + sqlName(from.key) + " IS NOT NULL AND " +
                            sqlName(from.value) + " IS NOT NULL; DROP TABLE " +
                            sqlName(from.table) + "; ALTER TABLE " + fresh + " RENAME TO kv";
    return exec(sql.c_str());
}

void KeyValueStore::close() {
    closeDatabase();
}

void KeyValueStore::closeDatabase() {
    sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void KeyValueStore::fail(const std::string& what) {
    lastError_ = what;
    if (db_) {
        lastError_ += ": ";
        lastError_ += sqlite3_errmsg(db_);
        classify(sqlite3_extended_errcode(db_));
    } else {
        failure_ = Failure::Other;
    }
}

void KeyValueStore::classify(int rc) {
    const int sys = db_ ? sqlite3_system_errno(db_) : 0;
    const bool noRoom = sys == ENOSPC || sys == EFBIG || sys == EDQUOT;
    const bool noWrite = sys == EACCES || sys == EPERM || sys == EROFS;
    switch (rc & 0xFF) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            failure_ = Failure::Busy;
            return;
        case SQLITE_FULL:
            failure_ = Failure::Full;
            return;
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            failure_ = Failure::ReadOnly;
            return;
        case SQLITE_CANTOPEN:
            // Mostly a journal that cannot be made beside the file.
            failure_ = noRoom ? Failure::Full : Failure::ReadOnly;
            if (!noRoom && !noWrite && !pathIsUsable()) failure_ = Failure::NotAFile;
            return;
        case SQLITE_IOERR:
            failure_ = noRoom ? Failure::Full : noWrite ? Failure::ReadOnly : Failure::Other;
            return;
        default:
            failure_ = Failure::Other;
            return;
    }
}

bool KeyValueStore::exec(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    fail(sql);
    return false;
}

bool KeyValueStore::openDatabase(bool create) {
    if (!pathIsUsable()) return false;
    // A journal that is a link or a folder would be followed or stop every read: it is set
    // aside with a copy of the file, and the file is read without it.
    if (!setAsideBadSideFiles()) return false;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (create) {
            std::error_code ec;
            std::filesystem::create_directories(path_.parent_path(), ec);
        }
        // Read-only stores still open the file for writing when they can, so that a save cut
        // short by a crash is rolled back before anything is read.
        int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW;
        if (create) flags |= SQLITE_OPEN_CREATE;
        const int rc = sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr);
        if (rc != SQLITE_OK) {
            fail("open");
            closeDatabase();
            return false;
        }
        sqlite3_busy_timeout(db_, options_.busyTimeoutMs);
        Check check = checkDatabase();
        if (check == Check::Damaged) check = salvage();
        switch (check) {
            case Check::Ours:
                return true;
            case Check::Fresh:
                // The table is made by the first write, in its own transaction: one commit.
                schemaDue_ = mode_ == Mode::ReadWrite;
                return true;
            case Check::Newer:
                // Never written over: a newer build may still read it. Nothing of it is used.
                newer_ = true;
                std::erase_if(values_, [](const auto& kv) { return !kv.second.pending; });
                unreadableKeys_.clear();
                failure_ = Failure::Newer;
                closeDatabase();
                return false;
            case Check::Failed:
                closeDatabase();
                return false;
            case Check::Damaged:
                // What could be read is kept, and written into a new file by the next flush.
                damaged_ = true;
                for (auto& [key, entry] : values_) {
                    if (!entry.pending) ++pendingCount_;
                    entry.pending = true;
                }
                break;
            case Check::NotOurs:
                break;
        }
        closeDatabase();
        if (attempt > 0 || !moveAside()) return false;
        // The file is gone now; a read-only store stays empty without making a new one.
        if (mode_ == Mode::ReadOnly) return false;
        create = true;
    }
    return false;
}

KeyValueStore::Check KeyValueStore::checkDatabase() {
    // A kill at any moment leaves the old or the new save: the rollback journal (SQLite's
    // default) is synced before the file changes, and the commit is the journal's removal.
    sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    // One read transaction for the whole check and load: one lock, one look for a journal.
    if (!exec("BEGIN")) return Check::Failed;
    const Check result = checkAndLoad();
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    return result;
}

KeyValueStore::Check KeyValueStore::checkAndLoad() {
    auto failed = [&](const char* what) {
        const int rc = sqlite3_extended_errcode(db_);
        fail(what);
        if ((rc & 0xFF) == SQLITE_NOTADB) return Check::NotOurs;
        return isBadFileCode(rc) ? Check::Damaged : Check::Failed;
    };
    reshape_.reset();
    schemaDue_ = false;
    // Plain pragmas rather than one query over them: this runs at every open and the
    // parsing is most of its cost.
    auto readInt = [&](const char* sql, int& out) {
        Statement s(db_, sql);
        if (s.rc != SQLITE_OK || sqlite3_step(s.stmt) != SQLITE_ROW) return false;
        out = sqlite3_column_int(s.stmt, 0);
        return true;
    };
    int appId = 0, version = 0;
    if (!readInt("PRAGMA application_id", appId)) return failed("check");
    if (appId == 0) {
        int objects = 0;
        if (!readInt("SELECT count(*) FROM sqlite_master", objects)) return failed("check");
        if (objects == 0) return Check::Fresh;
    }
    if (!readInt("PRAGMA user_version", version)) return failed("check");
    if (appId == APPLICATION_ID && version > SCHEMA_VERSION) {
        fail("the save was written by a newer version of the game");
        return Check::Newer;
    }
    if (appId != APPLICATION_ID || version != SCHEMA_VERSION) {
        fail("not a saved game of this game");
        return Check::NotOurs;
    }
    // A table of another shape is read by findShape itself.
    if (const Check shape = findShape(); shape != Check::Ours || reshape_) return shape;
    // Reading every row reads every page of the table, so a cut-off or damaged table fails
    // here; damage in pages only a write reaches is met by the flush.
    const Check loaded = loadAll();
    if (loaded != Check::Ours) return loaded;
    // A file cut inside a page reads that page's end as zeros, which may still decode.
    int page = 0;
    std::error_code ec;
    const auto size = std::filesystem::file_size(path_, ec);
    if (!ec && readInt("PRAGMA page_size", page) && page > 0 && size % page != 0) {
        lastError_ = "the file ends inside a page";
        return Check::Damaged;
    }
    return Check::Ours;
}

// Whether the table is the one this build writes (two columns, `key` the primary key); when it
// is not, where its rows are read from.
KeyValueStore::Check KeyValueStore::findShape() {
    auto columns = [&](const std::string& table, std::vector<std::pair<std::string, int>>& out) {
        Statement s(db_, "SELECT name, pk FROM pragma_table_info(?1)");
        if (s.rc != SQLITE_OK) return sqlite3_extended_errcode(db_);
        sqlite3_bind_text(s.stmt, 1, table.data(), static_cast<int>(table.size()), SQLITE_STATIC);
        int rc;
        while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
            const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, 0));
            out.emplace_back(name ? name : "", sqlite3_column_int(s.stmt, 1));
        }
        return rc == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(db_);
    };
    auto failed = [&](int rc) {
        fail("check");
        if (isBusyCode(rc)) return Check::Failed;
        return (rc & 0xFF) == SQLITE_CORRUPT ? Check::Damaged : Check::NotOurs;
    };
    std::string table = "kv";
    std::vector<std::pair<std::string, int>> cols;
    if (int rc = columns(table, cols); rc != SQLITE_OK) return failed(rc);
    if (cols.size() == 2 && cols[0] == std::pair<std::string, int>{"key", 1} &&
        cols[1] == std::pair<std::string, int>{"value", 0})
        return Check::Ours;
    if (cols.empty()) {
        // No table of our name: a lone table of another name is ours renamed.
        Statement s(db_,
                    "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                    "'sqlite%'");
        if (s.rc != SQLITE_OK) return failed(sqlite3_extended_errcode(db_));
        std::vector<std::string> tables;
        int rc;
        while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
            const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, 0));
            tables.emplace_back(name ? name : "");
        }
        if (rc != SQLITE_DONE) return failed(sqlite3_extended_errcode(db_));
        if (tables.size() != 1) {
            fail("no table of the saved game");
            return Check::NotOurs;
        }
        table = tables[0];
        if (int crc = columns(table, cols); crc != SQLITE_OK) return failed(crc);
    }
    if (cols.size() < 2) {
        fail("no table of the saved game");
        return Check::NotOurs;
    }
    // The key and value columns by their names, or else the first two.
    Source from{table, cols[0].first, cols[1].first};
    for (const auto& [name, pk] : cols)
        if (name == "key") from.key = name;
    for (const auto& [name, pk] : cols)
        if (name == "value" && name != from.key) from.value = name;
    if (from.value == from.key)
        from.value = cols[0].first == from.key ? cols[1].first : cols[0].first;
    reshape_ = from;
    const int rc = takeRows("SELECT CAST(" + sqlName(from.key) + " AS TEXT), CAST(" +
                            sqlName(from.value) + " AS BLOB) FROM " + sqlName(from.table));
    if (rc == SQLITE_DONE) return newer_ ? Check::Newer : Check::Ours;
    fail("read");
    if (isBusyCode(rc)) {
        std::erase_if(values_, [](const auto& kv) { return !kv.second.pending; });
        return Check::Failed;
    }
    return newer_ ? Check::Newer : Check::Damaged;
}

bool KeyValueStore::createSchema() {
    const std::string sql = "PRAGMA application_id=" + std::to_string(APPLICATION_ID) +
                            "; PRAGMA user_version=" + std::to_string(SCHEMA_VERSION) +
                            "; CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, "
                            "value BLOB NOT NULL) WITHOUT ROWID";
    return exec(sql.c_str());
}

KeyValueStore::Check KeyValueStore::loadAll() {
    // Only the keys asked for: the scan reads each row's key, which the table keeps in its
    // tree pages, and a value is fetched by its key only when it is wanted, so a large row
    // of no interest is never read.
    const auto* only = options_.only;
    Statement s(db_, only ? "SELECT key FROM kv" : "SELECT key, value FROM kv");
    // The key comes back too: a table whose order is broken can lead a lookup to another row.
    Statement one(db_, "SELECT key, value FROM kv WHERE key = ?1");
    if (s.rc != SQLITE_OK) {
        const int rc = sqlite3_extended_errcode(db_);
        fail("read");
        if ((rc & 0xFF) == SQLITE_CORRUPT) return Check::Damaged;
        // Marked as ours but without our table: not one of ours after all.
        return isBadFileCode(rc) || (rc & 0xFF) == SQLITE_ERROR ? Check::NotOurs : Check::Failed;
    }
    if (only && one.rc != SQLITE_OK) {
        fail("read");
        return Check::Failed;
    }
    // Keys out of order, or a lookup that misses a key the scan has just seen: the table's
    // order is broken, and neither lookups nor saves into it can be trusted.
    bool missed = false;
    otherKeys_ = 0;
    std::string previous;
    int rc;
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
        const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, 0));
        const int klen = sqlite3_column_bytes(s.stmt, 0);
        const std::string_view key(k ? k : "", k ? static_cast<size_t>(klen) : 0);
        if (!previous.empty() && key <= std::string_view(previous)) missed = true;
        previous.assign(key);
        if (!only) {
            take(key, sqlite3_column_blob(s.stmt, 1), sqlite3_column_bytes(s.stmt, 1));
            continue;
        }
        if (only->find(key) == only->end()) {
            ++otherKeys_;
            continue;
        }
        sqlite3_reset(one.stmt);
        sqlite3_bind_text(one.stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        const int found = sqlite3_step(one.stmt);
        const auto* fk = reinterpret_cast<const char*>(sqlite3_column_text(one.stmt, 0));
        if (found == SQLITE_ROW && fk &&
            key == std::string_view(fk, static_cast<size_t>(sqlite3_column_bytes(one.stmt, 0)))) {
            take(key, sqlite3_column_blob(one.stmt, 1), sqlite3_column_bytes(one.stmt, 1));
        } else if (isBusyCode(found)) {
            rc = found;
            break;
        } else {
            missed = true;
        }
    }
    if (rc != SQLITE_DONE || missed) {
        const int erc = rc == SQLITE_DONE ? SQLITE_CORRUPT : sqlite3_extended_errcode(db_);
        if (rc != SQLITE_DONE)
            fail("read");
        else
            lastError_ = "read: a key of the table cannot be found by its lookup";
        if (isBusyCode(erc)) {
            // Nothing read of a file held by another is kept: it is read again whole.
            std::erase_if(values_, [](const auto& kv) { return !kv.second.pending; });
            unreadableKeys_.clear();
            return Check::Failed;
        }
        return newer_ ? Check::Newer : Check::Damaged;
    }
    return newer_ ? Check::Newer : Check::Ours;
}

// Reads a damaged file as far as it goes: SQLite's tolerant reading (a file shorter than its
// header says, a schema it cannot parse), walking the table's pages in order and then from its
// end, so rows on both sides of a bad page are kept. Nothing is ever written in this state.
KeyValueStore::Check KeyValueStore::salvage() {
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_exec(db_, "PRAGMA writable_schema=ON", nullptr, nullptr, nullptr);
    Check result = Check::Damaged;
    int busy = SQLITE_OK;
    auto note = [&](int rc) {
        if (isBusyCode(rc)) busy = rc;
    };
    if (sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK) {
        int appId = APPLICATION_ID;
        {
            Statement s(db_, "PRAGMA application_id");
            if (s.rc == SQLITE_OK && sqlite3_step(s.stmt) == SQLITE_ROW)
                appId = sqlite3_column_int(s.stmt, 0);
            else
                note(sqlite3_extended_errcode(db_));
        }
        if (appId != APPLICATION_ID && appId != 0 && values_.empty()) {
            result = Check::NotOurs;
        } else {
            std::string rows = "SELECT key, value FROM kv";
            if (reshape_)
                rows = "SELECT CAST(" + sqlName(reshape_->key) + " AS TEXT), CAST(" +
                       sqlName(reshape_->value) + " AS BLOB) FROM " + sqlName(reshape_->table);
            note(takeRows(rows));
            note(takeRows(rows + " ORDER BY 1 DESC"));
        }
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    } else {
        note(sqlite3_extended_errcode(db_));
    }
    sqlite3_exec(db_, "PRAGMA writable_schema=OFF", nullptr, nullptr, nullptr);
    if (busy != SQLITE_OK) {
        // Held by another program after all: read again whole once it is free.
        failure_ = Failure::Busy;
        std::erase_if(values_, [](const auto& kv) { return !kv.second.pending; });
        unreadableKeys_.clear();
        return Check::Failed;
    }
    if (newer_) return Check::Newer;
    return result;
}

int KeyValueStore::takeRows(const std::string& sql) {
    Statement s(db_, sql.c_str());
    if (s.rc != SQLITE_OK) return sqlite3_extended_errcode(db_);
    const auto* only = options_.only;
    int rc;
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
        const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, 0));
        if (!k) continue;
        const std::string_view key(k, static_cast<size_t>(sqlite3_column_bytes(s.stmt, 0)));
        if (only && only->find(key) == only->end()) continue;
        if (values_.find(key) != values_.end()) continue;  // read already, or set since
        take(key, sqlite3_column_blob(s.stmt, 1), sqlite3_column_bytes(s.stmt, 1));
    }
    return rc == SQLITE_DONE ? rc : sqlite3_extended_errcode(db_);
}

void KeyValueStore::take(std::string_view key, const void* blob, int size) {
    const std::span<const uint8_t> bytes(static_cast<const uint8_t*>(blob),
                                         blob ? static_cast<size_t>(size) : 0);
    if (!blob || !isValidStoreValue(bytes)) {
        if (isNewerStoreValue(bytes)) newer_ = true;
        unreadableKeys_.emplace(key);
        return;
    }
    if (auto bad = unreadableKeys_.find(key); bad != unreadableKeys_.end())
        unreadableKeys_.erase(bad);
    // Rows mostly come in key order, so each lands at the end of the map.
    auto it = values_.try_emplace(values_.end(), std::string(key));
    // A value set before the file could be opened is newer than the file's.
    if (!it->second.pending) it->second.bytes.assign(bytes.begin(), bytes.end());
}

std::optional<std::filesystem::path> KeyValueStore::freeAsideName() {
    std::error_code ec;
    for (int n = 1; n < 10000; ++n) {
        const auto target = withSuffix(path_, ".corrupt-" + std::to_string(n));
        bool taken = std::filesystem::exists(std::filesystem::symlink_status(target, ec));
        for (const char* side : SIDE_FILES)
            taken = taken || std::filesystem::exists(
                                 std::filesystem::symlink_status(withSuffix(target, side), ec));
        if (!taken) return target;
    }
    lastError_ = "no free name to move the bad file aside";
    return std::nullopt;
}

bool KeyValueStore::setAsideBadSideFiles() {
    std::error_code ec;
    auto bad = [&](const char* side) {
        const auto st = std::filesystem::symlink_status(withSuffix(path_, side), ec);
        return std::filesystem::exists(st) && !std::filesystem::is_regular_file(st);
    };
    if (std::none_of(std::begin(SIDE_FILES), std::end(SIDE_FILES), bad)) return true;
    const auto target = freeAsideName();
    if (!target) return false;
    // The file itself stays where it is and is read; the copy keeps it as it was found.
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(path_, ec)) &&
        !std::filesystem::copy_file(path_, *target, ec)) {
        lastError_ = "could not copy the file aside: " + ec.message();
        failure_ = Failure::Other;
        return false;
    }
    for (const char* side : SIDE_FILES) {
        if (!bad(side)) continue;
        std::filesystem::rename(withSuffix(path_, side), withSuffix(*target, side), ec);
        if (ec) {
            lastError_ = "could not move the bad journal aside: " + ec.message();
            failure_ = Failure::NotAFile;
            return false;
        }
    }
    setAside_ = target;
    damaged_ = true;
    return true;
}

bool KeyValueStore::moveAside() {
    std::error_code ec;
    const auto target = freeAsideName();
    if (!target) return false;
    std::filesystem::rename(path_, *target, ec);
    if (ec) {
        lastError_ = "could not move the bad file aside: " + ec.message();
        return false;
    }
    setAside_ = target;
    // The next file is a new one: nothing of the old table's shape is left to rebuild.
    reshape_.reset();
    // A journal left beside a new file would be played into it, so it must go as well.
    for (const char* side : SIDE_FILES) {
        const auto from = withSuffix(path_, side);
        if (!std::filesystem::exists(std::filesystem::symlink_status(from, ec))) continue;
        std::filesystem::rename(from, withSuffix(*target, side), ec);
        if (ec) {
            lastError_ = "could not move the bad file's journal aside: " + ec.message();
            return false;
        }
    }
    return true;
}

}  // namespace platform
