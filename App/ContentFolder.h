#pragma once
// Which content folder a run reads when --content does not say.

#include <filesystem>
#include <string>

namespace app {

struct ContentPlaces {
    std::filesystem::path self;           // the running binary
    std::filesystem::path buildTree;      // the build folder it was made in
    std::filesystem::path workingFolder;  // the current folder
    std::filesystem::path builtWith;      // the source tree's content
};

// An installed game reads its own content: beside the binary (an unpacked archive), else
// PREFIX/share/guestlist/Content for PREFIX/bin or PREFIX/games. A folder the player happens to
// start it from is never read instead. Only a binary inside its build tree takes the current
// folder's Content first, so a developer's copy can be tried; then the one it was built with.
std::string ChooseContentFolder(const std::string& option, const ContentPlaces& places);

// Where the system keeps the fonts an installed game's content links to.
std::string SystemFontFolder();

}  // namespace app
