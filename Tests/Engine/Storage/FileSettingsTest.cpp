/*
 * Checks that settings kept in one JSON file survive restarts, crashes and damaged files. Values
 * change in memory and reach the disk at a flush; opening the folder again shows what was really
 * saved. A file that cannot be used is moved aside under a dated name, one that may not be read is
 * left alone, and one size limit binds both writer and reader. Further tests cover the in-memory
 * store and the choice of the data folder.
 */
#include "Engine/Storage/FileSettings.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string_view>

#include "Engine/Core/Log.h"
#include "Engine/Storage/DataFolder.h"
#include "Engine/Storage/MemorySettings.h"
#include "Tests/Engine/Storage/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadFileText;
using testing_support::TempFolder;
using testing_support::WriteFileText;

// 2001-09-09 01:46:40 UTC.
constexpr std::time_t kFixedNow = 1000000000;
// Stands in for the real clock, so the names of files moved aside can be predicted: this instant
// always gives `20010909-014640`.
engine::FileSettings::Clock FixedClock() {
    return [] { return kFixedNow; };
}

// Reports a failed open and returns null. It uses EXPECT because the ASSERT macros return without
// a value and so cannot be used in a function that returns one.
std::unique_ptr<engine::FileSettings> OpenOrFail(const fs::path& folder) {
    auto r = engine::FileSettings::Open(folder, FixedClock());
    EXPECT_TRUE(r) << (r ? "" : r.error().message);
    return r ? std::move(*r) : nullptr;
}

// The mask drops the file type and keeps the permission bits. If stat fails the zeroed struct
// gives 0, which matches none of the modes expected here.
mode_t ModeOf(const fs::path& p) {
    struct stat st {};
    stat(p.c_str(), &st);
    return st.st_mode & 07777;
}

// The store closes with one value set after the flush. That value has to be gone on reopening, so
// closing must not save by itself.
TEST(FileSettings, ValuesSurviveAReopenOnlyOnceFlushed) {
    TempFolder tmp;
    {
        auto s = OpenOrFail(tmp.Path());
        s->Set("Progress", R"({"Session":{"Gold":10}})");
        // A key outside ASCII and a line break in the value have to come through the JSON
        // unchanged.
        s->Set("Имя", "Ёлка\nв две строки");
        s->Set("gone", "x");
        s->Delete("gone");
        ASSERT_TRUE(s->Flush());
        s->Set("unflushed", "lost");
    }
    auto s = OpenOrFail(tmp.Path());
    EXPECT_EQ(s->Get("Progress"), R"({"Session":{"Gold":10}})");
    EXPECT_EQ(s->GetOr("Имя"), "Ёлка\nв две строки");
    EXPECT_FALSE(s->Has("gone"));
    EXPECT_FALSE(s->Has("unflushed"));
    EXPECT_EQ(s->GetOr("unflushed", "fallback"), "fallback");

    s->DeleteAll();
    ASSERT_TRUE(s->Flush());
    EXPECT_TRUE(OpenOrFail(tmp.Path())->Values().empty());
}

TEST(FileSettings, PrivateFolderAndFileWhateverTheUmask) {
    TempFolder tmp;
    fs::path folder = tmp.Path() / "a" / "b" / "guestlist";
    // With no umask bits set, a new folder or file gets the full mode its creator asked for. The
    // modes checked below must then come from the store itself and not from the caller's umask.
    mode_t old = umask(0);
    auto s = OpenOrFail(folder);
    s->Set("k", "v");
    engine::Status flushed = s->Flush();
    // Put back before the first assertion, because the umask belongs to the whole process and a
    // failure would otherwise leave it changed for later tests.
    umask(old);
    ASSERT_TRUE(flushed);
    EXPECT_EQ(ModeOf(folder), 0700u);
    // The parent folders created on the way have to be private as well.
    EXPECT_EQ(ModeOf(tmp.Path() / "a"), 0700u);
    EXPECT_EQ(ModeOf(s->FilePath()), 0600u);
    // Only the one file is left behind.
    size_t files = 0;
    // A temporary left over from the flush would be counted here.
    for (const auto& e : fs::directory_iterator(folder))
        files += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1u);
}

