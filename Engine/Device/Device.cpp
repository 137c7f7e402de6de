/*
 * Keeps the device settings and language in one function-local state and hands web addresses to
 * the system. An address first passes CheckWebAddress; a headless run then only logs it, a browser
 * build opens a tab, and other builds start the configured launcher as a child process. Child ids
 * stay in the state until Reap finds them ended, at a later opening or in WaitForLaunched.
 */
#include "Engine/Device/Device.h"

#include <spawn.h>
#include <sys/wait.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cerrno>
#include <cstring>
#include <vector>

#include "Engine/Core/Log.h"

extern char** environ;

namespace engine {

namespace {

struct DeviceState {
    DeviceSettings settings;
    SystemLanguage language = DetectSystemLanguage({});
    std::vector<pid_t> launched;
};

DeviceState& State() {
    static DeviceState state;
    return state;
}

// Drops children that have ended. With WNOHANG, waitpid returns 0 for one still running, so it
// stays listed; with wait set, the call blocks until the child exits. ECHILD means there is no
// such child left to wait for, so its id goes too.
void Reap(bool wait) {
    auto& launched = State().launched;
    std::erase_if(launched, [&](pid_t pid) {
        int status = 0;
        pid_t r = waitpid(pid, &status, wait ? 0 : WNOHANG);
        return r == pid || (r < 0 && errno == ECHILD);
    });
}

}  // namespace

void Device::Configure(DeviceSettings settings) {
    auto& s = State();
    // Read before settings is moved from below.
    s.language = DetectSystemLanguage(settings.languageOption);
    if (!settings.languageOption.empty() && s.language == SystemLanguage::Unknown)
        Log("device: --lang " + settings.languageOption + " is no language the game knows");
    s.settings = std::move(settings);
}

SystemLanguage Device::Language() {
    return State().language;
}

Status Device::OpenWebAddress(std::string_view address) {
    std::string shown(address);
    if (Status ok = CheckWebAddress(address); !ok) {
        Log("web address refused (" + ok.message() + "): " + shown);
        return ok;
    }
    auto& s = State();
    if (s.settings.headless) {
        Log("web address (headless, not opened): " + shown);
        return {};
    }
#ifdef __EMSCRIPTEN__
    // In a browser page the address opens in a new tab; a blocked pop-up is only logged. Asked
    // for with "noopener" the browser answers no window even when it opened one, so the tab
    // is cut from this page by hand instead.
    int opened = EM_ASM_INT(
        {
            var tab = window.open(UTF8ToString($0), '_blank');
            if (!tab) return 0;
            tab.opener = null;
            return 1;
        },
        shown.c_str());
    Log(std::string(opened ? "web address opened: " : "web address not opened (the browser blocked it): ") +
        shown);
    return {};
#else
    Reap(false);
    std::string program = s.settings.launcher;
    std::vector<char*> argv = {program.data(), shown.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, so errno is not read here. A result of 0 says
    // that a child was started, not that the launcher opened the address.
    int err = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (err != 0) {
        Error e = MakeError("cannot start " + program + ": " + std::strerror(err));
        Log("web address not opened (" + e.message + "): " + shown);
        return e;
    }
    s.launched.push_back(pid);
    Log("web address opened: " + shown);
    return {};
#endif
}

void Device::WaitForLaunched() {
    Reap(true);
}

}  // namespace engine
