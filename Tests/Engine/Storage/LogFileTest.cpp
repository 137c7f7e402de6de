/*
 * Checks that opening a LogFile shifts earlier runs' logs to numbered names, that lines can be
 * read back while the log is still open, that a capture takes lines away from the sink, and that
 * Open reports an error when it cannot have a regular file of its own. Results are judged by the
 * text and kind of what lies on disk. For the awkward cases, BlockTheRotation pins an obstacle at
 * the log's name and OpenInAChild puts a time limit on the attempt.
 */
#include "Engine/Storage/LogFile.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "TempFolder.h"

namespace {

// A file that cannot be opened gives an empty string, so a missing log and an empty one look alike
// here.
std::string Contents(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Six runs, each logging its own number: the last five stay, newest first.
TEST(LogFile, KeepsTheLastFiveRunsNewestUnderThePlainName) {
    testing_support::TempFolder temp;
    const auto folder = temp.Path() / "data";
    for (int run = 1; run <= 6; ++run) {
        // `log` closes at the end of each pass, so each Open starts a new run. The sixth finds
        // runs 5 to 1 in place: run 5 moves to .1, run 2 to .4, and run 1 drops out.
        auto log = engine::LogFile::Open(folder);
        ASSERT_TRUE(log) << log.error().message;
        (*log)->Write("run " + std::to_string(run));
    }
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"guestlist.log", "run 6\n"},   {"guestlist.log.1", "run 5\n"}, {"guestlist.log.2", "run 4\n"},
        {"guestlist.log.3", "run 3\n"}, {"guestlist.log.4", "run 2\n"},
    };
    for (const auto& [name, text] : expected)
        EXPECT_EQ(Contents(folder / name), text) << name;
    EXPECT_FALSE(std::filesystem::exists(folder / "guestlist.log.5"));
    // Counting the entries also catches a leftover under a name the checks above do not ask for.
    size_t files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder))
        ++files;
    EXPECT_EQ(files, 5u) << "the oldest run's log is gone";
    // The mask keeps the nine read, write and execute bits, so the mode has to be exactly 0600.
    EXPECT_EQ(std::filesystem::status(folder / "guestlist.log").permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(LogFile, LinesReachTheFileAsTheyComeAndCapturesStillTakeThem) {
    testing_support::TempFolder temp;
    auto log = engine::LogFile::Open(temp.Path());
    ASSERT_TRUE(log);
    engine::LogFile* file = log->get();
    // The sink keeps a bare pointer to the file that `log` owns, so it has to be cleared before
    // `log` ends, or a later Log call would write through a dangling pointer.
    engine::SetLogSink([file](std::string_view line) { file->Write(line); });
    engine::Log("sound: none");
    // The line goes in without a newline and is read back with one, so ending the line is Write's
    // part.
    EXPECT_EQ(Contents(file->Path()), "sound: none\n") << "written before the file closes";
    {
        // The capture takes lines only while it lives. The end of this block hands them back to
        // the file, which "after" relies on.
        engine::LogCapture capture;
        engine::Log("captured");
        EXPECT_EQ(capture.Lines(), std::vector<std::string>{"captured"});
    }
    engine::Log("after");
    engine::SetLogSink({});
    EXPECT_EQ(Contents(file->Path()), "sound: none\nafter\n");
}

TEST(LogFile, AFolderThatCannotBeMadeIsAnErrorNamingIt) {
    testing_support::TempFolder temp;
    // A plain file stands where a parent folder is needed, so creating "data" below it fails even
    // for root, which permission bits would not ensure.
    std::ofstream(temp.Path() / "plain").put('x');
    auto log = engine::LogFile::Open(temp.Path() / "plain" / "data");
    ASSERT_FALSE(log);
    EXPECT_NE(log.error().message.find("plain"), std::string::npos) << log.error().message;
}

namespace fs = std::filesystem;

// Runs LogFile::Open in a child process so that an open that waits (on a FIFO) fails the case
// instead of the whole test program. The child's answer: "ok", or Open's error.
std::string OpenInAChild(const fs::path& folder) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return "no pipe";
    pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        auto log = engine::LogFile::Open(folder);
        std::string answer = log ? "ok" : log.error().message;
        // The parent reads only after the child has ended, so the answer has to fit in the pipe's
        // buffer. A longer one would block here and be reported as an open that waits.
        ssize_t written = write(pipeEnds[1], answer.data(), answer.size());
        _exit(written == static_cast<ssize_t>(answer.size()) ? 0 : 1);
    }
    // The read loop below ends only when no write end is left open, so the parent has to drop its
    // own copy.
    close(pipeEnds[1]);
    int status = 0;
    bool ended = false;
    // WNOHANG makes waitpid return 0 while the child still runs. A hundred rounds of 50 ms give
    // the 5 s named in the answer.
    for (int i = 0; i < 100 && !ended; ++i) {
        ended = waitpid(child, &status, WNOHANG) == child;
        if (!ended) usleep(50 * 1000);
    }
    if (!ended) {
        kill(child, SIGKILL);
        // Collects the killed child so that it does not stay behind as a zombie.
        waitpid(child, &status, 0);
        close(pipeEnds[0]);
        return "still waiting after 5 s";
    }
    std::string answer;
    char buffer[512];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, static_cast<size_t>(n));
    close(pipeEnds[0]);
    return answer;
}

