#include "engine/prefs/prefs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/core/log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Each row keeps the kind it was written as so a read of another kind can
// give the caller's default instead of a silently converted value.
enum Kind : int { KindInt = 0, KindFloat = 1, KindString = 2 };

struct Store {
    sqlite3* db = nullptr;
    std::string path;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* has = nullptr;
    sqlite3_stmt* del = nullptr;
    sqlite3_stmt* delAll = nullptr;
    bool warnedClosed = false;
    int lockFd = -1; // flock on "profile.lock": one process per data folder
    Prefs::Problem problem = Prefs::Problem::None;
    std::string problemText;
    int batchDepth = 0;
    bool batchFailed = false;
    std::function<void()> onWriteFailure;
};

Store g;

void Finalize() {
    for (sqlite3_stmt** s : {&g.get, &g.set, &g.has, &g.del, &g.delAll}) {
        if (*s) sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (g.db) sqlite3_close_v2(g.db);
    g.db = nullptr;
}

// Damage to the file itself, as opposed to a busy or unwritable one: only
// damage justifies moving the file aside.
bool IsDamage(int rc) { return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB; }

int Exec(sqlite3* db, const char* sql) {
    char* err = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        Log::Error(std::string("Prefs: ") + sql + ": " + (err ? err : sqlite3_errstr(rc)));
        sqlite3_free(err);
    }
    return rc;
}

// Full integrity check: a store is small, and a torn or foreign file must be
// caught here rather than on some later read. Returns an SQLite code,
// SQLITE_CORRUPT when the check ran and found problems.
int CheckIntegrity(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(st, 0);
        rc = text && std::string(reinterpret_cast<const char*>(text)) == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
    }
    sqlite3_finalize(st);
    return rc;
}