TEST(FileSettings, UnreadableFileIsMovedAsideAndTheStoreStartsEmpty) {
    std::string good;
    {
        TempFolder tmp;
        auto s = OpenOrFail(tmp.Path());
        // Long enough that cutting the file in half, as the first row does, ends inside this text
        // and leaves the JSON open.
        s->Set("Progress", std::string(300, 'x'));
        ASSERT_TRUE(s->Flush());
        good = ReadFileText(s->FilePath());
    }
    struct Row {
        const char* what;
        std::string bytes;
    };
    // The PNG row gives its length, 10, because a plain literal would end at the first zero byte.
    // In the last row the outer object and 128 lists make 129 levels.
    const Row rows[] = {
        {"truncated", good.substr(0, good.size() / 2)},
        {"empty", ""},
        {"someone else's JSON", R"({"values":{"a":"b"}})"},
        {"a newer format", R"({"guestlist-settings":2,"values":{}})"},
        {"a value that is not a text", R"({"guestlist-settings":1,"values":{"a":5}})"},
        {"not JSON at all", std::string("\x89PNG\r\n\x1a\n\0\0", 10)},
        // Once a stack overflow at every start: a deep first value, then a second key.
        {"nested a million deep", "{\"guestlist-settings\":1,\"values\":{\"a\":" + std::string(1000000, '[') +
                                      std::string(1000000, ']') + ",\"b\":\"x\"}}"},
        {"nested 129 deep",
         R"({"guestlist-settings":1,"values":)" + std::string(128, '[') + std::string(128, ']') + "}"},
    };
    for (const Row& r : rows) {
        TempFolder tmp;
        WriteFileText(tmp.Path() / engine::FileSettings::kFileName, r.bytes);
        // Collects the log lines of this row alone, so that exactly one can be asked for: the
        // player is told once, with the new place of the file.
        engine::LogCapture log;
        auto s = OpenOrFail(tmp.Path());
        EXPECT_TRUE(s->Values().empty()) << r.what;
        fs::path aside = tmp.Path() / "settings.json.unreadable-20010909-014640";
        EXPECT_EQ(s->MovedAside(), aside) << r.what;
        EXPECT_EQ(ReadFileText(aside), r.bytes) << r.what << ": the evidence must be kept as it was";
        ASSERT_EQ(log.Lines().size(), 1u) << r.what;
        EXPECT_TRUE(log.Contains("moved to " + aside.string())) << log.Lines()[0];
        // The game goes on: the next flush makes a good file again.
        s->Set("k", "v");
        ASSERT_TRUE(s->Flush()) << r.what;
        EXPECT_EQ(OpenOrFail(tmp.Path())->GetOr("k"), "v") << r.what;
    }
}

// Things in place of the file that must neither block the start nor be read without end.
TEST(FileSettings, WhatIsNotABoundedRegularFileIsMovedAsideAtOnce) {
    struct Row {
        const char* what;
        std::function<void(const fs::path&)> make;
    };
    // Opening a FIFO for reading normally waits for a writer, and /dev/zero has no end, so the
    // kind of file has to be known before it is read. The last row is valid JSON whose text alone
    // has as many bytes as the limit; what surrounds it takes the file over.
    const Row rows[] = {
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
        {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }},
        {"a file over the limit",
         [](const fs::path& p) {
             WriteFileText(p, R"({"guestlist-settings":1,"values":{"a":")" +
                                  std::string(engine::FileSettings::kMaxFileBytes, 'x') + "\"}}");
         }},
    };
    for (const Row& r : rows) {
        TempFolder tmp;
        const fs::path file = tmp.Path() / engine::FileSettings::kFileName;
        r.make(file);
        engine::LogCapture log;
        auto s = OpenOrFail(tmp.Path());
        EXPECT_TRUE(s->Values().empty()) << r.what;
        fs::path aside = tmp.Path() / "settings.json.unreadable-20010909-014640";
        EXPECT_EQ(s->MovedAside(), aside) << r.what;
        // Looks at the moved entry itself, so for the link row it is the link that must exist
        // under the new name, not its target.
        EXPECT_TRUE(fs::exists(fs::symlink_status(aside))) << r.what;
        ASSERT_EQ(log.Lines().size(), 1u) << r.what;
        s->Set("k", "v");
        ASSERT_TRUE(s->Flush()) << r.what;
        EXPECT_EQ(OpenOrFail(tmp.Path())->GetOr("k"), "v") << r.what;
    }
}

