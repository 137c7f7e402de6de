#include "Engine/Core/Log.h"

#include <cstdio>

namespace engine {
namespace {
LogCapture* g_capture = nullptr;
LogSink& InstalledSink() {
    static LogSink sink;
    return sink;
}
}  // namespace

void SetLogSink(LogSink sink) {
    InstalledSink() = std::move(sink);
}

void Log(std::string_view line) {
    if (g_capture) {
        g_capture->_lines.emplace_back(line);
        return;
    }
    if (const LogSink& sink = InstalledSink()) {
        sink(line);
        return;
    }
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

LogCapture::LogCapture() : _outer(g_capture) {
    g_capture = this;
}
LogCapture::~LogCapture() {
    g_capture = _outer;
}

std::vector<std::string> LogCapture::Take() {
    std::vector<std::string> out;
    out.swap(_lines);
    return out;
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& l : _lines)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace engine