std::string Timestamp() {
    std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// Keeps the bad file (and its WAL side files) for inspection under a
// timestamped name that never overwrites an earlier one.
void MoveAside(const std::string& path) {
    std::string base = path + ".corrupt-" + Timestamp();
    std::string target = base;
    std::error_code ec;
    for (int n = 1; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
    fs::rename(path, target, ec);
    if (ec) {
        Log::Error("Prefs: could not move aside " + path + ": " + ec.message());
        fs::remove(path, ec);
    }
    for (const char* side : {"-wal", "-shm", "-journal"}) {
        std::error_code e2;
        if (fs::exists(path + side, e2)) fs::rename(path + side, target + side, e2);
    }
    Log::Warning("Prefs: unreadable database moved aside to " + target + ", starting a fresh one");
}

bool Prepare(const char* sql, sqlite3_stmt** out) {
    if (sqlite3_prepare_v2(g.db, sql, -1, out, nullptr) != SQLITE_OK) {
        Log::Error(std::string("Prefs: prepare failed: ") + sqlite3_errmsg(g.db));
        return false;
    }
    return true;
}

enum class OpenResult { Ok, Damaged, ReadOnly, Unavailable };

void SetProblem(Prefs::Problem problem, std::string text) {
    g.problem = problem;
    g.problemText = std::move(text);
}

void ReleaseLock() {
    if (g.lockFd >= 0) close(g.lockFd); // closing drops the flock
    g.lockFd = -1;
}

// A second game on the same folder would overwrite the first one's progress
// with its own stale copy: refuse it before the database is touched.
bool TakeLock(const std::string& dataDir) {
    const std::string lockPath = (fs::path(dataDir) / "profile.lock").string();
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        const int err = errno;
        SetProblem(err == EACCES || err == EROFS || err == EPERM ? Prefs::Problem::ReadOnly : Prefs::Problem::Unavailable,
                   "cannot write in the data folder '" + dataDir + "' (" + lockPath + ": " + std::strerror(err) + ")");
        return false;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        SetProblem(Prefs::Problem::InUse, "the profile in '" + dataDir + "' is in use by another running game");
        return false;
    }
    g.lockFd = fd;
    return true;
}

// Opens and sets up one file.
OpenResult TryOpen(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &g.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        Log::Error("Prefs: cannot open " + path + ": " + (g.db ? sqlite3_errmsg(g.db) : "out of memory"));
        Finalize();
        return OpenResult::Unavailable;
    }
    if (sqlite3_db_readonly(g.db, "main") == 1) {
        // SQLite falls back to reading a file it may not write: every save
        // would fail while the screen shows progress that a restart loses.
        Log::Error("Prefs: " + path + " is read-only");
        Finalize();
        return OpenResult::ReadOnly;
    }
    sqlite3_busy_timeout(g.db, 2000);
    // FULL makes each commit fsync the WAL: a set that returned survives a
    // crash of the process and of the machine.
    int rc = CheckIntegrity(g.db);
    if (rc == SQLITE_OK) rc = Exec(g.db, "PRAGMA journal_mode=WAL");
    if (rc == SQLITE_OK) rc = Exec(g.db, "PRAGMA synchronous=FULL");
    if (rc == SQLITE_OK)
        rc = Exec(g.db, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)");
    if (rc != SQLITE_OK) {
        Finalize();
        return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Unavailable;
    }
    if (!Prepare("SELECT kind, value FROM prefs WHERE key = ?1", &g.get) ||
        !Prepare("INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
                 "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                 &g.set) ||
        !Prepare("SELECT 1 FROM prefs WHERE key = ?1", &g.has) || !Prepare("DELETE FROM prefs WHERE key = ?1", &g.del) ||
        !Prepare("DELETE FROM prefs", &g.delAll)) {
        // A "prefs" object of another shape: not our store.
        Finalize();
        return OpenResult::Damaged;
    }
    g.path = path;
    return OpenResult::Ok;
}

bool Ready() {
    if (g.db) return true;
    if (!g.warnedClosed) {
        Log::Warning("Prefs: store is not open; value not kept");
        g.warnedClosed = true;
    }
    return false;
}

// A null pointer would bind SQL NULL; an empty view must stay an empty text.
void BindText(sqlite3_stmt* st, int index, std::string_view text) {
    sqlite3_bind_text(st, index, text.data() ? text.data() : "", static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void BindKey(sqlite3_stmt* st, std::string_view key) { BindText(st, 1, key); }

// Runs a write statement; a database that went bad under us is replaced once
// so the game keeps a working store.
bool RunWrite(sqlite3_stmt* st) {
    if (g.batchDepth > 0 && g.batchFailed) {
        // The batch is lost as a whole; a later write must not land on its own.
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        return false;
    }
    int rc = sqlite3_step(st);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (rc == SQLITE_DONE) return true;
    Log::Error(std::string("Prefs: write failed: ") + sqlite3_errstr(rc));
    if (g.batchDepth > 0) g.batchFailed = true;
    else if (g.onWriteFailure) g.onWriteFailure();
    if (IsDamage(rc)) {
        std::string path = g.path;
        Finalize();
        MoveAside(path);
        TryOpen(path);
        g.batchDepth = 0;
    }
    return false;
}

// Steps the get statement for a key of the wanted kind; false when the key is
// missing or holds another kind. The caller must reset g.get.
bool Lookup(std::string_view key, Kind kind) {
    BindKey(g.get, key);
    return sqlite3_step(g.get) == SQLITE_ROW && sqlite3_column_int(g.get, 0) == kind;
}

void EndLookup() {
    sqlite3_reset(g.get);
    sqlite3_clear_bindings(g.get);
}

} // namespace

bool Prefs::Open(const std::string& dataDir) {
    Close();
    SetProblem(Problem::None, "");
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    std::string path = (fs::path(dataDir) / "prefs.db").string();
    g.warnedClosed = false;
    if (!TakeLock(dataDir)) return false; // the caller reports OpenProblemText()
    OpenResult r = TryOpen(path);
    if (r == OpenResult::Damaged) {
        MoveAside(path);
        r = TryOpen(path);
    }
    if (r == OpenResult::Ok) return true;
    ReleaseLock();
    // A busy or unwritable store is left as it is: it may be perfectly good.
    if (r == OpenResult::ReadOnly) SetProblem(Problem::ReadOnly, "the profile store '" + path + "' is read-only");
    else SetProblem(Problem::Unavailable, "the profile store '" + path + "' could not be opened (busy or unreadable)");
    Log::Error("Prefs: could not open " + path);
    return false;
}

void Prefs::Close() {
    if (g.db && g.batchDepth > 0) Exec(g.db, "COMMIT");
    g.batchDepth = 0;
    g.batchFailed = false;
    Finalize();
    ReleaseLock();
    g.path.clear();
}

bool Prefs::IsOpen() { return g.db != nullptr; }

Prefs::Problem Prefs::OpenProblem() { return g.problem; }
std::string Prefs::OpenProblemText() { return g.problemText; }

void Prefs::BeginBatch() {
    if (!g.db) return;
    if (g.batchDepth++ > 0) return;
    g.batchFailed = false;
    // IMMEDIATE takes the write lock now, so the commit cannot find it busy.
    if (Exec(g.db, "BEGIN IMMEDIATE") != SQLITE_OK) g.batchFailed = true;
}

bool Prefs::EndBatch() {
    if (!g.db || g.batchDepth == 0) return false;
    if (--g.batchDepth > 0) return !g.batchFailed;
    bool ok = !g.batchFailed;
    if (sqlite3_get_autocommit(g.db) == 0) {
        // A failed write may have ended the transaction already (SQLite rolls
        // back on a full disk); otherwise commit what there is.
        if (Exec(g.db, ok ? "COMMIT" : "ROLLBACK") != SQLITE_OK) {
            ok = false;
            if (sqlite3_get_autocommit(g.db) == 0) Exec(g.db, "ROLLBACK");
        }
    } else if (ok) {
        ok = false; // the transaction vanished under us
    }
    g.batchFailed = false;
    if (!ok && g.onWriteFailure) g.onWriteFailure();
    return ok;
}

void Prefs::SetWriteFailureHandler(std::function<void()> handler) { g.onWriteFailure = std::move(handler); }

void Prefs::LimitPagesForTests(int pages) {
    if (!g.db) return;
    Exec(g.db, ("PRAGMA max_page_count = " + std::to_string(pages)).c_str());
}

int Prefs::GetInt(std::string_view key, int defaultValue) {
    if (!g.db) return defaultValue;
    int v = Lookup(key, KindInt) ? sqlite3_column_int(g.get, 1) : defaultValue;
    EndLookup();
    return v;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
    if (!g.db) return defaultValue;
    float v = Lookup(key, KindFloat) ? static_cast<float>(sqlite3_column_double(g.get, 1)) : defaultValue;
    EndLookup();
    return v;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    if (!g.db) return std::string(defaultValue);
    std::string v(defaultValue);
    if (Lookup(key, KindString)) {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(g.get, 1));
        v.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(g.get, 1)));
    }
    EndLookup();
    return v;
}