// A file this run may not read is somebody's settings all the same: the game plays on defaults,
// says so once and never writes over it. Root reads everything, so then a child that has given
// up root does the reading.
TEST(FileSettings, FileThisRunMayNotReadIsLeftAloneAndNeverSavedOver) {
    TempFolder tmp;
    const fs::path file = tmp.Path() / engine::FileSettings::kFileName;
    const std::string text = R"({"guestlist-settings":1,"values":{"Progress":"mine"}})";
    WriteFileText(file, text);
    // Returns its verdict as text, with empty meaning good. It may run in a forked child, whose
    // GoogleTest failures the parent would not see.
    auto check = [&]() -> std::string {
        engine::LogCapture log;
        auto opened = engine::FileSettings::Open(tmp.Path(), FixedClock());
        if (!opened) return "open failed: " + opened.error().message;
        engine::FileSettings& s = **opened;
        if (!s.Values().empty()) return "read values it may not read";
        if (!s.MovedAside().empty()) return "moved the file aside";
        if (log.Lines().size() != 1 || !log.Contains("not saving over it"))
            return "log: " + (log.Lines().empty() ? std::string("nothing") : log.Lines()[0]);
        s.Set("Progress", "fresh");
        // A flush that reported success would mean the unreadable file had been replaced, so
        // failure is the good result here.
        if (s.Flush()) return "a flush wrote over the file";
        return "";
    };
    if (geteuid() != 0) {
        ASSERT_EQ(chmod(file.c_str(), 0), 0);
        EXPECT_EQ(check(), "");
        // Makes the file readable again for the comparison at the end of the test.
        ASSERT_EQ(chmod(file.c_str(), 0600), 0);
    } else {
        constexpr uid_t kNobody = 65534;
        // The child gets a folder it may write in, so it could rename or replace root's file. That
        // the file stays put is then the store's decision and not the system's.
        ASSERT_EQ(chown(tmp.Path().c_str(), kNobody, kNobody), 0);
        ASSERT_EQ(chmod(file.c_str(), 0600), 0);  // root's own file, in the player's folder
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            // The group goes first: once the user id has been dropped, the process no longer has
            // the right to change its group.
            std::string verdict =
                setgid(kNobody) == 0 && setuid(kNobody) == 0 ? check() : "could not drop root";
            if (write(pipeFds[1], verdict.data(), verdict.size()) < 0) _exit(2);
            // Leaves without running destructors or exit handlers, so the child neither removes
            // the temporary folder that the parent still needs nor carries on with the test run.
            _exit(0);
        }
        // The read loop ends when no write end is open any more. If the parent kept its own, it
        // would wait for ever.
        close(pipeFds[1]);
        std::string verdict;
        char buffer[512];
        for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
            verdict.append(buffer, static_cast<size_t>(n));
        close(pipeFds[0]);
        int status = 0;
        // Waits only after the pipe has been read to its end, so the child cannot be stuck writing
        // while the parent waits for it.
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_EQ(verdict, "");
    }
    EXPECT_EQ(ReadFileText(file), text) << "the file is untouched";
    EXPECT_FALSE(fs::exists(tmp.Path() / "settings.json.unreadable-20010909-014640"));
}

// The fixed clock puts both openings in the same second, so the dated names collide and the second
// gets `-2`. Otherwise the second file would replace the first.
TEST(FileSettings, SecondBrokenFileInTheSameSecondGetsItsOwnName) {
    TempFolder tmp;
    for (int i = 0; i < 2; ++i) {
        WriteFileText(tmp.Path() / engine::FileSettings::kFileName, "broken " + std::to_string(i));
        engine::LogCapture quiet;
        OpenOrFail(tmp.Path());
    }
    EXPECT_EQ(ReadFileText(tmp.Path() / "settings.json.unreadable-20010909-014640"), "broken 0");
    EXPECT_EQ(ReadFileText(tmp.Path() / "settings.json.unreadable-20010909-014640-2"), "broken 1");
}

// Keeps a text the game could not read in a file of its own, and returns the file's name relative
// to the folder. The number for a repeat goes before `.json`. The in-memory store follows the same
// contract and returns the key of its own map.
TEST(FileSettings, UnreadableGameTextIsKeptWholeAndPrivateBesideTheFile) {
    TempFolder tmp;
    auto store = OpenOrFail(tmp.Path());
    ASSERT_TRUE(store);
    auto first = store->KeepUnreadable("Progress", "{\"Session\":");
    auto second = store->KeepUnreadable("Progress", "again");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(*first, "Progress.unreadable-20010909-014640.json");
    EXPECT_EQ(*second, "Progress.unreadable-20010909-014640-2.json")
        << "a second copy never replaces the first";
    EXPECT_EQ(ReadFileText(tmp.Path() / *first), "{\"Session\":");
    EXPECT_EQ(ModeOf(tmp.Path() / *first), 0600u);

    engine::MemorySettings memory;
    auto kept = memory.KeepUnreadable("Progress", "x");
    ASSERT_TRUE(kept);
    EXPECT_EQ(memory.Kept().at(*kept), "x");
}

