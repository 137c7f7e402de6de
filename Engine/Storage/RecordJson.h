#pragma once
// The saved JSON form of a record, through its Reflect list: compact (no spaces or line breaks),
// keys in declaration order, integers in decimal, floats as the shortest text that reads back,
// enums as numbers, texts as UTF-8 with JSON escapes. Reading tolerates missing keys (they keep
// construction defaults) and unknown keys (ignored); anything else wrong gives an error naming
// the field, never an exception.

#include <string>
#include <string_view>

#include "Engine/Core/Json.h"
#include "Engine/Core/Reflection.h"
#include "Engine/Core/Result.h"

namespace engine {

// The JSON value, or an error when `text` is not JSON (empty text included).
Result<Json> ParseJsonText(std::string_view text);

namespace detail {
std::string WriteJsonOfType(const ValueType& type, const void* value);
}

template <class T>
std::string WriteRecordJson(const T& record) {
    return detail::WriteJsonOfType(ValueTypeOf<T>(), &record);
}

template <class T>
Result<T> ReadRecordJson(std::string_view text) {
    auto j = ParseJsonText(text);
    if (!j) return j.error();
    T record{};
    ReadContext ctx;
    ctx.strict = false;
    if (Status s = ValueTraits<T>::Read(&record, *j, ctx); !s) return s.error();
    return record;
}

}  // namespace engine
