/*
 * Checks which web addresses are accepted and how an accepted one is handed to an outside program.
 * The table tests the address check alone. The fixture replaces the real launcher with a script
 * that writes its arguments to a file, so the tests can see exactly what was passed, or that
 * nothing ran at all. The device's configuration is shared state: each test sets it first and the
 * fixture resets it at the end.
 */
#include "Engine/Device/WebAddress.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Engine/Core/Log.h"
#include "Engine/Device/Device.h"

namespace {

namespace fs = std::filesystem;

TEST(WebAddress, OnlyPlainHttpAndHttpsAddressesPass) {
    struct Row {
        const char* address;
        bool accepted;
    };
    // The scheme is matched without regard to case, and a host must follow the two slashes.
    // Spaces, line ends, quotes, backticks and backslashes are refused wherever they stand, while
    // non-ASCII letters pass.
    const Row rows[] = {
        {"https://example.com", true},
        {"http://example.com/path?q=1&r=2#top", true},
        {"HTTPS://Example.com/", true},
        {"https://example.com/a;b$(c)", true},  // harmless without a shell
        {"https://пример.рф/страница", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"data:text/html,<b>x</b>", false},
        {"ftp://example.com", false},
        {"mailto:someone@example.com", false},
        {"-https://example.com", false},
        {"--help", false},
        {"https://exa mple.com", false},
        {" https://example.com", false},
        {"https://example.com\n", false},
        {"https://example.com/\"x", false},
        {"https://example.com/'x", false},
        {"https://example.com/`id`", false},
        {"https://example.com\\x", false},
        {"https://", false},
        {"https:///path", false},
        {"http:example.com", false},
        {"example.com", false},
        {"", false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(bool(engine::CheckWebAddress(r.address)), r.accepted) << r.address;
}

class DeviceWebTest : public ::testing::Test {
protected:
    DeviceWebTest() {
        // mkdtemp overwrites the trailing X's in place, so it needs a writable string, and each
        // test gets a folder of its own.
        std::string pattern = (fs::temp_directory_path() / "guestlist-web-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        launcher = folder / "launcher";
        record = folder / "argv.txt";
        // The script prints the argument count, then each argument on its own line. The stream is
        // a temporary that closes at the end of this statement; a file still open for writing
        // could not be executed.
        std::ofstream(launcher) << "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > '"
                                << record.string() << "'\n";
        chmod(launcher.c_str(), 0755);
    }
    ~DeviceWebTest() override {
        // The configuration outlives the fixture, so it is put back to defaults before the
        // launcher it names is deleted.
        engine::Device::Configure({});
        fs::remove_all(folder);
    }
    // Gives an empty string if the launcher never ran, since the file is then missing.
    std::string Recorded() {
        std::ifstream in(record);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    fs::path folder, launcher, record;
};

TEST_F(DeviceWebTest, AcceptedAddressReachesTheLauncherAsOneUntouchedArgument) {
    engine::Device::Configure({.headless = false, .languageOption = "", .launcher = launcher.string()});
    engine::LogCapture log;
    // Through a shell this would create a file; as a plain argument it is only text.
    const std::string address = "https://example.com/?q=$(touch${IFS}" + (folder / "x").string() + ");ls&a=*";
    ASSERT_TRUE(engine::Device::OpenWebAddress(address));
    // The launcher is a separate process, so its record is complete only after this wait.
    engine::Device::WaitForLaunched();
    // The leading 1 shows that the address arrived as a single argument.
    EXPECT_EQ(Recorded(), std::string("1\n") + address + "\n");
    EXPECT_FALSE(fs::exists(folder / "x")) << "no shell may run the address";
    EXPECT_TRUE(log.Contains("web address opened"));
}

TEST_F(DeviceWebTest, RefusedAddressesAreLoggedAndNeverLaunched) {
    engine::Device::Configure({.headless = false, .languageOption = "", .launcher = launcher.string()});
    for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "-n", "https://a b"}) {
        // A fresh capture per address makes the count of one line apply to that address alone.
        engine::LogCapture log;
        EXPECT_FALSE(engine::Device::OpenWebAddress(address)) << address;
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Contains("web address refused")) << log.Lines()[0];
        EXPECT_TRUE(log.Contains(address)) << log.Lines()[0];
    }
    // Without the wait, a launch started by mistake could write its record after the check below.
    engine::Device::WaitForLaunched();
    EXPECT_FALSE(fs::exists(record));
}

TEST_F(DeviceWebTest, HeadlessOnlyLogs) {
    engine::Device::Configure({.headless = true, .languageOption = "", .launcher = launcher.string()});
    engine::LogCapture log;
    // The call reports success although nothing is started.
    EXPECT_TRUE(engine::Device::OpenWebAddress("https://example.com"));
    engine::Device::WaitForLaunched();
    EXPECT_FALSE(fs::exists(record));
    EXPECT_TRUE(log.Contains("headless, not opened): https://example.com"));
}

TEST_F(DeviceWebTest, MissingLauncherIsAnErrorNotACrash) {
    engine::Device::Configure(
        {.headless = false, .languageOption = "", .launcher = (folder / "no-such-program").string()});
    engine::LogCapture log;
    EXPECT_FALSE(engine::Device::OpenWebAddress("https://example.com"));
    EXPECT_TRUE(log.Contains("cannot start"));
}

TEST_F(DeviceWebTest, LangOptionSetsTheLanguage) {
    engine::Device::Configure({.languageOption = "ru_RU"});
    EXPECT_EQ(engine::Device::Language(), engine::SystemLanguage::Russian);
    // The capture begins after the first Configure, so it holds only what follows.
    engine::LogCapture log;
    engine::Device::Configure({.languageOption = "xx"});
    EXPECT_EQ(engine::Device::Language(), engine::SystemLanguage::Unknown);
    EXPECT_TRUE(log.Contains("--lang xx"));
}

}  // namespace
