/*
 * Picks the data folder from the first source that names one, and creates a folder path level by
 * level for its owner alone. Picking creates nothing, so the two steps are called separately.
 */
#include "Engine/Storage/DataFolder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace engine {

namespace fs = std::filesystem;

Result<fs::path> DataFolder(std::string_view option, const EnvironmentReader& env) {
    // Used as given, even when relative.
    if (!option.empty()) return fs::path(option);
    auto read = [&](const char* name) -> std::string {
        const char* v = env ? env(name) : std::getenv(name);
        // An unset variable reads the same as an empty one.
        return v ? v : "";
    };
    if (std::string xdg = read("XDG_DATA_HOME"); !xdg.empty() && xdg.front() == '/')
        return fs::path(xdg) / "guestlist";
    std::string home = read("HOME");
    if (home.empty()) {
        // The user database stands in when HOME is unset or empty.
        if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) home = pw->pw_dir;
    }
    if (home.empty()) return MakeError("no data folder: neither XDG_DATA_HOME nor HOME is set");
    return fs::path(home) / ".local" / "share" / "guestlist";
}

Status MakePrivateFolder(const fs::path& folder) {
    fs::path built;
    for (const fs::path& part : folder) {
        built /= part;
        // Existing parents are expected. EEXIST also comes back for a plain file, which is why the
        // finished path is checked below.
        if (mkdir(built.c_str(), 0700) != 0 && errno != EEXIST)
            return MakeError(built.string() + ": cannot create the folder: " + std::strerror(errno));
    }
    struct stat st {};
    if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return MakeError(folder.string() + ": is not a folder");
    return {};
}

}  // namespace engine
