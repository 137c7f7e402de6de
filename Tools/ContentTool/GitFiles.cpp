/*
 * Starts a child program straight from an argument list, gathers its standard output through a
 * pipe, and turns a git tree listing into a set of names. CommittedFiles hands its git command to
 * RunProgram and splits the returned text; a failed run reaches its caller as an empty set, not as
 * an error.
 */
#include "Tools/ContentTool/GitFiles.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace content {

std::optional<std::string> RunProgram(const std::vector<std::string>& args) {
    if (args.empty()) return std::nullopt;
    int out[2];
    if (pipe(out) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    // git's "not a git repository" is an answer here, not a message for the author.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    // These pointers borrow the strings in `args`, which outlive the call; the spawn function
    // wants a null-terminated array of non-const pointers.
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    int started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its own write end before reading: read() reports the end only once no
    // write end is open, so the loop below would otherwise never finish.
    close(out[1]);
    std::string text;
    if (started == 0) {
        char buf[4096];
        for (;;) {
            ssize_t n = read(out[0], buf, sizeof buf);
            if (n > 0)
                text.append(buf, static_cast<size_t>(n));
            else if (n == 0 || errno != EINTR)
                break;
        }
    }
    close(out[0]);
    if (started != 0) return std::nullopt;
    int status = 0;
    // Waiting comes after the pipe is drained, since a child with more output than the pipe holds
    // would block and never exit.
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return std::nullopt;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return text;
}

std::set<std::string> CommittedFiles(const std::filesystem::path& folder) {
    // The last commit, not the index: a copy already staged with `git add` is still a copy.
    auto listing =
        RunProgram({"git", "-C", folder.string(), "ls-tree", "-r", "-z", "--name-only", "HEAD", "--", "."});
    std::set<std::string> files;
    if (!listing) return files;
    // With -z each name ends in a NUL: "a.json\0b.json\0" gives a.json from 0 to 6, then the
    // search resumes at 7.
    size_t start = 0;
    for (size_t end; (end = listing->find('\0', start)) != std::string::npos; start = end + 1)
        files.insert(listing->substr(start, end - start));
    return files;
}

}  // namespace content
