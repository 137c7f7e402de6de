#pragma once
// Reflection by visitor. Every component and record lists its fields once:
//
//     template <class V> void Reflect(V& v) {
//         v.Field("Duration", Duration);
//         v.Method("Add", &WalletMB::Add);
//     }
//
// TypeOf<T>() runs that list once on a default-constructed prototype and keeps the result: the
// fields (name, value type, offset), properties (getter and setter) and methods (no argument,
// or one of bool, int, float, text or enum). The scene loader, the JSON store, template copies
// and the automation console all read this one list.
//
// Value types are described by ValueTraits<T>; supported out of the box: bool, integers,
// floats, std::string, enums (with EnumEntries found by argument-dependent lookup), std::vector,
// records (anything with a Reflect member), Ref<T> (ValueTraits in RefValue.h) and Asset<T>
// (Content.h).

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Engine/Core/Json.h"
#include "Engine/Core/Result.h"

namespace engine {

class Live;
class Object;
class Component;
class Content;
struct TypeInfo;

// Finds scene objects by path ("/Root/Child") for reading references.
class ObjectLookup {
public:
    virtual ~ObjectLookup() = default;
    virtual Object* FindObject(std::string_view path) const = 0;
};

struct ReadContext {
    const ObjectLookup* lookup = nullptr;  // null: references cannot be read
    Content* content = nullptr;            // null: assets cannot be read
    // Authored content is strict (an unknown key is an error); saved data ignores unknown keys.
    bool strict = false;
};

struct WriteContext {
    // The console shows enums by name; saved data keeps them as numbers.
    bool enumsAsNames = false;
};

// Maps originals to their copies while a template is copied, so references inside the copied
// tree point at the copies and references outside it stay.
struct CopyContext {
    std::unordered_map<const Live*, Live*> remap;
    Live* Map(Live* original) const {
        auto it = remap.find(original);
        return it == remap.end() ? original : it->second;
    }
};

enum class ValueKind { Bool, Int, Float, String, Enum, Record, List, Ref, Asset, Other };

struct EnumEntry {
    const char* name;
    int64_t value;
};

struct ValueType {
    std::string name;
    ValueKind kind = ValueKind::Other;
    Status (*read)(void* dst, const Json& in, ReadContext& ctx) = nullptr;
    void (*write)(const void* src, Json& out, const WriteContext& ctx) = nullptr;
    void (*copy)(void* dst, const void* src, const CopyContext& ctx) = nullptr;
    // Reads into a scratch value: validates authored data without a place to put it.
    Status (*check)(const Json& in, ReadContext& ctx) = nullptr;
    const TypeInfo* (*record)() = nullptr;    // Record: its fields
    const ValueType* (*element)() = nullptr;  // List: the element type
    size_t (*size)(const void* list) = nullptr;
    void* (*at)(void* list, size_t index) = nullptr;
    // A shared record, or an asset that is a record: the record it points at, or null when
    // empty (`record` describes it).
    void* (*deref)(void* pointer) = nullptr;
    std::vector<EnumEntry> enumEntries;  // Enum
};

struct FieldInfo {
    std::string name;
    const ValueType* type = nullptr;
    std::ptrdiff_t offset = -1;  // -1: a property reached through get and set
    std::function<Json(const void* self, const WriteContext&)> get;
    std::function<Status(void* self, const Json&, ReadContext&)> set;

