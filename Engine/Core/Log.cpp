/*
 * Routes each debug line to one place: the innermost living capture, else the installed sink, else
 * standard error. Captures form a stack through one global pointer, so they must end in the
 * reverse order of their creation.
 */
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
        g_capture->Add(line);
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
LogCapture::LogCapture(Bound bound) : LogCapture() {
    _bound = bound;
}
LogCapture::~LogCapture() {
    g_capture = _outer;
}

void LogCapture::Add(std::string_view line) {
    _lines.emplace_back(line);
    _bytes += line.size();
    // Trimming once the list holds twice the bound keeps each line's cost constant.
    if (_bound && (_lines.size() > 2 * _bound->lines || _bytes > 2 * _bound->bytes)) Trim();
}

// Applies the line limit first, then goes on until the bytes fit too. With limits of 3 lines and
// 10 bytes, four 4-byte lines lose one by count, leaving 12 bytes, then a second, so the result is
// 2. A newest line that alone exceeds the byte limit goes as well.
size_t LogCapture::Excess() const {
    if (!_bound) return 0;
    size_t first = _lines.size() > _bound->lines ? _lines.size() - _bound->lines : 0;
    size_t bytes = _bytes;
    for (size_t i = 0; i < first; ++i)
        bytes -= _lines[i].size();
    while (first < _lines.size() && bytes > _bound->bytes)
        bytes -= _lines[first++].size();
    return first;
}

void LogCapture::Trim() {
    const size_t gone = Excess();
    for (size_t i = 0; i < gone; ++i)
        _bytes -= _lines[i].size();
    _lines.erase(_lines.begin(), _lines.begin() + static_cast<std::ptrdiff_t>(gone));
    _dropped += gone;
}

uint64_t LogCapture::Dropped() const {
    return _dropped + Excess();
}

std::vector<std::string> LogCapture::Take() {
    // Add lets the list grow to twice the bound, so the surplus must go before the hand-over.
    if (_bound) Trim();
    std::vector<std::string> out;
    out.swap(_lines);
    _bytes = 0;
    _dropped = 0;
    return out;
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& l : _lines)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace engine
