#pragma once
// The debug log: plain lines, no levels, never shown to the player. Lines go to standard
// error unless a LogCapture is alive, in which case the innermost capture collects them
// (tests assert on them; the automation console's `log` command reads them), or a sink is set
// (a window's run writes them to its log file), which then takes them instead.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

void Log(std::string_view line);

// Where lines go when no capture is alive; an empty function (the default) is standard error.
using LogSink = std::function<void(std::string_view line)>;
void SetLogSink(LogSink sink);

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return _lines; }
    // Hands over the lines captured so far and starts a fresh list.
    std::vector<std::string> Take();
    bool Contains(std::string_view fragment) const;

private:
    friend void Log(std::string_view line);

    // Where lines go when no capture is alive; an empty function (the default) is standard error.
    using LogSink = std::function<void(std::string_view line)>;
    void SetLogSink(LogSink sink);
    std::vector<std::string> _lines;
    LogCapture* _outer;
};

}  // namespace engine
