// Start-ups the game must refuse at once, with a message and an exit code,
// run as child processes of the real binary.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/prefs/prefs.h"

namespace fs = std::filesystem;

namespace {

struct GameRun {
    int rc = -1;
    std::string output;
};

// The binary with `args`, output and error together. As root, `asNobody`
// drops the child to uid 65534 first so that file modes apply to it.
GameRun RunGame(const std::vector<std::string>& args, bool asNobody = false, const std::string& cwd = "") {
    int out[2];
    if (pipe(out) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], 1);
        dup2(out[1], 2);
        close(out[0]);
        if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(91);
        if (asNobody && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(90);
        std::vector<char*> argv;
        std::string bin = PARKHAVEN_BINARY;
        argv.push_back(bin.data());
        std::vector<std::string> copy = args;
        for (auto& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(bin.c_str(), argv.data());
        _exit(92);
    }
    close(out[1]);
    GameRun r;
    char buf[4096];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) r.output.append(buf, size_t(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    r.rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct StartupRefusal : testing::Test {
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() / ("parkhaven-refusal-" + std::to_string(getpid()) + "-" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        eng::Prefs::Close();
        std::error_code ec;
        fs::permissions(dir, fs::perms::all, ec);
        fs::remove_all(dir, ec);
    }
};

// A data folder or script the game cannot use stops the start with exit 2
// (nothing waits for content that never comes: without the refusal these
// runs would go on to their frame limit and exit 0).
TEST_F(StartupRefusal, UnusableAssetsAndScriptsExitTwoNamingTheCulprit) {
    fs::create_directories(dir / "scripts");
    std::ofstream(dir / "scripts/empty.phs");
    std::ofstream(dir / "scripts/comments.phs") << "# only a comment\n\n";
    fs::create_directories(dir / "broken_assets");
    for (const auto& e : fs::directory_iterator(PARKHAVEN_SOURCE_ASSETS))
        if (e.path().filename() != "appconfig.txt") fs::create_symlink(e.path(), dir / "broken_assets" / e.path().filename());
    std::ofstream(dir / "broken_assets/appconfig.txt") << "{ not a configuration";
    fs::create_directories(dir / "half_assets");
    fs::copy_file(fs::path(PARKHAVEN_SOURCE_ASSETS) / "appconfig.txt", dir / "half_assets/appconfig.txt");
    const std::string data = (dir / "data").string();
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> mentions;
    } cases[] = {
        {{"--assets", "/nonexistent"}, {"/nonexistent", "appconfig.txt"}},
        {{"--assets", (dir / "scripts/empty.phs").string()}, {"not a folder"}},
        {{"--assets", (dir / "half_assets").string()}, {"half_assets", "missionconfig.csv"}},
        {{"--validate-content", "--assets", "/nonexistent"}, {"/nonexistent"}},
        {{"--assets", (dir / "broken_assets").string()}, {"broken_assets", "could not be loaded"}},
        {{"--script", (dir / "scripts").string()}, {"scripts", "folder"}},
        {{"--script", (dir / "scripts/none.phs").string()}, {"cannot read", "none.phs"}},
        {{"--script", (dir / "scripts/empty.phs").string()}, {"empty.phs", "no commands"}},
        {{"--script", (dir / "scripts/comments.phs").string()}, {"comments.phs", "no commands"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--headless", "--frames", "10", "--data-dir", data};
        args.insert(args.end(), c.args.begin(), c.args.end());
        GameRun r = RunGame(args);
        SCOPED_TRACE(c.args.back());
        EXPECT_EQ(r.rc, 2) << r.output;
        for (const std::string& m : c.mentions) EXPECT_NE(r.output.find(m), std::string::npos) << r.output;
    }
    EXPECT_FALSE(fs::exists(dir / "scripts/none.phs"));
}

// A second game on a folder in use says so, exits 1 and leaves the profile
// as it was (the lock is held here, by this process, as a running game would).
TEST_F(StartupRefusal, AProfileInUseIsRefusedAndLeftUnchanged) {
    ASSERT_EQ(RunGame({"--headless", "--frames", "10", "--data-dir", dir.string()}).rc, 0);
    const std::string before = Bytes(dir / "prefs.db");
    ASSERT_FALSE(before.empty());
    ASSERT_TRUE(eng::Prefs::Open(dir.string()));
    GameRun r = RunGame({"--headless", "--frames", "10", "--data-dir", dir.string()});
    EXPECT_EQ(r.rc, 1) << r.output;
    EXPECT_NE(r.output.find("in use"), std::string::npos) << r.output;
    eng::Prefs::Close();
    EXPECT_EQ(Bytes(dir / "prefs.db"), before) << "the refused game wrote to the profile";
    EXPECT_EQ(RunGame({"--headless", "--frames", "10", "--data-dir", dir.string()}).rc, 0) << "free again";
}

// A store that cannot be written would show progress that a restart takes
// back: refuse it naming the file, as a read-only folder is refused.
TEST_F(StartupRefusal, AnUnwritableStoreIsRefusedNamingTheFile) {
    const fs::path data = dir / "data";
    fs::create_directories(data);
    if (geteuid() == 0) chown(data.c_str(), 65534, 65534);
    ASSERT_EQ(RunGame({"--headless", "--frames", "10", "--data-dir", data.string()}, true).rc, 0);
    fs::permissions(data / "prefs.db", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    GameRun r = RunGame({"--headless", "--frames", "10", "--data-dir", data.string()}, true);
    EXPECT_EQ(r.rc, 1) << r.output;
    EXPECT_NE(r.output.find((data / "prefs.db").string()), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("read-only"), std::string::npos) << r.output;

    fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    fs::remove(data / "profile.lock");
    r = RunGame({"--headless", "--frames", "10", "--data-dir", data.string()}, true);
    EXPECT_EQ(r.rc, 1) << r.output;
    EXPECT_NE(r.output.find(data.string()), std::string::npos) << r.output;
}

} // namespace

namespace {
// --validate-content checks the templates the game opens by name, not only
// the content tables.
TEST_F(StartupRefusal, ValidateContentNamesAMissingWindowTemplate) {
    const fs::path copy = dir / "assets";
    fs::create_directories(copy / "UI");
    for (const auto& e : fs::directory_iterator(PARKHAVEN_SOURCE_ASSETS))
        if (e.path().filename() != "UI") fs::create_symlink(e.path(), copy / e.path().filename());
    for (const auto& e : fs::directory_iterator(fs::path(PARKHAVEN_SOURCE_ASSETS) / "UI"))
        if (e.path().filename() != "ResultWindow.json") fs::create_symlink(e.path(), copy / "UI" / e.path().filename());
    GameRun ok = RunGame({"--validate-content"});
    EXPECT_EQ(ok.rc, 0) << ok.output;
    GameRun r = RunGame({"--validate-content", "--assets", copy.string()});
    EXPECT_NE(r.rc, 0);
    EXPECT_NE(r.output.find("UI/ResultWindow"), std::string::npos) << r.output;
}
} // namespace
