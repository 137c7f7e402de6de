#pragma once
// An authored record read from its file writes out as JSON that reads back, strictly, to a
// record that writes the same JSON.

#include "Engine/Core/Content.h"
#include "Engine/Core/Reflection.h"
#include "FuzzSupport.h"

namespace fuzz {

template <class T>
void CheckRoundTrip(const T& record, engine::Content& content) {
    engine::Json first;
    engine::TypeOf<T>().Write(&record, first, engine::WriteContext{});
    T back{};
    engine::ReadContext ctx;
    ctx.content = &content;
    ctx.strict = true;
    engine::Status read = engine::TypeOf<T>().Read(&back, first, ctx);
    FUZZ_CHECK(read, "a record written out reads back");
    engine::Json second;
    engine::TypeOf<T>().Write(&back, second, engine::WriteContext{});
    FUZZ_CHECK(first == second, "a record read back writes the same JSON");
}

}  // namespace fuzz
