/*
 * Exercises the Prefs store against real SQLite files in a temporary folder: values across a
 * reopen, damaged and locked databases, killed processes, batches and a full store. Prefs is
 * process-wide state behind static calls, so the fixture closes it after a test and deletes the
 * folder, while a test reopens the same folder to see what truly reached the file. Where another
 * owner or a sudden death is needed, the test forks; the child reports through a pipe or its exit
 * code and ends by _exit or a signal, so it skips the fixture's teardown.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

struct PrefsTest : testing::Test {
    fs::path dir;
    std::vector<std::string> logged;
    int sink = 0;
    void SetUp() override {
        // The process id and test name keep test processes that run at the same time out of each
        // other's folder.
        dir = fs::temp_directory_path() /
              ("parkhaven-prefs-" + std::to_string(getpid()) + "-" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a killed run with the same process id may have left. The folder is not
        // created here: most tests leave that to Prefs::Open.
        fs::remove_all(dir);
        // The callback writes into this fixture, so TearDown must remove it before the object goes
        // away.
        sink = Log::AddSink([this](LogLevel, std::string_view line) { logged.emplace_back(line); });
    }
    void TearDown() override {
        // Closed first so the database files are released before their folder is deleted. This
        // also runs when a test never opened the store, so Close has to accept that.
        Prefs::Close();
        Log::RemoveSink(sink);
        fs::remove_all(dir);
    }
    // Lists the main files that Open moved aside. Their -wal and -shm companions share the prefix,
    // and counting them would turn one damaged store into up to three. The folder must exist, or
    // the iterator throws.
    std::vector<fs::path> CorruptCopies() const {
        std::vector<fs::path> out;
        for (auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().rfind("prefs.db.corrupt-", 0) == 0 &&
                e.path().extension() != ".db-wal" && e.path().string().find("-wal") == std::string::npos &&
                e.path().string().find("-shm") == std::string::npos)
                out.push_back(e.path());
        return out;
    }
};

TEST_F(PrefsTest, ValuesPersistAcrossReopenAndKindsStaySeparate) {
    ASSERT_TRUE(Prefs::Open(dir.string()));
    EXPECT_TRUE(fs::exists(dir / "prefs.db"));
    Prefs::SetInt("coins", 1250);
    Prefs::SetInt("min", INT_MIN);
    // 0.1 has no exact binary form, so the exact comparison after the reopen would catch a store
    // that rounds through short text.
    Prefs::SetFloat("volume", 0.1f);
    Prefs::SetString("ParkingStoreKey", R"({"level":3})");
    Prefs::SetString("empty", "");
    // The explicit lengths carry the zero byte: 3 + 1 + 3 = 7 for the key. Built without them, the
    // strings would end at the zero and become "nul" and "a".
    Prefs::SetString(std::string("nul\0key", 7), std::string("a\0b", 3));
    Prefs::SetInt("replaced", 1);
    // One key holds one kind at a time, so the text replaces the integer 1 rather than standing
    // beside it.
    Prefs::SetString("replaced", "now text");
    Prefs::Close();

    ASSERT_TRUE(Prefs::Open(dir.string()));
    EXPECT_EQ(Prefs::GetInt("coins"), 1250);
    EXPECT_EQ(Prefs::GetInt("min"), INT_MIN);
    EXPECT_EQ(Prefs::GetFloat("volume"), 0.1f) << "floats read back bit for bit";
    EXPECT_EQ(Prefs::GetString("ParkingStoreKey"), R"({"level":3})");
    EXPECT_TRUE(Prefs::HasKey("empty"));
    // A stored empty string differs from a missing key: were it treated as absent, this would
    // return "default".
    EXPECT_EQ(Prefs::GetString("empty", "default"), "");
    EXPECT_EQ(Prefs::GetString(std::string("nul\0key", 7)), std::string("a\0b", 3));
    EXPECT_EQ(Prefs::GetString("replaced"), "now text");

    // A value of another kind reads as the caller's default.
    EXPECT_EQ(Prefs::GetInt("replaced", -7), -7);
    // No conversion between kinds: the stored 1250 does not come back as 1250.0.
    EXPECT_EQ(Prefs::GetFloat("coins", 2.5f), 2.5f);
    EXPECT_EQ(Prefs::GetString("volume", "dflt"), "dflt");
    EXPECT_EQ(Prefs::GetInt("absent", 99), 99);
    EXPECT_FALSE(Prefs::HasKey("absent"));
}

TEST_F(PrefsTest, DeleteKeyAndDeleteAll) {
    ASSERT_TRUE(Prefs::Open(dir.string()));
    Prefs::SetInt("a", 1);
    Prefs::SetInt("b", 2);
    Prefs::DeleteKey("a");
    Prefs::DeleteKey("never-there");
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_TRUE(Prefs::HasKey("b"));
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("b"));
    // The reopen shows that the deletion reached the file and not just the open store.
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(dir.string()));
    EXPECT_FALSE(Prefs::HasKey("b"));
}

TEST_F(PrefsTest, ClosedStoreGivesDefaultsAndKeepsNothing) {
    EXPECT_FALSE(Prefs::IsOpen());
    Prefs::SetInt("x", 5);
    EXPECT_EQ(Prefs::GetInt("x", 3), 3);
    EXPECT_FALSE(Prefs::HasKey("x"));
}

TEST_F(PrefsTest, UnreadableDatabaseIsMovedAsideAndAFreshOneStarted) {
    struct Case {
        const char* name;
        // Damages the database at the given path; called while the store is closed.
        std::function<void(const fs::path&)> spoil;
    };
    const Case cases[] = {
        {"garbage", [](const fs::path& db) { std::ofstream(db, std::ios::binary) << std::string(8192, 'x'); }},
        {"truncated header",
         [](const fs::path& db) {
             std::string data;
             {
                 // The inner scope closes the reader, with all bytes already in data, before the
                 // file is truncated and rewritten. SQLite's header takes 100 bytes, so the 50
                 // written back cut it in half.
                 std::ifstream in(db, std::ios::binary);
                 data.assign(std::istreambuf_iterator<char>(in), {});
             }
             std::ofstream(db, std::ios::binary | std::ios::trunc) << data.substr(0, 50);
         }},
        {"scrambled pages",
         [](const fs::path& db) {
             // Opening for both input and output keeps the existing bytes; output alone would
             // empty the file. The junk covers offsets 4112 to 8111, so the header stays valid and
             // the damage lies deeper in.
             std::fstream f(db, std::ios::binary | std::ios::in | std::ios::out);
             f.seekp(4096 + 16);
             std::string junk(4000, '\xA5');
             f.write(junk.data(), std::streamsize(junk.size()));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty folder and log; otherwise the copy and the message of the
        // case before would satisfy the checks below.
        fs::remove_all(dir);
        logged.clear();
        ASSERT_TRUE(Prefs::Open(dir.string()));
        // 200 values of 100 characters are about 20 KB, enough for the file to reach past the
        // offsets that the last case overwrites.
        for (int i = 0; i < 200; ++i) Prefs::SetString("key" + std::to_string(i), std::string(100, char('a' + i % 26)));
        Prefs::Close();
        // Fold the WAL into the main file so the damage hits real content.
        for (auto side : {"prefs.db-wal", "prefs.db-shm"}) ASSERT_FALSE(fs::exists(dir / side)) << side;
        c.spoil(dir / "prefs.db");
        auto spoiled = fs::file_size(dir / "prefs.db");

        ASSERT_TRUE(Prefs::Open(dir.string()));
        auto copies = CorruptCopies();
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(fs::file_size(copies[0]), spoiled) << "the bad file is kept as it was";
        bool saidSo = false;
        for (auto& l : logged) saidSo = saidSo || l.find("moved aside") != std::string::npos;
        EXPECT_TRUE(saidSo);
        EXPECT_FALSE(Prefs::HasKey("key1"));
        Prefs::SetInt("fresh", 1);
        EXPECT_EQ(Prefs::GetInt("fresh"), 1);
        Prefs::Close();
    }
}

// A store another process holds locked is busy, not damaged: it must be left
// alone (moving it aside would lose the player's data).
TEST_F(PrefsTest, LockedDatabaseIsNotMovedAside) {
    ASSERT_TRUE(Prefs::Open(dir.string()));
    Prefs::SetInt("coins", 77);
    Prefs::Close();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "prefs.db").string().c_str(), &other), SQLITE_OK);
    // In WAL mode an exclusive transaction still lets readers in; the exclusive locking mode shuts
    // them out too. The update changes no value but makes this connection a writer.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE prefs SET kind = kind;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    EXPECT_FALSE(Prefs::Open(dir.string()));
    EXPECT_TRUE(CorruptCopies().empty());
    // In exclusive locking mode the commit alone does not give up the file locks; closing the
    // connection does.
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_TRUE(Prefs::Open(dir.string()));
    EXPECT_EQ(Prefs::GetInt("coins"), 77);
}

// A child process writes a stream of values and reports each set that
// returned; it is killed at a random moment. Every reported set must be
// there afterwards, no value may be torn and the database must open clean.
TEST_F(PrefsTest, SurvivesSigkillDuringAStreamOfWrites) {
    fs::create_directories(dir);
    std::mt19937 rng(1234);
    const int runs = 25;
    for (int run = 0; run < runs; ++run) {
        int pipefd[2];
        ASSERT_EQ(pipe(pipefd), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(pipefd[0]);
            Log::SetQuiet(true);
            if (!Prefs::Open(dir.string())) _exit(2);
            // Continues from the value the previous child left, so the counter grows across runs:
            // after 40, this child starts at 41.
            int start = Prefs::GetInt("counter", 0);
            for (int i = start + 1;; ++i) {
                // A long text spans several pages, so a torn write would show.
                std::string text;
                for (int k = 0; k < 600; ++k) text += std::to_string(i) + ";";
                Prefs::SetString("text" + std::to_string(i % 7), text);
                // The counter follows the text and the report follows both, so a reported number
                // vouches for both sets.
                Prefs::SetInt("counter", i);
                // A write this small goes into a pipe in one piece, so the parent does not see
                // half a number.
                if (write(pipefd[1], &i, sizeof i) != sizeof i) _exit(3);
            }
        }
        // The parent must drop its own write end, or the draining loop below would wait forever
        // instead of seeing the end of the pipe.
        close(pipefd[1]);
        int acked = -1;
        // Gives the child 20 to 79 ms. The seed fixes the sequence of delays, but where in a write
        // the kill lands still varies.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(20 + rng() % 60);
        while (std::chrono::steady_clock::now() < deadline) {
            int v;
            ssize_t n = read(pipefd[0], &v, sizeof v);
            if (n != sizeof v) break;
            acked = v;
        }
        kill(pid, SIGKILL);
        // Drain what was acknowledged before the kill landed.
        int v;
        while (read(pipefd[0], &v, sizeof v) == sizeof v) acked = v;
        close(pipefd[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        // The child has to die by the signal. An exit of its own means 2, the store did not open,
        // or 3, the pipe write failed.
        ASSERT_TRUE(WIFSIGNALED(status)) << "run " << run << ": child exited early with " << WEXITSTATUS(status);

        ASSERT_TRUE(Prefs::Open(dir.string()));
        ASSERT_TRUE(CorruptCopies().empty()) << "run " << run << ": database was damaged";
        int counter = Prefs::GetInt("counter", 0);
        EXPECT_GE(counter, acked) << "run " << run << ": an acknowledged set was lost";
        // The kill can land after SetInt returned but before the report was written: with 41
        // acknowledged, the store may hold 42, but no more.
        EXPECT_LE(counter, acked + 1);
        for (int k = 0; k < 7; ++k) {
            std::string text = Prefs::GetString("text" + std::to_string(k), "");
            // A slot that has not been written yet has nothing to compare.
            if (text.empty()) continue;
            // Takes the first number with its separator, such as "41;", and rebuilds the whole
            // text from it; a mix of two writes would differ somewhere.
            std::string first = text.substr(0, text.find(';') + 1);
            std::string expect;
            for (int r = 0; r < 600; ++r) expect += first;
            EXPECT_EQ(text, expect) << "run " << run << ": torn value under text" << k;
        }
        Prefs::Close();
    }
    ASSERT_TRUE(Prefs::Open(dir.string()));
    EXPECT_GT(Prefs::GetInt("counter", 0), runs) << "the children must have got writes through";
}

} // namespace

namespace {

// Runs `body` in a child process and returns its exit code (-1: killed).
// As root the child first drops to "nobody", so file modes apply to it.
template <class F>
int InChild(F body, bool unprivileged = false) {
    pid_t pid = fork();
    if (pid == 0) {
        Log::SetQuiet(true);
        // The group goes first, because after giving up root the process may no longer change it.
        // Code 90 stays apart from the 0 to 3 that the bodies return.
        if (unprivileged && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(90);
        // _exit skips static destructors and the flushing of buffers copied from the parent, which
        // would otherwise run or print twice.
        _exit(body());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Two games on one folder: the second must refuse before touching the
// database, and the folder is free again once the first one is gone.
TEST_F(PrefsTest, ASecondProcessOnTheSameFolderIsRefused) {
    ASSERT_TRUE(Prefs::Open(dir.string()));
    Prefs::SetInt("coins", 5);
    // The fork happens while the parent holds the store, so the child starts with a copy of that
    // state and must still be refused.
    int rc = InChild([&] {
        if (Prefs::Open(dir.string())) return 1;
        if (Prefs::OpenProblem() != Prefs::Problem::InUse) return 2;
        return Prefs::OpenProblemText().find(dir.string()) != std::string::npos ? 0 : 3;
    });
    EXPECT_EQ(rc, 0) << "1: opened while held, 2: wrong problem, 3: message does not name the folder";
    Prefs::Close();

    // A holder killed outright releases the folder too.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t holder = fork();
    if (holder == 0) {
        Log::SetQuiet(true);
        char ok = Prefs::Open(dir.string()) ? 1 : 0;
        if (write(ready[1], &ok, 1) != 1) _exit(3);
        // pause returns after a handled signal, so the loop keeps the holder alive until it is
        // killed.
        for (;;) pause();
    }
    char ok = 0;
    // Blocks until the holder has reported its result, so the refused Open below cannot run before
    // the folder is taken.
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, 1);
    EXPECT_FALSE(Prefs::Open(dir.string()));
    EXPECT_EQ(Prefs::OpenProblem(), Prefs::Problem::InUse);
    kill(holder, SIGKILL);
    // Waiting for the child makes sure it is gone, and its locks with it, before the folder is
    // opened again.
    waitpid(holder, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    ASSERT_TRUE(Prefs::Open(dir.string()));
    EXPECT_EQ(Prefs::GetInt("coins"), 5);
}

TEST_F(PrefsTest, AReadOnlyStoreInAWritableFolderIsRefusedNamingTheFile) {
    ASSERT_TRUE(Prefs::Open(dir.string()));
    Prefs::SetInt("coins", 5);
    Prefs::Close();
    // The child may run as another user and must be able to create files here, so that the
    // database's mode is the only obstacle.
    fs::permissions(dir, fs::perms::all);
    fs::remove(dir / "profile.lock"); // the child's own, as in a folder it owns
    fs::permissions(dir / "prefs.db", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    int rc = InChild(
        [&] {
            if (Prefs::Open(dir.string())) return 1;
            if (Prefs::OpenProblem() != Prefs::Problem::ReadOnly) return 2;
            return Prefs::OpenProblemText().find((dir / "prefs.db").string()) != std::string::npos ? 0 : 3;
        },
        true);
    EXPECT_EQ(rc, 0) << "1: opened a store it cannot write, 2: wrong problem, 3: message does not name the file";
    fs::permissions(dir / "prefs.db", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(CorruptCopies().empty()) << "a read-only store is not damaged";
}

// A batch lands whole or not at all, also when the process dies inside it.
TEST_F(PrefsTest, ABatchLandsWholeOrNotAtAll) {
    ASSERT_TRUE(Prefs::Open(dir.string()));
    {
        Prefs::Batch batch;
        Prefs::SetInt("wins", 1);
        {
            Prefs::Batch inner; // nested: the outer one commits
            Prefs::SetString("pending", "150");
        }
        EXPECT_TRUE(Prefs::GetString("pending") == "150") << "reads inside a batch see its writes";
    }
    Prefs::Close();
    int rc = InChild([&] {
        if (!Prefs::Open(dir.string())) return 1;
        Prefs::BeginBatch();
        Prefs::SetInt("wins", 2);
        Prefs::SetString("pending", "300");
        // SIGKILL runs no cleanup, so the open batch is never ended and its two writes must
        // vanish. A result of 0 or 1 would mean that the child got past this or failed to open.
        raise(SIGKILL);
        return 0;
    });
    EXPECT_EQ(rc, -1);
    ASSERT_TRUE(Prefs::Open(dir.string()));
    EXPECT_EQ(Prefs::GetInt("wins"), 1);
    EXPECT_EQ(Prefs::GetString("pending"), "150");
}

// A full disk: the write reports failure, a batch with a failed write keeps
// nothing of itself, and writes succeed again once there is room.
TEST_F(PrefsTest, AFullStoreReportsItsFailedWrites) {
    ASSERT_TRUE(Prefs::Open(dir.string()));
    ASSERT_TRUE(Prefs::SetInt("coins", 1));
    // With the limit at one page the store cannot grow by the 64 KiB value, while what it already
    // holds stays readable.
    Prefs::LimitPagesForTests(1);
    const std::string big(64 * 1024, 'x');
    EXPECT_FALSE(Prefs::SetString("big", big));
    Prefs::BeginBatch();
    // This set needs hardly any room and may well succeed by itself; it must still be undone
    // because "big" fails in the same batch.
    Prefs::SetInt("coins", 2);
    Prefs::SetString("big", big);
    Prefs::SetInt("after", 3);
    EXPECT_FALSE(Prefs::EndBatch());
    EXPECT_EQ(Prefs::GetInt("coins"), 1);
    EXPECT_FALSE(Prefs::HasKey("after")) << "no write of a failed batch lands on its own";
    Prefs::LimitPagesForTests(1 << 30);
    EXPECT_TRUE(Prefs::SetString("big", big));
    EXPECT_EQ(Prefs::GetString("big").size(), big.size());
}

} // namespace