TEST(FileSettings, TemporariesOfDeadRunsAreRemovedOthersKept) {
    TempFolder tmp;
    // The number after `tmp.` is a process id. This one is far above what Linux hands out, so no
    // running process can have it.
    fs::path dead = tmp.Path() / "settings.json.tmp.2147483646";
    // The parent of the test run is a process that is alive and is not this one.
    fs::path live = tmp.Path() / ("settings.json.tmp." + std::to_string(getppid()));
    fs::path unrelated = tmp.Path() / "notes.txt";
    for (const auto& p : {dead, live, unrelated})
        WriteFileText(p, "half");
    OpenOrFail(tmp.Path());
    EXPECT_FALSE(fs::exists(dead));
    EXPECT_TRUE(fs::exists(live)) << "another running copy may be flushing";
    EXPECT_TRUE(fs::exists(unrelated));
}

// A failed flush must not lose the values in memory. It also does not create the missing folder
// again, so the test does that before the second try succeeds.
TEST(FileSettings, FailedFlushKeepsTheStateForALaterTry) {
    TempFolder tmp;
    fs::path folder = tmp.Path() / "data";
    auto s = OpenOrFail(folder);
    s->Set("k", "v1");
    fs::remove_all(folder);
    engine::Status failed = s->Flush();
    ASSERT_FALSE(failed);
    EXPECT_NE(failed.message().find(folder.string()), std::string::npos) << failed.message();
    EXPECT_EQ(s->GetOr("k"), "v1");
    ASSERT_TRUE(engine::MakePrivateFolder(folder));
    ASSERT_TRUE(s->Flush());
    EXPECT_EQ(OpenOrFail(folder)->GetOr("k"), "v1");
}

// The file holds `{"guestlist-settings":1,"values":{...}}`; an entry "k":"x..." of n plain
// characters adds n + 6 bytes (and a comma after the first).
constexpr size_t kFrameBytes = std::string_view(R"({"guestlist-settings":1,"values":{}})").size();
constexpr size_t kMax = engine::FileSettings::kMaxFileBytes;
// The 6 bytes are `"k":"` and the closing quote. The empty frame has 36 bytes, so a value of kMax
// - 42 plain characters gives a file of exactly kMax.
constexpr size_t kFillsTheFile = kMax - kFrameBytes - 6;  // one entry "k" of this many fills it exactly

// The store never writes what its reader would move aside: a text that would take the file past
// the read limit is refused when it is set, with the store as it was.
TEST(FileSettings, TrySetRefusesWhatTheReaderWouldMoveAside) {
    struct Row {
        const char* what;
        std::map<std::string, std::string> before;  // flushed first
        std::string key, text;
        bool stored;
    };
    // In the row where the other keys count, `a` leaves 10 bytes free, while `b` needs 10
    // characters, 6 bytes around them and a comma: 17, so 7 too many. In the last row 20 are free
    // and 4 + 7 = 11 are needed. In the escape row (kMax / 6 + 1) characters of six bytes each
    // pass the limit by themselves.
    const Row rows[] = {
        {"a file of exactly the limit", {}, "k", std::string(kFillsTheFile, 'x'), true},
        {"one byte past the limit", {}, "k", std::string(kFillsTheFile + 1, 'x'), false},
        {"escapes count as written: \\u0001 is six bytes", {}, "k", std::string(kMax / 6 + 1, '\x01'), false},
        {"a replaced value counts once",
         {{"k", std::string(kFillsTheFile, 'x')}},
         "k",
         std::string(kFillsTheFile, 'y'),
         true},
        {"the other keys count", {{"a", std::string(kFillsTheFile - 10, 'x')}}, "b", "0123456789", false},
        {"a small text beside a large one", {{"a", std::string(kFillsTheFile - 20, 'x')}}, "b", "0123", true},
    };
    for (const Row& r : rows) {
        TempFolder tmp;
        auto s = OpenOrFail(tmp.Path());
        for (const auto& [k, v] : r.before)
            s->Set(k, v);
        ASSERT_TRUE(s->Flush()) << r.what;
        engine::Status set = s->TrySet(r.key, r.text);
        EXPECT_EQ(set.Ok(), r.stored) << r.what;
        if (!r.stored) {
            EXPECT_NE(set.message().find("\"" + r.key + "\" not stored"), std::string::npos) << set.message();
            EXPECT_NE(set.message().find(std::to_string(kMax)), std::string::npos) << set.message();
            auto before = r.before.find(r.key);
            // After a refusal the key must read as before: the flushed value if it had one,
            // otherwise nothing.
            EXPECT_EQ(s->Get(r.key), before == r.before.end() ? std::nullopt : std::optional(before->second))
                << r.what << ": a refused text changes nothing";
        }
        ASSERT_TRUE(s->Flush()) << r.what;
        // Measures the real file, so the size that TrySet works out beforehand is checked against
        // what is written.
        EXPECT_LE(fs::file_size(s->FilePath()), kMax) << r.what;
        engine::LogCapture log;
        auto reread = OpenOrFail(tmp.Path());
        EXPECT_TRUE(log.Lines().empty()) << r.what << ": " << log.Lines()[0];
        EXPECT_EQ(reread->Values(), s->Values()) << r.what << ": what was stored reads back whole";
    }
}

