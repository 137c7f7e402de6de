#pragma once
// The debug log: plain lines, no levels, never shown to the player. Lines go to standard
// error unless a LogCapture is alive, in which case the innermost capture collects them
// (tests assert on them; the automation console's `log` command reads them), or a sink is set
// (a window's run writes them to its log file), which then takes them instead.

#include <cstdint>
#include <functional>
#include <optional>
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
    // How much a capture that may live long (the console's, between two `log` commands) holds:
    // the newest lines within both limits, the older ones only counted.
    struct Bound {
        size_t lines;
        size_t bytes;
    };

    // Keeps every line.
    LogCapture();
    explicit LogCapture(Bound bound);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // With a bound, the newest lines: all that fit it, and never more than twice what it allows.
    const std::vector<std::string>& Lines() const { return _lines; }
    // Hands over the lines captured so far (with a bound, the newest that fit it) and starts a
    // fresh list.
    std::vector<std::string> Take();
    // How many older lines the bound has let go since the last Take (counting those Take would
    // let go now).
    uint64_t Dropped() const;
    bool Contains(std::string_view fragment) const;

private:
    friend void Log(std::string_view line);

    void Add(std::string_view line);
    // Lets the oldest lines go until the rest is within the bound.
    void Trim();
    // How many of the oldest lines must go for the rest to be within the bound.
    size_t Excess() const;

    std::vector<std::string> _lines;
    std::optional<Bound> _bound;
    size_t _bytes = 0;
    uint64_t _dropped = 0;
    LogCapture* _outer;
};

}  // namespace engine