// The four older slots taken by folders that cannot be moved or removed: whatever holds the
// log's own name then stays where it is.
void BlockTheRotation(const fs::path& folder) {
    // The inner "kept" folder makes each slot non-empty, so neither a plain remove nor a rename
    // onto it can succeed.
    for (int i = 1; i < engine::LogFile::kKept; ++i)
        fs::create_directories(folder / ("guestlist.log." + std::to_string(i)) / "kept");
}

// The log is written into a regular file of its own or not at all: never through a link at
// its name (out of the data folder), never into a FIFO, and opening never waits.
TEST(LogFile, NeverWritesThroughALinkOrIntoAnythingButAFile) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& folder, const fs::path& elsewhere)> make;
        const char* answer;  // "ok", or a fragment of the error
    };
    const Case cases[] = {
        {"a dangling link is moved aside with the old logs",
         [](const fs::path& folder, const fs::path& elsewhere) {
             // The older slots are free in this row, so the link itself can be renamed away and
             // its name given to a new file.
             fs::create_symlink(elsewhere / "target", folder / "guestlist.log");
         },
         "ok"},
        {"a dangling link that cannot be moved",
         [](const fs::path& folder, const fs::path& elsewhere) {
             BlockTheRotation(folder);
             fs::create_symlink(elsewhere / "target", folder / "guestlist.log");
         },
         "guestlist.log: is a link, which is not followed"},
        {"a link to a file elsewhere that cannot be moved",
         [](const fs::path& folder, const fs::path& elsewhere) {
             BlockTheRotation(folder);
             testing_support::WriteFileText(elsewhere / "target", "kept\n");
             fs::create_symlink(elsewhere / "target", folder / "guestlist.log");
         },
         "guestlist.log: is a link, which is not followed"},
        {"a FIFO that cannot be moved, nobody reading",
         [](const fs::path& folder, const fs::path&) {
             // Opening a FIFO for writing normally waits until someone reads, which is the wait
             // the child's time limit is there to catch.
             BlockTheRotation(folder);
             ASSERT_EQ(mkfifo((folder / "guestlist.log").c_str(), 0600), 0);
         },
         "guestlist.log: "},
        {"a folder that cannot be moved",
         [](const fs::path& folder, const fs::path&) {
             BlockTheRotation(folder);
             fs::create_directories(folder / "guestlist.log" / "inside");
         },
         "guestlist.log: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TempFolder temp;
        const fs::path folder = temp.Path() / "data", elsewhere = temp.Path() / "elsewhere";
        fs::create_directories(folder);
        fs::create_directories(elsewhere);
        c.make(folder, elsewhere);
        // Empty text stands for "no target" in the checks below, so a row that makes the target
        // has to put text in it. The dangling rows give "" and the target must still be missing
        // afterwards; the file row gives "kept\n" and must keep it.
        const std::string before = testing_support::ReadFileText(elsewhere / "target");
        const std::string answer = OpenInAChild(folder);
        // The string_view compares the characters, where two bare pointers would compare
        // addresses.
        if (std::string_view(c.answer) == "ok") {
            EXPECT_EQ(answer, "ok");
            // symlink_status looks at the name itself, so a link to a regular file would not pass
            // as one.
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder / "guestlist.log")));
        } else {
            EXPECT_NE(answer.find(c.answer), std::string::npos) << answer;
            EXPECT_NE(answer, "ok");
        }
        EXPECT_EQ(fs::exists(elsewhere / "target"), !before.empty()) << "the link's target was made";
        EXPECT_EQ(testing_support::ReadFileText(elsewhere / "target"), before) << "written through the link";
    }
}

}  // namespace
