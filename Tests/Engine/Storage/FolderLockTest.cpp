/*
 * Checks what FolderLock::Take gives when the folder is free, already held, given up, left by a
 * killed holder, blocked by something that is not a plain file, or read-only. TryTake reduces one
 * attempt to a failure code, and TakeInAChild carries that code out of a forked process as its
 * exit status, so a test can ask the same question from inside and outside its own process. Each
 * test works in folders of its own, so no state passes from one to the next.
 */
#include "Engine/Storage/FolderLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "Tests/Engine/Storage/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::FolderLock;
using engine::FolderLockFailure;
using testing_support::ReadFileText;
using testing_support::TempFolder;
using testing_support::WriteFileText;

// The lock is a local, so a successful take is given up again on return: the answer is whether the
// folder could be locked at that moment. The check inside ties the two ways of reporting together,
// since a lock must come with None and a refusal with some other code.
FolderLockFailure TryTake(const fs::path& folder) {
    FolderLockFailure failure = FolderLockFailure::None;
    auto lock = FolderLock::Take(folder, &failure);
    EXPECT_EQ(lock.Ok(), failure == FolderLockFailure::None);
    return failure;
}

// What another process gets: its exit status is the FolderLockFailure it met.
FolderLockFailure TakeInAChild(const fs::path& folder) {
    // _exit ends the child at once, without exit handlers or a return into the test runner, so the
    // remaining tests run in the parent only.
    pid_t child = fork();
    if (child == 0) _exit(static_cast<int>(TryTake(folder)));
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    // An exit status keeps only the low 8 bits, so the enum's values must stay within 0 to 255 to
    // survive the trip.
    return static_cast<FolderLockFailure>(WEXITSTATUS(status));
}

TEST(FolderLock, OneHolderAtATimeAndNoneAfterItEnds) {
    TempFolder tmp;
    const fs::path folder = tmp.Path() / "data";
    {
        // The inner block sets how long the holder lives: `held` has to outlast the Busy checks
        // and be gone before the check after the block.
        FolderLockFailure failure = FolderLockFailure::None;
        // The folder does not exist yet. Take makes it, which is why its permissions can be
        // checked next.
        auto held = FolderLock::Take(folder, &failure);
        ASSERT_TRUE(held) << held.error().message;
        EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all)
            << "made private, as the settings are";
        EXPECT_EQ(TakeInAChild(folder), FolderLockFailure::Busy) << "another game";
        auto second = FolderLock::Take(folder, &failure);
        ASSERT_FALSE(second) << "a second lock in the same process";
        EXPECT_EQ(failure, FolderLockFailure::Busy);
        EXPECT_EQ(second.error().message,
                  "the game is already running with the data folder " + folder.string());
    }
    EXPECT_EQ(TakeInAChild(folder), FolderLockFailure::None) << "free once the holder ends";
    EXPECT_TRUE(fs::is_regular_file(folder / FolderLock::kFileName)) << "the file stays; only the lock goes";
}

// A crash never leaves the folder locked: the system drops the lock with the process.
TEST(FolderLock, AKilledHolderLeavesTheFolderFree) {
    TempFolder tmp;
    // The pipe orders the two processes: the parent tries the folder only after the child has
    // reported on its own attempt.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        auto lock = FolderLock::Take(tmp.Path());
        // A byte is sent on failure too, so the parent's read returns and the assertion on `c`
        // tells what happened.
        char c = lock ? 1 : 0;
        if (write(ready[1], &c, 1) != 1) _exit(2);
        // pause returns after a handled signal, so the loop is what keeps the process, and with it
        // the lock, in place.
        for (;;)
            pause();
    }
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 1) << "the holder took the lock";
    EXPECT_EQ(TryTake(tmp.Path()), FolderLockFailure::Busy);
    // SIGKILL cannot be caught, so no destructor runs in the holder and only the system can
    // release the lock.
    ASSERT_EQ(kill(holder, SIGKILL), 0);
    // kill may return before the process is gone. Without this wait the last take could still meet
    // the dying holder and get Busy.
    waitpid(holder, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    EXPECT_EQ(TryTake(tmp.Path()), FolderLockFailure::None);
}

