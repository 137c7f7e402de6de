#pragma once
// How Ref<T> fields read and write: "@/Root/Child" for an object, "@/Root/Child:Type" for a
// component of that registered type (without ":Type", the first component that is a T), and
// null for an empty reference.

#include <type_traits>

#include "Engine/Core/Ref.h"
#include "Engine/Core/Reflection.h"

namespace engine {

class Object;

namespace detail {
Result<Live*> ReadReference(const Json& in, ReadContext& ctx, bool wantObject, bool (*accepts)(Live*),
                            const std::string& typeName);
Json WriteReference(Live* target);
}  // namespace detail

template <class T>
struct ValueTraits<Ref<T>> {
    static constexpr ValueKind kKind = ValueKind::Ref;
    static std::string Name() { return "reference to " + DemangledName(typeid(T)); }
    static Status Read(Ref<T>* dst, const Json& in, ReadContext& ctx) {
        auto r = detail::ReadReference(
            in, ctx, std::is_same_v<T, Object>, [](Live* p) { return dynamic_cast<T*>(p) != nullptr; },
            DemangledName(typeid(T)));
        if (!r) return r.error();
        *dst = Ref<T>(dynamic_cast<T*>(*r));
        return {};
    }
    static void Write(const Ref<T>* src, Json& out, const WriteContext&) {
        out = detail::WriteReference(src->Get());
    }
    static void Copy(Ref<T>* dst, const Ref<T>* src, const CopyContext& ctx) {
        T* target = src->Get();
        *dst = Ref<T>(target ? dynamic_cast<T*>(ctx.Map(target)) : nullptr);
    }
};

}  // namespace engine