    bool IsProperty() const { return offset < 0; }
    void* Address(void* self) const { return static_cast<char*>(self) + offset; }
    const void* Address(const void* self) const { return static_cast<const char*>(self) + offset; }
    Json Get(const void* self, const WriteContext& ctx = {}) const;
    Status Set(void* self, const Json& value, ReadContext& ctx) const;
};

struct MethodInfo {
    std::string name;
    const ValueType* argument = nullptr;  // null: takes nothing
    const ValueType* result = nullptr;    // null: returns nothing
    std::function<Result<Json>(void* self, const Json* argument, ReadContext&)> invoke;
};

struct TypeInfo {
    std::string name;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    const FieldInfo* FindField(std::string_view name) const;
    const MethodInfo* FindMethod(std::string_view name) const;
    // Fills the fields named in `in` (an object); missing keys keep their values.
    Status Read(void* self, const Json& in, ReadContext& ctx) const;
    // Writes the plain fields (not properties) in declaration order.
    void Write(const void* self, Json& out, const WriteContext& ctx) const;
    void Copy(void* dst, const void* src, const CopyContext& ctx) const;
};

std::string DemangledName(const std::type_info& type);

// Joins a field name onto the message of an error inside it: "Speed: expected a number",
// "Setting.Speed: ...", "Items[2]: ...".
Error FieldError(std::string_view field, const Error& inner);
Error ElementError(size_t index, const Error& inner);
std::string JsonKindName(const Json& j);
// Compact JSON text that never throws (invalid UTF-8 is replaced).
std::string JsonText(const Json& j);
// The same, cut to one short line for an error message.
std::string JsonTextForError(const Json& j);
// `text` as an error message quotes it: past 200 bytes it is cut (at a whole character) and
// ends in "...".
std::string TextForError(std::string_view text);

template <class T, class Enable = void>
struct ValueTraits;  // not reflectable: specialise ValueTraits or give the type a Reflect member

template <class T>
const ValueType& ValueTypeOf();

template <class T>
const TypeInfo& TypeOf();

namespace detail {
template <class T>
concept HasEnumEntries = std::is_enum_v<T> && requires {
    EnumEntries(T{});
};
// The double nearest to the shortest decimal that reads back as `value`, so a float field
// writes as 0.1 rather than 0.10000000149011612.
double WidenShortest(float value);
}  // namespace detail

// The visitor that TypeOf<T> passes to T::Reflect.
template <class T>
class Reflector {
public:
    Reflector(TypeInfo& info, T& prototype) : _info(info), _base(&prototype) {}

    template <class M>
    void Field(std::string_view name, M& member) {
        FieldInfo f;
        f.name = std::string(name);
        f.type = &ValueTypeOf<M>();
        f.offset = reinterpret_cast<const char*>(&member) - reinterpret_cast<const char*>(_base);
        _info.fields.push_back(std::move(f));
    }

    // A value reached through a getter and a setter, for engine properties such as `enabled`.
    template <class C, class P, class S>
    void Property(std::string_view name, P (C::*getter)() const, void (C::*setter)(S)) {
        using Value = std::remove_cvref_t<P>;
        FieldInfo f;
        f.name = std::string(name);
        f.type = &ValueTypeOf<Value>();
        f.get = [getter](const void* self, const WriteContext& ctx) {
            const C* obj = static_cast<const T*>(self);
            Value v = (obj->*getter)();
            Json out;
            ValueTraits<Value>::Write(&v, out, ctx);
            return out;
        };
        if (setter) {
            f.set = [setter](void* self, const Json& in, ReadContext& ctx) -> Status {
                Value v{};
                if (Status s = ValueTraits<Value>::Read(&v, in, ctx); !s) return s;
                C* obj = static_cast<T*>(self);
                (obj->*setter)(std::move(v));
                return {};
            };
        }
        _info.fields.push_back(std::move(f));
    }

    // A read-only property: the console's `set` on it is refused.
    template <class C, class P>
    void Property(std::string_view name, P (C::*getter)() const) {
        Property(name, getter, static_cast<void (C::*)(std::remove_cvref_t<P>)>(nullptr));
    }

    template <class C, class R, class... A>
    void Method(std::string_view name, R (C::*fn)(A...)) {
        AddMethod<C, R, A...>(name, [fn](void* self, auto&&... args) -> R {
            return (static_cast<C*>(static_cast<T*>(self))->*fn)(std::forward<decltype(args)>(args)...);
        });
    }
    template <class C, class R, class... A>
    void Method(std::string_view name, R (C::*fn)(A...) const) {
        AddMethod<C, R, A...>(name, [fn](void* self, auto&&... args) -> R {
            return (static_cast<const C*>(static_cast<T*>(self))->*fn)(std::forward<decltype(args)>(args)...);
        });
    }

private:
    template <class C, class R, class... A, class Call>
    void AddMethod(std::string_view name, Call call) {
        static_assert(sizeof...(A) <= 1, "reflected methods take at most one argument");
        MethodInfo m;
        m.name = std::string(name);
        if constexpr (!std::is_void_v<R>) m.result = &ValueTypeOf<std::remove_cvref_t<R>>();
        if constexpr (sizeof...(A) == 1) {
            using Arg = std::remove_cvref_t<std::tuple_element_t<0, std::tuple<A...>>>;
            m.argument = &ValueTypeOf<Arg>();
            m.invoke = [call](void* self, const Json* in, ReadContext& ctx) -> Result<Json> {
                if (!in) return MakeError("expects an argument");
                Arg arg{};
                if (Status s = ValueTraits<Arg>::Read(&arg, *in, ctx); !s) return s.error();
                return Finish<R>([&] { return call(self, std::move(arg)); });
            };
        } else {
            m.invoke = [call](void* self, const Json* in, ReadContext&) -> Result<Json> {
                if (in && !in->is_null()) return MakeError("takes no argument");
                return Finish<R>([&] { return call(self); });
            };
        }
        _info.methods.push_back(std::move(m));
    }

