#include "App/ContentFolder.h"

#include <gtest/gtest.h>

#include "../Engine/Storage/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// A machine in a folder: an installed game, its build tree, a player's folder holding a stray
// (and broken) Content, an unpacked archive, and the source tree.
struct Machine {
    testing_support::TempFolder root;
    fs::path Made(const std::string& folder) const {
        fs::create_directories(root.Path() / folder);
        return root.Path() / folder;
    }
    Machine() {
        for (const char* f : {"usr/share/guestlist/Content/Scenes", "home/Content/Scenes", "build/App",
                              "unpacked/Content/Scenes", "source/Content/Scenes", "usr/games", "usr/bin"})
            Made(f);
    }
    fs::path P(const std::string& p) const { return root.Path() / p; }
};

TEST(ContentFolder, AnInstalledGameReadsItsOwnContent) {
    Machine m;
    struct Case {
        const char* name;
        std::string option, self, working;
        std::string want;  // relative to the machine's root, except "Content"
    };
    const Case cases[] = {
        {"games_folder_ignores_the_working_folder", "", "usr/games/guestlist", "home",
         "usr/share/guestlist/Content"},
        {"bin_folder", "", "usr/bin/guestlist", "home", "usr/share/guestlist/Content"},
        {"unpacked_archive", "", "unpacked/guestlist", "home", "unpacked/Content"},
        {"build_tree_takes_the_working_folder", "", "build/App/guestlist", "home", "Content"},
        {"build_tree_elsewhere_reads_the_source", "", "build/App/guestlist", "usr", "source/Content"},
        {"nothing_installed_reads_the_source", "", "opt/guestlist", "home", "source/Content"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app::ContentPlaces places{m.P(c.self), m.P("build"), m.P(c.working), m.P("source/Content")};
        std::string want = c.want == "Content" ? c.want : m.P(c.want).string();
        EXPECT_EQ(app::ChooseContentFolder(c.option, places), want);
    }
    // What --content names is read wherever the game runs from.
    app::ContentPlaces installed{m.P("usr/games/guestlist"), m.P("build"), m.P("home"),
                                 m.P("source/Content")};
    EXPECT_EQ(app::ChooseContentFolder("elsewhere", installed), "elsewhere");
}

// A build folder whose name starts like the binary's folder is not its build tree.
TEST(ContentFolder, ABuildTreeIsAWholeFolder) {
    Machine m;
    m.Made("build2/App");
    app::ContentPlaces places{m.P("build2/App/guestlist"), m.P("build"), m.P("home"), m.P("source/Content")};
    EXPECT_EQ(app::ChooseContentFolder("", places), m.P("source/Content").string());
}

}  // namespace