// Whatever stands where the lock file goes, the game neither follows it out of the folder nor
// waits on it: no lock, and nothing made or changed elsewhere.
TEST(FolderLock, NeverFollowsALinkNorWaitsOnWhatIsNotAFile) {
    struct Row {
        const char* what;
        std::function<void(const fs::path& lockFile, const fs::path& elsewhere)> make;
    };
    const Row rows[] = {
        {"a dangling link", [](const fs::path& f, const fs::path& e) { fs::create_symlink(e, f); }},
        {"a link to a file elsewhere",
         [](const fs::path& f, const fs::path& e) {
             WriteFileText(e, "someone's");
             fs::create_symlink(e, f);
         }},
        {"a FIFO", [](const fs::path& f, const fs::path&) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); }},
        {"a folder", [](const fs::path& f, const fs::path&) { fs::create_directory(f); }},
    };
    for (const Row& r : rows) {
        TempFolder tmp;
        const fs::path folder = tmp.Path() / "data";
        const fs::path elsewhere = tmp.Path() / "elsewhere";
        fs::create_directory(folder);
        r.make(folder / FolderLock::kFileName, elsewhere);
        // True only for the row that writes a file there. For the dangling link it is false, so a
        // file created through the link shows up in the comparison below.
        const bool existed = fs::exists(elsewhere);
        FolderLockFailure failure = FolderLockFailure::None;
        auto lock = FolderLock::Take(folder, &failure);
        EXPECT_FALSE(lock) << r.what;
        EXPECT_EQ(failure, FolderLockFailure::Unavailable) << r.what;
        if (!lock) {
            EXPECT_NE(lock.error().message.find(FolderLock::kFileName), std::string::npos) << r.what;
        }
        EXPECT_EQ(fs::exists(elsewhere), existed) << r.what << ": nothing made out of the folder";
        if (existed) {
            EXPECT_EQ(ReadFileText(elsewhere), "someone's") << r.what;
        }
    }
}

// A folder the player may read but not write still keeps a second game off through the lock
// file an earlier run left; without one there is nothing to lock. Root may write anywhere, so a
// child that has given up root takes the lock.
TEST(FolderLock, AReadOnlyFolderLocksThroughTheFileAnEarlierRunLeft) {
    constexpr uid_t kNobody = 65534;
    struct Row {
        const char* what;
        bool fileLeft;
        FolderLockFailure expected;
    };
    const Row rows[] = {
        {"a lock file left by an earlier run", true, FolderLockFailure::None},
        {"no lock file", false, FolderLockFailure::Unavailable},
    };
    for (const Row& r : rows) {
        TempFolder tmp;
        const fs::path folder = tmp.Path() / "data";
        if (r.fileLeft) {
            // The temporary result ends with this statement, so the lock is given up and only its
            // file stays behind.
            ASSERT_TRUE(FolderLock::Take(folder));
            ASSERT_EQ(chmod((folder / FolderLock::kFileName).c_str(), 0644), 0);
        } else {
            fs::create_directory(folder);
        }
        const bool root = geteuid() == 0;
        // Readable and searchable by everyone, writable by nobody but its owner (or by nobody).
        ASSERT_EQ(chmod(tmp.Path().c_str(), 0755), 0);
        // Under root the child becomes another user, for whom 0755 already forbids writing.
        // Otherwise the child is still the owner, so 0555 has to take the owner's write bit as
        // well.
        ASSERT_EQ(chmod(folder.c_str(), root ? 0755 : 0555), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The group goes first, because a process that has given up root may no longer change
            // it. Status 100 marks a failed change and is checked before the status is read as a
            // FolderLockFailure.
            if (root && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(100);
            _exit(static_cast<int>(TryTake(folder)));
        }
        int status = 0;
        waitpid(child, &status, 0);
        // Write access comes back before the assertions, which may leave the test early, and
        // before the last take.
        chmod(folder.c_str(), 0700);
        ASSERT_TRUE(WIFEXITED(status)) << r.what;
        ASSERT_NE(WEXITSTATUS(status), 100) << "could not give up root";
        EXPECT_EQ(static_cast<FolderLockFailure>(WEXITSTATUS(status)), r.expected) << r.what;
        if (r.fileLeft) {
            EXPECT_EQ(TakeInAChild(folder), FolderLockFailure::None) << r.what << ": and let go";
        }
    }
}

}  // namespace