    template <class R, class F>
    static Result<Json> Finish(F&& f) {
        if constexpr (std::is_void_v<R>) {
            f();
            return Json(nullptr);
        } else {
            using Value = std::remove_cvref_t<R>;
            Value v = f();
            Json out;
            ValueTraits<Value>::Write(&v, out, WriteContext{.enumsAsNames = true});
            return out;
        }
    }

    TypeInfo& _info;
    T* _base;
};

namespace detail {
// Defined in Component.h: the properties every component shows (its `enabled` switch).
template <class T>
void AddComponentProperties(Reflector<T>& r);
template <class T>
concept Reflectable = requires(T& t, Reflector<T>& r) {
    t.Reflect(r);
};
}  // namespace detail

template <class T>
const TypeInfo& TypeOf() {
    static const TypeInfo info = [] {
        TypeInfo i;
        i.name = DemangledName(typeid(T));
        T prototype{};
        Reflector<T> r(i, prototype);
        // Every component shows its on/off switch first.
        if constexpr (std::is_base_of_v<Component, T>) detail::AddComponentProperties(r);
        if constexpr (detail::Reflectable<T>) prototype.Reflect(r);
        return i;
    }();
    return info;
}

template <class T>
const ValueType& ValueTypeOf() {
    static const ValueType type = [] {
        ValueType t;
        using Tr = ValueTraits<T>;
        t.name = Tr::Name();
        t.kind = Tr::kKind;
        t.read = [](void* dst, const Json& in, ReadContext& ctx) {
            return Tr::Read(static_cast<T*>(dst), in, ctx);
        };
        t.write = [](const void* src, Json& out, const WriteContext& ctx) {
            Tr::Write(static_cast<const T*>(src), out, ctx);
        };
        t.copy = [](void* dst, const void* src, const CopyContext& ctx) {
            Tr::Copy(static_cast<T*>(dst), static_cast<const T*>(src), ctx);
        };
        t.check = [](const Json& in, ReadContext& ctx) {
            T scratch{};
            return Tr::Read(&scratch, in, ctx);
        };
        if constexpr (requires { Tr::Describe(t); }) Tr::Describe(t);
        return t;
    }();
    return type;
}

// ---- value traits of the basic kinds ----

template <class T>
struct PlainCopy {
    static void Copy(T* dst, const T* src, const CopyContext&) { *dst = *src; }
};

template <>
struct ValueTraits<bool> : PlainCopy<bool> {
    static constexpr ValueKind kKind = ValueKind::Bool;
    static std::string Name() { return "bool"; }
    static Status Read(bool* dst, const Json& in, ReadContext&) {
        if (!in.is_boolean()) return MakeError("expected true or false, got " + JsonKindName(in));
        *dst = in.get<bool>();
        return {};
    }
    static void Write(const bool* src, Json& out, const WriteContext&) { out = *src; }
};

template <class T>
struct ValueTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> : PlainCopy<T> {
    static constexpr ValueKind kKind = ValueKind::Int;
    static std::string Name() { return "int"; }
    static Status Read(T* dst, const Json& in, ReadContext&) {
        if (in.is_number_integer()) {
            if (in.is_number_unsigned()) {
                auto v = in.get<uint64_t>();
                if (v > static_cast<uint64_t>(std::numeric_limits<T>::max()))
                    return MakeError("number out of range");
                *dst = static_cast<T>(v);
                return {};
            }
            auto v = in.get<int64_t>();
            if (v < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
                (v > 0 && static_cast<uint64_t>(v) > static_cast<uint64_t>(std::numeric_limits<T>::max())))
                return MakeError("number out of range");
            *dst = static_cast<T>(v);
            return {};
        }
        return MakeError("expected a whole number, got " + JsonKindName(in));
    }
    static void Write(const T* src, Json& out, const WriteContext&) { out = *src; }
};

// The smallest magnitude that a T would round to infinity: anything below it reads as the
// nearest T, even a little past its largest (3.4028235e+38 as a float).
template <class T>
double RoundsToInfinity() {
    const double largest = static_cast<double>(std::numeric_limits<T>::max());
    const double below = static_cast<double>(std::nextafter(std::numeric_limits<T>::max(), T(0)));
    return largest + (largest - below) / 2;
}

template <class T>
struct ValueTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> : PlainCopy<T> {
    static constexpr ValueKind kKind = ValueKind::Float;
    static std::string Name() { return "float"; }
    static Status Read(T* dst, const Json& in, ReadContext&) {
        if (!in.is_number()) return MakeError("expected a number, got " + JsonKindName(in));
        // 1e308 is a fine double but no float: it would become infinity.
        const double wide = in.get<double>();
        if (!std::isfinite(wide) || std::fabs(wide) >= RoundsToInfinity<T>())
            return MakeError("number out of range");
        *dst = static_cast<T>(wide);
        return {};
    }
    static void Write(const T* src, Json& out, const WriteContext&) {
        if constexpr (std::is_same_v<T, float>)
            out = detail::WidenShortest(*src);
        else
            out = *src;
    }
};

template <>
struct ValueTraits<std::string> : PlainCopy<std::string> {
    static constexpr ValueKind kKind = ValueKind::String;
    static std::string Name() { return "text"; }
    static Status Read(std::string* dst, const Json& in, ReadContext&) {
        if (!in.is_string()) return MakeError("expected a text, got " + JsonKindName(in));
        *dst = in.get<std::string>();
        return {};
    }
    static void Write(const std::string* src, Json& out, const WriteContext&) { out = *src; }
};

// Enums: declare `constexpr auto EnumEntries(MyEnum) { return std::array{EnumEntry{"A", 0}, ...}; }`
// beside the enum (a friend inside the class for a nested enum). Read by name or by number.
template <class T>
requires detail::HasEnumEntries<T>
struct ValueTraits<T> : PlainCopy<T> {
    static constexpr ValueKind kKind = ValueKind::Enum;
    static std::string Name() { return DemangledName(typeid(T)); }
    static Status Read(T* dst, const Json& in, ReadContext&) {
        for (const auto& e : EnumEntries(T{})) {
            if ((in.is_string() && in.get<std::string>() == e.name) ||
                (in.is_number_integer() && in.get<int64_t>() == e.value)) {
                *dst = static_cast<T>(e.value);
                return {};
            }
        }
        std::string names;
        for (const auto& e : EnumEntries(T{}))
            names += (names.empty() ? "" : ", ") + std::string(e.name);
        return MakeError("expected one of " + names + ", got " + JsonTextForError(in));
    }
    static void Write(const T* src, Json& out, const WriteContext& ctx) {
        auto v = static_cast<int64_t>(*src);
        if (ctx.enumsAsNames)
            for (const auto& e : EnumEntries(T{}))
                if (e.value == v) {
                    out = e.name;
                    return;
                }
        out = v;
    }
    static void Describe(ValueType& t) {
        for (const auto& e : EnumEntries(T{}))
            t.enumEntries.push_back({e.name, e.value});
    }
};

// A shared record reads and writes like the record itself, null when empty. Reading into an
// empty pointer makes a new record; a copy shares nothing (it copies the record).
template <class E>
requires detail::Reflectable<E>
struct ValueTraits<std::shared_ptr<E>> {
    static constexpr ValueKind kKind = ValueKind::Record;
    static std::string Name() { return TypeOf<E>().name; }
    static Status Read(std::shared_ptr<E>* dst, const Json& in, ReadContext& ctx) {
        if (in.is_null()) {
            dst->reset();
            return {};
        }
        auto value = std::make_shared<E>();
        if (Status s = TypeOf<E>().Read(value.get(), in, ctx); !s) return s;
        *dst = std::move(value);
        return {};
    }
    static void Write(const std::shared_ptr<E>* src, Json& out, const WriteContext& ctx) {
        if (!*src) {
            out = nullptr;
            return;
        }
        TypeOf<E>().Write(src->get(), out, ctx);
    }
    static void Copy(std::shared_ptr<E>* dst, const std::shared_ptr<E>* src, const CopyContext& ctx) {
        if (!*src) {
            dst->reset();
            return;
        }
        auto value = std::make_shared<E>();
        TypeOf<E>().Copy(value.get(), src->get(), ctx);
        *dst = std::move(value);
    }
    static void Describe(ValueType& t) {
        t.record = [] { return &TypeOf<E>(); };
        t.deref = [](void* p) -> void* { return static_cast<std::shared_ptr<E>*>(p)->get(); };
    }
};

// An optional value reads and writes null for "none".
template <class E>
struct ValueTraits<std::optional<E>> {
    static constexpr ValueKind kKind = ValueTraits<E>::kKind;
    static std::string Name() { return "optional " + ValueTraits<E>::Name(); }
    static Status Read(std::optional<E>* dst, const Json& in, ReadContext& ctx) {
        if (in.is_null()) {
            dst->reset();
            return {};
        }
        E value{};
        if (Status s = ValueTraits<E>::Read(&value, in, ctx); !s) return s;
        *dst = std::move(value);
        return {};
    }
    static void Write(const std::optional<E>* src, Json& out, const WriteContext& ctx) {
        if (!*src) {
            out = nullptr;
            return;
        }
        ValueTraits<E>::Write(&**src, out, ctx);
    }
    static void Copy(std::optional<E>* dst, const std::optional<E>* src, const CopyContext& ctx) {
        if (!*src) {
            dst->reset();
            return;
        }
        if (!*dst) dst->emplace();
        ValueTraits<E>::Copy(&**dst, &**src, ctx);
    }
    // An optional record is walked into like the record it holds, and is empty when it holds none.
    static void Describe(ValueType& t) {
        if constexpr (detail::Reflectable<E>) {
            t.record = [] { return &TypeOf<E>(); };
            t.deref = [](void* p) -> void* {
                auto* o = static_cast<std::optional<E>*>(p);
                return o->has_value() ? &**o : nullptr;
            };
        }
    }
};

template <class E>
struct ValueTraits<std::vector<E>> {
    static constexpr ValueKind kKind = ValueKind::List;
    static std::string Name() { return "list of " + ValueTraits<E>::Name(); }
    static Status Read(std::vector<E>* dst, const Json& in, ReadContext& ctx) {
        if (!in.is_array()) return MakeError("expected a list, got " + JsonKindName(in));
        std::vector<E> out(in.size());
        for (size_t i = 0; i < in.size(); ++i)
            if (Status s = ValueTraits<E>::Read(&out[i], in[i], ctx); !s) return ElementError(i, s.error());
        *dst = std::move(out);
        return {};
    }
    static void Write(const std::vector<E>* src, Json& out, const WriteContext& ctx) {
        out = Json::array();
        for (const auto& e : *src) {
            Json j;
            ValueTraits<E>::Write(&e, j, ctx);
            out.push_back(std::move(j));
        }
    }
    static void Copy(std::vector<E>* dst, const std::vector<E>* src, const CopyContext& ctx) {
        dst->resize(src->size());
        for (size_t i = 0; i < src->size(); ++i)
            ValueTraits<E>::Copy(&(*dst)[i], &(*src)[i], ctx);
    }
    static void Describe(ValueType& t) {
        t.element = [] { return &ValueTypeOf<E>(); };
        t.size = [](const void* l) { return static_cast<const std::vector<E>*>(l)->size(); };
        t.at = [](void* l, size_t i) -> void* { return &(*static_cast<std::vector<E>*>(l))[i]; };
    }
};

template <class T>
requires detail::Reflectable<T> &&(!std::is_base_of_v<Component, T>)struct ValueTraits<T> {
    static constexpr ValueKind kKind = ValueKind::Record;
    static std::string Name() { return TypeOf<T>().name; }
    static Status Read(T* dst, const Json& in, ReadContext& ctx) { return TypeOf<T>().Read(dst, in, ctx); }
    static void Write(const T* src, Json& out, const WriteContext& ctx) { TypeOf<T>().Write(src, out, ctx); }
    static void Copy(T* dst, const T* src, const CopyContext& ctx) { TypeOf<T>().Copy(dst, src, ctx); }
    static void Describe(ValueType& t) {
        t.record = [] { return &TypeOf<T>(); };
    }
};

}  // namespace engine
