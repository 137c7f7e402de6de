/*
 * Settles on a content folder by trying candidates in a fixed order: the explicit option, the
 * working folder for a binary inside its build tree, the places around an installed binary, and
 * last the path it was built with. A filesystem error while testing a candidate counts as a no.
 */
#include "App/ContentFolder.h"

#include <algorithm>

#ifndef GUESTLIST_SYSTEM_FONTS
#define GUESTLIST_SYSTEM_FONTS "/usr/share/fonts/truetype/dejavu"
#endif

namespace app {
namespace {

namespace fs = std::filesystem;

bool HasScenes(const fs::path& content) {
    std::error_code ec;
    return fs::is_directory(content / "Scenes", ec);
}

// Compares whole components of the resolved paths, so /src/build2/game is not inside /src/build.
bool Inside(const fs::path& file, const fs::path& folder) {
    std::error_code ec;
    fs::path f = fs::weakly_canonical(file, ec);
    if (ec) return false;
    fs::path d = fs::weakly_canonical(folder, ec);
    if (ec || d.empty()) return false;
    auto [end, _] = std::mismatch(d.begin(), d.end(), f.begin(), f.end());
    return end == d.end();
}

}  // namespace

std::string ChooseContentFolder(const std::string& option, const ContentPlaces& places) {
    if (!option.empty()) return option;
    if (!places.buildTree.empty() && Inside(places.self, places.buildTree)) {
        fs::path here = places.workingFolder / "Content";
        if (HasScenes(here)) return "Content";
        return places.builtWith.string();
    }
    if (!places.self.empty()) {
        fs::path folder = places.self.parent_path();
        // For /usr/games/guestlist: /usr/games/Content, then /usr/share/guestlist/Content.
        for (const fs::path& content :
             {folder / "Content", folder.parent_path() / "share" / "guestlist" / "Content"})
            if (HasScenes(content)) return content.string();
    }
    return places.builtWith.string();
}

std::string SystemFontFolder() {
    return GUESTLIST_SYSTEM_FONTS;
}

}  // namespace app
