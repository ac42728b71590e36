#pragma once
// The key-value preference store (integers, floats, strings), backed by SQLite
// in the data folder. A set that returned true is durable (inside a batch: once
// the batch ends). Reading a key stored as another kind gives the caller's
// default. One process per data folder: the store holds "profile.lock" there
// for as long as it is open. Main thread only.
#include <functional>
#include <string>
#include <string_view>

namespace eng {

class Prefs {
public:
    // Opens (creating) "<dataDir>/prefs.db". A database that cannot be read is
    // moved aside as "prefs.db.corrupt-<timestamp>" and a fresh one started.
    // Returns false when no writable store could be opened: another process
    // holds the folder, the file or the folder is read-only, or SQLite fails;
    // OpenProblem() then says which, naming the file.
    static bool Open(const std::string& dataDir);
    static void Close();
    static bool IsOpen();
    enum class Problem { None, InUse, ReadOnly, Unavailable };
    static Problem OpenProblem();
    static std::string OpenProblemText();

    // Writes between BeginBatch and EndBatch land together or not at all
    // (one transaction); batches nest, the outermost one commits. EndBatch
    // returns false when the commit (or any write inside) failed.
    static void BeginBatch();
    static bool EndBatch();
    struct Batch {
        Batch() { BeginBatch(); }
        ~Batch() { EndBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };

    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    // False when the value could not be kept (store closed, disk full, ...).
    static bool SetInt(std::string_view key, int value);
    static bool SetFloat(std::string_view key, float value);
    static bool SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static bool DeleteKey(std::string_view key);
    static bool DeleteAll();

    // Called once for each write (or batch commit) that failed; empty: none.
    static void SetWriteFailureHandler(std::function<void()> handler);

    // Tests: caps the database at `pages` pages (never below its size now),
    // so the next write that needs room fails as on a full disk.
    static void LimitPagesForTests(int pages);
};

} // namespace eng
