/*
 * Runs authored action lists and turns them to and from JSON. Read validates a list and fills it,
 * Invoke later walks its entries in order, and an entry may start another list, so Invoke can
 * re-enter itself through component code. The nested runs share one global chain record, which
 * counts depth and calls and carries a refusal outward to the lists still waiting. Write produces
 * the form Read accepts, and Copy redirects the targets through the copy's own mapping.
 */
#include "Engine/Core/ActionList.h"

#include <string>

#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"

namespace engine {
namespace {

// The chain of lists running now, one inside the other (everything runs on the main thread):
// how deep it is, how many calls it made, the call running at its innermost point, and whether
// it was refused. A refused chain stops whole, so its one refusal is its one log line, however
// many entries were still to come.
struct Chain {
    int depth = 0;
    int calls = 0;
    const Component* caller = nullptr;  // destruction waits for the frame's end, so it stays valid
    const std::string* method = nullptr;
    bool refused = false;
};
// Back at its defaults whenever no list is running, since the outermost list resets it on the way
// out.
Chain gChain;

// Counts one running list for as long as it is in scope, so an early return out of Invoke still
// lowers the depth.
struct Nested {
    Nested() { ++gChain.depth; }
    ~Nested() {
        // The outermost list clears everything, the refusal included. Without this, one refused
        // chain would block later lists for good, and calls would add up across unrelated chains.
        if (--gChain.depth == 0) gChain = {};
    }
    // A copy would lower the depth a second time and reset the chain while outer lists still run.
    Nested(const Nested&) = delete;
    Nested& operator=(const Nested&) = delete;
};

// Target and method are set together, so the method is only read when there is a target. The
// target is null when the nesting came from entries that switch things on or off, with no call
// running.
void Refuse(const Component* target, const std::string* method, const std::string& why) {
    const std::string who =
        target ? target->GetObject().Path() + ":" + target->Type().name + "." + *method : "an action list";
    Log("action " + who + ": refused: " + why);
    gChain.refused = true;
}

}  // namespace

// Returns nothing: a refusal or a failed call shows up only in the log, and the entries already
// run keep their effect.
void ActionList::Invoke() const {
    if (gChain.refused) return;
    Nested nested;
    // The depth already includes this list, so with a limit of 8 the eighth list runs and the
    // ninth is refused. The message names the call that led here, not this list.
    if (gChain.depth > kDeepestNesting) {
        Refuse(gChain.caller, gChain.method,
               "it would start a list inside " + std::to_string(kDeepestNesting) +
                   " others (does the chain call itself?)");
        return;
    }
    for (const auto& a : _actions) {
        // Tested before every entry because the previous one may have run a list that was refused.
        // This is how a refusal deep inside stops the outer lists too.
        if (gChain.refused) return;
        switch (a.kind) {
            case AuthoredAction::Kind::SetActive:
                if (Object* o = a.object.Get()) o->SetActive(a.value);
                break;
            case AuthoredAction::Kind::SetEnabled:
                if (Component* c = a.component.Get()) c->SetEnabled(a.value);
                break;
            case AuthoredAction::Kind::Call:
                if (Component* c = a.component.Get()) {
                    // Calls count across the whole chain, not per list: the 1000th still runs and
                    // the 1001st is refused. Switching entries are not counted.
                    if (++gChain.calls > kMostCalls) {
                        Refuse(c, &a.method,
                               "its chain of action lists already made " + std::to_string(kMostCalls) +
                                   " calls");
                        return;
                    }
                    const MethodInfo* m = c->Type().Info().FindMethod(a.method);
                    if (!m) break;  // checked when the list was read
                    ReadContext ctx;
                    // The call may run lists that make calls of their own, so the outer call is
                    // kept here and put back afterwards. Otherwise a later refusal could name a
                    // call that has already returned.
                    const Component* outerCaller = gChain.caller;
                    const std::string* outerMethod = gChain.method;
                    gChain.caller = c;
                    gChain.method = &a.method;
                    auto r = m->invoke(c->Type().self(c), a.argument.is_null() ? nullptr : &a.argument, ctx);
                    gChain.caller = outerCaller;
                    gChain.method = outerMethod;
                    // A failed call does not end the list; the next entry still runs.
                    if (!r) Log("action " + c->Type().name + "." + a.method + ": " + r.error().message);
                }
                break;
        }
    }
}

Status ValueTraits<ActionList>::Read(ActionList* dst, const Json& in, ReadContext& ctx) {
    if (!in.is_array()) return MakeError("expected a list of actions, got " + JsonKindName(in));
    // Filled aside and moved into dst only at the end, so an error in any entry leaves the old
    // list untouched.
    ActionList out;
    for (size_t i = 0; i < in.size(); ++i) {
        const Json& e = in[i];
        auto fail = [&](std::string why) { return ElementError(i, Error{std::move(why)}); };
        if (!e.is_object() || !e.contains("target")) return fail("expected {\"target\": ..., ...}");
        AuthoredAction a;
        // Each test adds 0 or 1: an entry with both setActive and call gives 2, one with a bare
        // target gives 0, and both are rejected.
        int kinds = e.contains("setActive") + e.contains("setEnabled") + e.contains("call");
        if (kinds != 1) return fail("needs exactly one of setActive, setEnabled, call");
        // A misspelt key such as "args" is an error here rather than an argument silently lost.
        for (auto it = e.begin(); it != e.end(); ++it)
            if (it.key() != "target" && it.key() != "setActive" && it.key() != "setEnabled" &&
                it.key() != "call" && it.key() != "arg")
                return fail("unknown key " + it.key());
        if (e.contains("setActive")) {
            a.kind = AuthoredAction::Kind::SetActive;
            if (Status s = ValueTraits<Ref<Object>>::Read(&a.object, e["target"], ctx); !s)
                return fail(s.message());
            if (!e["setActive"].is_boolean()) return fail("setActive: expected true or false");
            a.value = e["setActive"].get<bool>();
        } else {
            a.kind = e.contains("call") ? AuthoredAction::Kind::Call : AuthoredAction::Kind::SetEnabled;
            if (Status s = ValueTraits<Ref<Component>>::Read(&a.component, e["target"], ctx); !s)
                return fail(s.message());
            // An empty reference must stop here, because the operation is looked up on the
            // component's type below.
            if (!a.component) return fail("target: expected a component");
            if (a.kind == AuthoredAction::Kind::SetEnabled) {
                if (!e["setEnabled"].is_boolean()) return fail("setEnabled: expected true or false");
                a.value = e["setEnabled"].get<bool>();
            } else {
                if (!e["call"].is_string()) return fail("call: expected an operation name");
                a.method = e["call"].get<std::string>();
                const ComponentType& type = a.component->Type();
                const MethodInfo* m = type.Info().FindMethod(a.method);
                if (!m) return fail("call: " + type.name + " has no operation " + a.method);
                if (e.contains("arg")) a.argument = e["arg"];
                // An "arg" of null counts as no argument: it fails for an operation that needs one
                // and passes for one that takes none.
                if (m->argument && a.argument.is_null())
                    return fail("arg: " + a.method + " needs an argument");
                if (!m->argument && !a.argument.is_null())
                    return fail("arg: " + a.method + " takes no argument");
                // Checked while reading, so a wrong argument is reported with its entry's index
                // instead of when the list runs.
                if (m->argument)
                    if (Status s = m->argument->check(a.argument, ctx); !s)
                        return fail("arg: " + s.message());
            }
        }
        out._actions.push_back(std::move(a));
    }
    *dst = std::move(out);
    return {};
}

void ValueTraits<ActionList>::Write(const ActionList* src, Json& out, const WriteContext&) {
    out = Json::array();
    for (const auto& a : src->_actions) {
        Json e;
        switch (a.kind) {
            case AuthoredAction::Kind::SetActive:
                e["target"] = detail::WriteReference(a.object.Get());
                e["setActive"] = a.value;
                break;
            case AuthoredAction::Kind::SetEnabled:
                e["target"] = detail::WriteReference(a.component.Get());
                e["setEnabled"] = a.value;
                break;
            case AuthoredAction::Kind::Call:
                e["target"] = detail::WriteReference(a.component.Get());
                e["call"] = a.method;
                // Left out when null, which Read treats the same as absent.
                if (!a.argument.is_null()) e["arg"] = a.argument;
                break;
        }
        out.push_back(std::move(e));
    }
}

// The plain copy still points at the source's targets, so each live one is then passed through
// Map. The casts rely on Map giving back the same kind of thing it was given.
void ValueTraits<ActionList>::Copy(ActionList* dst, const ActionList* src, const CopyContext& ctx) {
    *dst = *src;
    for (auto& a : dst->_actions) {
        if (Object* o = a.object.Get()) a.object = Ref<Object>(static_cast<Object*>(ctx.Map(o)));
        if (Component* c = a.component.Get())
            a.component = Ref<Component>(static_cast<Component*>(ctx.Map(c)));
    }
}

}  // namespace engine