bool Prefs::SetInt(std::string_view key, int value) {
    if (!Ready()) return false;
    BindKey(g.set, key);
    sqlite3_bind_int(g.set, 2, KindInt);
    sqlite3_bind_int(g.set, 3, value);
    return RunWrite(g.set);
}

bool Prefs::SetFloat(std::string_view key, float value) {
    if (!Ready()) return false;
    BindKey(g.set, key);
    sqlite3_bind_int(g.set, 2, KindFloat);
    sqlite3_bind_double(g.set, 3, static_cast<double>(value));
    return RunWrite(g.set);
}

bool Prefs::SetString(std::string_view key, std::string_view value) {
    if (!Ready()) return false;
    BindKey(g.set, key);
    sqlite3_bind_int(g.set, 2, KindString);
    BindText(g.set, 3, value);
    return RunWrite(g.set);
}

bool Prefs::HasKey(std::string_view key) {
    if (!g.db) return false;
    BindKey(g.has, key);
    bool found = sqlite3_step(g.has) == SQLITE_ROW;
    sqlite3_reset(g.has);
    sqlite3_clear_bindings(g.has);
    return found;
}

bool Prefs::DeleteKey(std::string_view key) {
    if (!Ready()) return false;
    BindKey(g.del, key);
    return RunWrite(g.del);
}

bool Prefs::DeleteAll() {
    if (!Ready()) return false;
    return RunWrite(g.delAll);
}

} // namespace eng
