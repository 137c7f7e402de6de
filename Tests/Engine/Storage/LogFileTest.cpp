/*
 * Opens log files in throwaway folders and reads them back from disk to check which runs are kept,
 * when lines arrive and how a failed open reports itself. Each test declares its TempFolder before
 * the log, so the log is closed before its folder is removed. Contents opens the file anew on each
 * call, so it sees only what has already left the writer's buffers.
 */
#include "Engine/Storage/LogFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "TempFolder.h"

namespace {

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
    // The log is local to the loop body, so each run is closed before the next Open moves the
    // names along; the sixth Open pushes run 1 out.
    for (int run = 1; run <= 6; ++run) {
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
    size_t files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder))
        ++files;
    EXPECT_EQ(files, 5u) << "the oldest run's log is gone";
    // Masking with perms::all drops the bits beyond read, write and execute; what remains must be
    // 0600.
    EXPECT_EQ(std::filesystem::status(folder / "guestlist.log").permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(LogFile, LinesReachTheFileAsTheyComeAndCapturesStillTakeThem) {
    testing_support::TempFolder temp;
    auto log = engine::LogFile::Open(temp.Path());
    ASSERT_TRUE(log);
    engine::LogFile* file = log->get();
    engine::SetLogSink([file](std::string_view line) { file->Write(line); });
    engine::Log("sound: none");
    EXPECT_EQ(Contents(file->Path()), "sound: none\n") << "written before the file closes";
    {
        engine::LogCapture capture;
        engine::Log("captured");
        EXPECT_EQ(capture.Lines(), std::vector<std::string>{"captured"});
    }
    engine::Log("after");
    // The sink holds a bare pointer to the file that log owns, so it is cleared before log is
    // destroyed; a later engine::Log would otherwise write through a dangling pointer.
    engine::SetLogSink({});
    EXPECT_EQ(Contents(file->Path()), "sound: none\nafter\n");
}

TEST(LogFile, AFolderThatCannotBeMadeIsAnErrorNamingIt) {
    testing_support::TempFolder temp;
    // A plain file takes the place of the parent folder, so no folder can be created below it.
    std::ofstream(temp.Path() / "plain").put('x');
    auto log = engine::LogFile::Open(temp.Path() / "plain" / "data");
    ASSERT_FALSE(log);
    EXPECT_NE(log.error().message.find("plain"), std::string::npos) << log.error().message;
}

}  // namespace
