/*
 * Turns a value into compact JSON text by walking its runtime type description, and parses text
 * back into a Json tree. WriteJsonOfType owns the output string and lends it to a StreamWriter,
 * which recurses through records and lists and appends as it goes. Strings are escaped by
 * AppendJsonString, and the remaining kinds pass through one reused Json value and the library's
 * serializer. Both routes append to the same string, so the order of calls is the order of the
 * text.
 */
#include "Engine/Storage/RecordJson.h"

#include "Engine/Storage/JsonWriterInternal.h"

namespace engine {

namespace {

// Decodes each sequence to its code point, because the byte pattern alone cannot reveal overlong
// forms or surrogates. Here n counts the bytes after the lead: C3 A9 gives n = 1 and cp = 3, then
// (3 << 6) | 0x29 = 0xE9, which is accepted.
bool IsValidUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t n = 0;
        uint32_t cp = 0;
        if ((c & 0xe0) == 0xc0) {
            n = 1, cp = c & 0x1f;
        } else if ((c & 0xf0) == 0xe0) {
            n = 2, cp = c & 0x0f;
        } else if ((c & 0xf8) == 0xf0) {
            n = 3, cp = c & 0x07;
        } else {
            // A continuation byte in lead position (0x80 to 0xBF) or a lead of 0xF8 and above ends
            // up here.
            return false;
        }
        // i + n is the index of the last byte needed, so reaching size() means the sequence is cut
        // short.
        if (i + n >= s.size()) return false;
        for (size_t k = 1; k <= n; ++k) {
            auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xc0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3f);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if ((n == 1 && cp < 0x80) || (n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000) || cp > 0x10ffff ||
            (cp >= 0xd800 && cp <= 0xdfff))
            return false;
        i += n + 1;
    }
    return true;
}

// Writes a value through its reflected type straight into the text: no Json tree, so a save
// costs little more than the text itself.
class StreamWriter {
public:
    // The serializer's adapter and _out refer to the same string, which must outlive the writer.
    // With the replace handler, malformed UTF-8 in a dumped value becomes a replacement character
    // instead of an exception.
    explicit StreamWriter(std::string& out)
        : _out(out),
          _serializer(nlohmann::detail::output_adapter<char, std::string>(out), ' ',
                      Json::error_handler_t::replace) {}

    void Value(const ValueType& type, const void* value) {
        switch (type.kind) {
            case ValueKind::Record: {
                _out += '{';
                bool first = true;
                for (const FieldInfo& f : type.record()->fields) {
                    // Skipped before the comma is handled, so a property in first place leaves no
                    // stray comma behind.
                    if (f.IsProperty()) continue;
                    if (!first) _out += ',';
                    first = false;
                    detail::AppendJsonString(_out, f.name);
                    _out += ':';
                    Value(*f.type, f.Address(value));
                }
                _out += '}';
                return;
            }
            case ValueKind::List: {
                _out += '[';
                const ValueType& element = *type.element();
                size_t n = type.size(value);
                for (size_t i = 0; i < n; ++i) {
                    if (i) _out += ',';
                    // The accessor wants a mutable pointer, hence the cast; Value takes the
                    // element back as const and only reads it.
                    Value(element, type.at(const_cast<void*>(value), i));
                }
                _out += ']';
                return;
            }
            case ValueKind::String:
                // The only text kind is std::string (ValueTraits<std::string>).
                detail::AppendJsonString(_out, *static_cast<const std::string*>(value));
                return;
            default:
                // Numbers, booleans and enums need no heap here; references and assets are rare.
                type.write(value, _scratch, WriteContext{});
                // Arguments: no pretty printing, no ASCII-only escaping, no indent. The library
                // writes a non-finite float as null.
                _serializer.dump(_scratch, false, false, 0);
                return;
        }
    }

private:
    std::string& _out;
    nlohmann::detail::serializer<Json> _serializer;
    Json _scratch;
};

}  // namespace

namespace detail {

void AppendJsonString(std::string& out, std::string_view text) {
    // Malformed text is handed over whole, and the early return keeps the quotes below from being
    // added as well.
    if (!IsValidUtf8(text)) {
        out += JsonText(Json(std::string(text)));
        return;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (char ch : text) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and pass the c < 0x20
        // test as a control character.
        auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += kHex[c >> 4];
                    out += kHex[c & 0xf];
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
}

// `value` must point to an object of exactly the type that `type` describes, since it is read
// through untyped addresses.
std::string WriteJsonOfType(const ValueType& type, const void* value) {
    std::string out;
    out.reserve(1024);
    StreamWriter(out).Value(type, value);
    return out;
}

}  // namespace detail

Result<Json> ParseJsonText(std::string_view text) {
    if (text.empty()) return MakeError("empty text");
    return ParseJson(text);
}

}  // namespace engine