// Seventy console values of 65,000 characters once made a 4.5 MB file that the next start moved
// aside, progress and all. Now the store takes what fits and refuses the rest.
TEST(FileSettings, ManyLargeValuesStopAtTheLimitAndTheProgressStays) {
    TempFolder tmp;
    const std::string progress = R"({"Session":{"Gold":777}})";
    size_t taken = 0;
    {
        auto s = OpenOrFail(tmp.Path());
        s->Set("Progress", progress);
        for (int i = 0; i < 70; ++i) {
            // Counting from 100 keeps the keys at six characters, so every entry has the same size
            // and the number that fits can be worked out below.
            if (!s->TrySet("big" + std::to_string(100 + i), std::string(65000, 'v'))) break;
            ASSERT_TRUE(s->Flush()) << i;
            ++taken;
        }
    }
    // "Progress":"{\"Session\":...}" with its four quotes escaped, then ,"big100":"vvv..." each.
    const size_t progressEntry = std::string_view(R"("Progress":)").size() + progress.size() + 4 + 2;
    // Comma, quoted key, colon, text and its two quotes: 1 + 8 + 1 + 65000 + 2 = 65012 bytes.
    const size_t bigEntry = 1 + 8 + 1 + 65000 + 2;
    // Whole division gives the number of entries that fit beside the frame and the progress. One
    // more or one fewer would mean that the store's count differs from the bytes in the file.
    EXPECT_EQ(taken, (kMax - kFrameBytes - progressEntry) / bigEntry);
    EXPECT_LT(taken, 70u);
    engine::LogCapture log;
    auto s = OpenOrFail(tmp.Path());
    EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0];
    EXPECT_EQ(s->GetOr("Progress"), progress);
    // The extra one is the progress.
    EXPECT_EQ(s->Values().size(), taken + 1);
}

// A plain Set past the limit stays in memory: the flush refuses it and the file keeps the last
// state that reads back.
TEST(FileSettings, FlushNeverWritesAFileItsReaderWouldRefuse) {
    TempFolder tmp;
    auto s = OpenOrFail(tmp.Path());
    s->Set("Progress", "kept");
    ASSERT_TRUE(s->Flush());
    const std::string before = ReadFileText(s->FilePath());
    // The text alone has as many bytes as the limit, so with the frame around it the file cannot
    // fit. Plain Set gives no sign of this; the flush does.
    s->Set("big", std::string(kMax, 'x'));
    engine::Status flushed = s->Flush();
    ASSERT_FALSE(flushed);
    EXPECT_NE(flushed.message().find("not written"), std::string::npos) << flushed.message();
    EXPECT_EQ(ReadFileText(s->FilePath()), before);
    s->Delete("big");
    ASSERT_TRUE(s->Flush()) << "the next flush that fits goes through";
    EXPECT_EQ(OpenOrFail(tmp.Path())->GetOr("Progress"), "kept");
}

