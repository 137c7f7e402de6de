#pragma once
// How an animation reaches the value it changes: a getter and a setter that take the target
// itself. The animation checks that its target is alive before every call, so an accessor
// never sees a destroyed object. Accessors are plain function pointers kept in static tables:
// starting an animation copies one pointer.
//
//     class Dial : public engine::Component { public: float Angle() const; void SetAngle(float); };
//     tweens.To(dial, engine::AccessOf<&Dial::Angle, &Dial::SetAngle>(), 90.f, 0.5f);
//     tweens.To(dial, engine::FieldAccess<&Dial::speed>(), 2.f, 0.5f);   // a plain member

#include <string>
#include <string_view>
#include <type_traits>

#include "Engine/Core/Ref.h"

namespace engine {

template <class T>
struct TweenAccess {
    T (*get)(Live& target) = nullptr;
    void (*set)(Live& target, T value) = nullptr;
    // A plain data member's address in the target, or null: such a value is written in place,
    // without a call, while the target is alive (components and objects never move).
    T* (*field)(Live& target) = nullptr;
};

// Texts are written as views; the setter copies what it keeps.
using TextAccess = TweenAccess<std::string_view>;

namespace detail {
template <class M>
struct GetterOf;
template <class C, class R>
struct GetterOf<R (C::*)() const> {
    using Class = C;
    using Value = std::remove_cvref_t<R>;
};
template <class M>
struct MemberOf;
template <class C, class V>
struct MemberOf<V C::*> {
    using Class = C;
    using Value = V;
};
// std::string values travel as views.
template <class V>
using Carried = std::conditional_t<std::is_same_v<V, std::string>, std::string_view, V>;

template <auto Getter, auto Setter>
struct PropertyAccess {
    using C = typename GetterOf<decltype(Getter)>::Class;
    using V = Carried<typename GetterOf<decltype(Getter)>::Value>;
    static constexpr TweenAccess<V> table = {
        [](Live& l) -> V { return (static_cast<C&>(l).*Getter)(); },
        [](Live& l, V v) {
            if constexpr (std::is_same_v<V, std::string_view>)
                (static_cast<C&>(l).*Setter)(std::string(v));
            else
                (static_cast<C&>(l).*Setter)(v);
        },
    };
};

template <auto Member>
struct MemberAccess {
    using C = typename MemberOf<decltype(Member)>::Class;
    using V = Carried<typename MemberOf<decltype(Member)>::Value>;
    static constexpr TweenAccess<V> table = {
        [](Live& l) -> V { return static_cast<C&>(l).*Member; },
        [](Live& l, V v) {
            if constexpr (std::is_same_v<V, std::string_view>)
                (static_cast<C&>(l).*Member).assign(v.data(), v.size());
            else
                static_cast<C&>(l).*Member = v;
        },
        [](Live& l) -> V* {
            if constexpr (std::is_same_v<V, typename MemberOf<decltype(Member)>::Value>)
                return &(static_cast<C&>(l).*Member);
            else
                return nullptr;
        },
    };
};
}  // namespace detail

// The accessor made of a const getter and a setter of the target's class.
template <auto Getter, auto Setter>
constexpr const auto& AccessOf() {
    return detail::PropertyAccess<Getter, Setter>::table;
}

// The accessor of a plain data member of the target's class.
template <auto Member>
constexpr const auto& FieldAccess() {
    return detail::MemberAccess<Member>::table;
}

}  // namespace engine
