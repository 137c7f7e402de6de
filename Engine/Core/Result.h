#pragma once
// Runtime failures travel as values: a Result<T> holds either a T or an Error whose message
// names the file, the object and the field. Game code never sees an exception.

#include <cassert>
#include <string>
#include <utility>
#include <variant>

namespace engine {

struct Error {
    std::string message;
};

template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : _v(std::move(value)) {}
    Result(Error error) : _v(std::move(error)) {}

    bool Ok() const { return _v.index() == 0; }
    explicit operator bool() const { return Ok(); }

    T& operator*() & {
        assert(Ok() && "reading the value of a failed Result");
        return std::get<0>(_v);
    }
    const T& operator*() const& {
        assert(Ok() && "reading the value of a failed Result");
        return std::get<0>(_v);
    }
    T&& operator*() && {
        assert(Ok() && "reading the value of a failed Result");
        return std::get<0>(std::move(_v));
    }
    T* operator->() { return &**this; }
    const T* operator->() const { return &**this; }

    const Error& error() const {
        assert(!Ok() && "reading the error of a successful Result");
        return std::get<1>(_v);
    }

private:
    std::variant<T, Error> _v;
};

// Success or an Error, for operations that produce nothing.
class [[nodiscard]] Status {
public:
    Status() = default;
    Status(Error error) : _error(std::move(error.message)), _failed(true) {}

    bool Ok() const { return !_failed; }
    explicit operator bool() const { return Ok(); }
    Error error() const { return Error{_error}; }
    const std::string& message() const { return _error; }

private:
    std::string _error;
    bool _failed = false;
};

inline Error MakeError(std::string message) {
    return Error{std::move(message)};
}

}  // namespace engine