// A child flushes large states in a loop, telling the parent each state whose flush returned,
// and is killed at a random moment after its first flush. Whatever the moment, the file must
// hold one whole state: the last one the child saw flushed, or the one it was flushing.
TEST(FileSettings, SurvivesSigkillAtAnyMoment) {
    TempFolder tmp;
    // Letter and length both depend on n, so a mixture of two states shows up. For n = 27 the text
    // is 65536 + 27 = 65563 times `b`, followed by `27`.
    auto stateText = [](int n) {
        std::string big(64 * 1024 + n % 4096, static_cast<char>('a' + n % 26));
        return big + std::to_string(n);
    };
    // A fixed seed repeats the same delays in every run, though where a kill lands still depends
    // on the machine.
    std::mt19937 rng(20261222);
    for (int round = 0; round < 200; ++round) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            auto opened = engine::FileSettings::Open(tmp.Path(), FixedClock());
            if (!opened) _exit(3);
            engine::FileSettings& s = **opened;
            // Rounds share one folder, so the child carries on from the number the last round left
            // and n keeps growing.
            int n = std::stoi(s.GetOr("n", "0"));
            for (;;) {
                ++n;
                s.Set("n", std::to_string(n));
                s.Set("big", stateText(n));
                s.Set("check", std::to_string(stateText(n).size()));
                if (!s.Flush()) _exit(4);
                // Sent after the flush has returned, so a number in the pipe stands for a finished
                // flush. The distinct exit codes let the parent's message tell which step failed.
                if (write(pipeFds[1], &n, sizeof n) != sizeof n) _exit(5);
            }
        }
        // Lets the read below see the end of the pipe if the child stops early, instead of waiting
        // for ever.
        close(pipeFds[1]);
        int reported = -1;
        // Waits for the first finished flush, so the kill cannot come before there is a state to
        // find.
        ASSERT_EQ(read(pipeFds[0], &reported, sizeof reported), static_cast<ssize_t>(sizeof reported))
            << "round " << round << ": the child never flushed";
        usleep(std::uniform_int_distribution<useconds_t>(0, 8000)(rng));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself with status " << WEXITSTATUS(status);
        // What the child wrote before it died is still in the pipe. Reading to the end finds the
        // last flush it reported.
        for (int n = 0; read(pipeFds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n);)
            reported = n;
        close(pipeFds[0]);

        engine::LogCapture log;
        auto s = OpenOrFail(tmp.Path());
        ASSERT_TRUE(log.Lines().empty()) << "round " << round << ": " << log.Lines()[0];
        ASSERT_TRUE(s->Has("n")) << "round " << round << ": a flushed state was lost";
        int n = std::stoi(s->GetOr("n"));
        ASSERT_EQ(s->GetOr("big"), stateText(n)) << "round " << round;
        ASSERT_EQ(s->GetOr("check"), std::to_string(stateText(n).size())) << "round " << round;
        ASSERT_GE(n, reported) << "round " << round << ": a finished flush was lost";
        // One past the last report is allowed: the kill may fall after the new file is in place
        // but before its number was sent.
        ASSERT_LE(n, reported + 1) << "round " << round;
    }
}

// Flushed() holds a copy from the moment of the flush, so a test can tell saved values from those
// merely set. Later changes show in GetOr but not in the copy.
TEST(MemorySettings, FlushTakesASnapshot) {
    engine::MemorySettings s;
    s.Set("a", "1");
    ASSERT_TRUE(s.Flush());
    s.Set("a", "2");
    s.Set("b", "3");
    EXPECT_EQ(s.Flushed().at("a"), "1");
    EXPECT_FALSE(s.Flushed().contains("b"));
    EXPECT_EQ(s.FlushCount(), 1u);
    EXPECT_EQ(s.GetOr("a"), "2");
}

// The option is used as it stands, while the XDG and home choices get the game's own folder added.
// A relative XDG path is passed over in favour of home, just like one that is not set.
TEST(DataFolder, OptionThenXdgThenHome) {
    struct Row {
        const char* option;
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Row rows[] = {
        {"/tmp/mine", "/x/data", "/home/p", "/tmp/mine"},
        {"", "/x/data", "/home/p", "/x/data/guestlist"},
        {"", "relative/data", "/home/p", "/home/p/.local/share/guestlist"},
        {"", "", "/home/p", "/home/p/.local/share/guestlist"},
        {"", nullptr, "/home/p", "/home/p/.local/share/guestlist"},
    };
    for (const Row& r : rows) {
        // Answers for the two variables the rows describe and gives null, meaning not set, for
        // other names, so the real environment cannot leak in.
        auto env = [&](const char* name) -> const char* {
            if (std::string_view(name) == "XDG_DATA_HOME") return r.xdg;
            if (std::string_view(name) == "HOME") return r.home;
            return nullptr;
        };
        auto folder = engine::DataFolder(r.option, env);
        ASSERT_TRUE(folder);
        EXPECT_EQ(folder->string(), r.expected);
    }
}

}  // namespace
