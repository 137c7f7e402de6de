/*
 * Moves reflected objects to and from JSON and builds the error texts for that. TypeInfo walks its
 * field list and hands each value to the field's own type through read, write and copy functions,
 * so nested types recurse. Errors travel back up as values, and each level puts its field name or
 * index in front, which ends in a full path to the bad value.
 */
#include "Engine/Core/Reflection.h"

#include <cxxabi.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace engine {

std::string DemangledName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> raw(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                               std::free);
    std::string name = status == 0 && raw ? raw.get() : type.name();
    // Engine types are named without their namespace, as authors and the console see them.
    for (std::string_view prefix : {"engine::"}) {
        // Repeats until no prefix is left, since template arguments carry it too:
        // engine::Ref<engine::Object> becomes Ref<Object>.
        for (size_t at; (at = name.find(prefix)) != std::string::npos;)
            name.erase(at, prefix.size());
    }
    return name;
}

namespace detail {
double WidenShortest(float value) {
    if (!std::isfinite(value)) return value;
    char text[64];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    double wide = value;
    if (ec == std::errc()) std::from_chars(text, end, wide);
    return wide;
}
}  // namespace detail

namespace {
bool IsSubPath(const std::string& m) {
    return !m.empty() && (m[0] == '.' || m[0] == '[');
}
}  // namespace

// The colon goes in only once, before the innermost message. "is read-only" becomes ".price: is
// read-only", then "[2].price: is read-only" through ElementError, then ".items[2].price: is
// read-only".
Error FieldError(std::string_view field, const Error& inner) {
    const std::string& m = inner.message;
    return Error{std::string(field) + (IsSubPath(m) ? m : ": " + m)};
}

Error ElementError(size_t index, const Error& inner) {
    const std::string& m = inner.message;
    return Error{"[" + std::to_string(index) + "]" + (IsSubPath(m) ? m : ": " + m)};
}

std::string JsonKindName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return j.get<bool>() ? "true" : "false";
        case Json::value_t::string:
            return "a text";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::number_float:
            return "a fractional number";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "a number";
        default:
            return "an unreadable value";
    }
}

std::string JsonText(const Json& j) {
    // The replace handler matters: by default dump throws on invalid UTF-8.
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string TextForError(std::string_view text) {
    // An error message stays one readable line, whatever the value.
    constexpr size_t kLongest = 200;
    if (text.size() <= kLongest) return std::string(text);
    size_t cut = kLongest;
    // Looks at the first byte to be dropped. If a three-byte character starts at byte 199, byte
    // 200 is a continuation, so the cut moves back to 199.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;  // not inside a UTF-8 sequence
    return std::string(text.substr(0, cut)) + "...";
}

std::string JsonTextForError(const Json& j) {
    return TextForError(JsonText(j));
}

Json FieldInfo::Get(const void* self, const WriteContext& ctx) const {
    if (IsProperty()) return get(self, ctx);
    Json out;
    type->write(Address(self), out, ctx);
    return out;
}

Status FieldInfo::Set(void* self, const Json& value, ReadContext& ctx) const {
    // A property has no address to read into; one without a setter refuses every value.
    if (IsProperty()) {
        if (!set) return MakeError("is read-only");
        return set(self, value, ctx);
    }
    return type->read(Address(self), value, ctx);
}

const FieldInfo* TypeInfo::FindField(std::string_view n) const {
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view n) const {
    for (const auto& m : methods)
        if (m.name == n) return &m;
    return nullptr;
}

// Follows the order of the input, not of the fields. Fields the input leaves out keep their
// values, and an error stops the walk with the earlier fields already set.
Status TypeInfo::Read(void* self, const Json& in, ReadContext& ctx) const {
    if (!in.is_object()) return MakeError("expected an object, got " + JsonKindName(in));
    for (auto it = in.begin(); it != in.end(); ++it) {
        const FieldInfo* f = FindField(it.key());
        if (!f) {
            if (ctx.strict) return Error{"." + it.key() + ": unknown field of " + name};
            continue;
        }
        if (Status s = f->Set(self, it.value(), ctx); !s) return FieldError("." + f->name, s.error());
    }
    return {};
}

void TypeInfo::Write(const void* self, Json& out, const WriteContext& ctx) const {
    out = Json::object();
    for (const auto& f : fields) {
        // Properties are left out here and in Copy; Get still reads them one at a time.
        if (f.IsProperty()) continue;
        f.type->write(f.Address(self), out[f.name], ctx);
    }
}

void TypeInfo::Copy(void* dst, const void* src, const CopyContext& ctx) const {
    for (const auto& f : fields)
        if (!f.IsProperty()) f.type->copy(f.Address(dst), f.Address(src), ctx);
}

}  // namespace engine
