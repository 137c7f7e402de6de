#pragma once
// An authored action list: operations on scene objects chosen by the scene's author, run in
// list order. Each entry switches an object on or off, switches a component on or off, or
// calls a reflected operation of a component (with an optional argument). In a scene file:
//
//   [ {"target": "@/Panel", "setActive": false},
//     {"target": "@/Panel:Button", "setEnabled": true},
//     {"target": "@/Boot:Initer", "call": "OnInitialized"},
//     {"target": "@/Boot:Volume", "call": "Set", "arg": 0.5} ]
//
// Entries whose target is gone by the time the list runs are skipped.
//
// Lists may run inside one another (a button's click clicks another button), but no deeper than
// kDeepestNesting and to no more than kMostCalls calls from the outermost list: past either, the
// call is refused with one log line naming its target and the whole chain stops there. A list
// that reaches itself again (a button that clicks itself, two that click each other) so ends
// instead of running until the stack is gone.

#include <string>
#include <vector>

#include "Engine/Core/Json.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Reflection.h"

namespace engine {

class Object;
class Component;

struct AuthoredAction {
    enum class Kind { SetActive, SetEnabled, Call };
    Kind kind = Kind::Call;
    Ref<Object> object;        // SetActive
    Ref<Component> component;  // SetEnabled, Call
    bool value = false;        // SetActive, SetEnabled
    std::string method;        // Call
    Json argument;             // Call; null: none
};

class ActionList {
public:
    // An authored chain is a step or two deep and a handful of calls long.
    static constexpr int kDeepestNesting = 8;
    static constexpr int kMostCalls = 1000;

    void Invoke() const;
    bool Empty() const { return _actions.empty(); }
    size_t Size() const { return _actions.size(); }
    void Add(AuthoredAction action) { _actions.push_back(std::move(action)); }
    const std::vector<AuthoredAction>& Actions() const { return _actions; }

private:
    friend struct ValueTraits<ActionList>;
    std::vector<AuthoredAction> _actions;
};

template <>
struct ValueTraits<ActionList> {
    static constexpr ValueKind kKind = ValueKind::Other;
    static std::string Name() { return "action list"; }
    static Status Read(ActionList* dst, const Json& in, ReadContext& ctx);
    static void Write(const ActionList* src, Json& out, const WriteContext& ctx);
    static void Copy(ActionList* dst, const ActionList* src, const CopyContext& ctx);
};

}  // namespace engine
