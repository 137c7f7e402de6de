/*
 * Reads, writes, copies and runs authored actions. Read does the checking: an entry's shape,
 * target, operation name and argument are compared with the component's reflected type, so
 * mistakes show when the list is read rather than when it runs. Invoke then mainly has to cope
 * with targets that have gone since. Write produces keys that Read accepts, and Copy redirects
 * targets through the copy context.
 */
#include "Engine/Core/ActionList.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"

namespace engine {

void ActionList::Invoke() const {
    for (const auto& a : _actions) {
        switch (a.kind) {
            case AuthoredAction::Kind::SetActive:
                if (Object* o = a.object.Get()) o->SetActive(a.value);
                break;
            case AuthoredAction::Kind::SetEnabled:
                if (Component* c = a.component.Get()) c->SetEnabled(a.value);
                break;
            case AuthoredAction::Kind::Call:
                if (Component* c = a.component.Get()) {
                    // Looked up by name at each run; entries put in through Add did not pass
                    // Read's checks, so the operation can be missing.
                    const MethodInfo* m = c->Type().Info().FindMethod(a.method);
                    if (!m) break;  // checked when the list was read
                    ReadContext ctx;
                    // A null argument is passed as no argument. A failed call is logged and the
                    // entries after it still run.
                    auto r = m->invoke(c->Type().self(c), a.argument.is_null() ? nullptr : &a.argument, ctx);
                    if (!r) Log("action " + c->Type().name + "." + a.method + ": " + r.error().message);
                }
                break;
        }
    }
}

Status ValueTraits<ActionList>::Read(ActionList* dst, const Json& in, ReadContext& ctx) {
    if (!in.is_array()) return MakeError("expected a list of actions, got " + JsonKindName(in));
    // Filled apart from dst, which changes only after every entry has passed, so a failed read
    // leaves the old list whole.
    ActionList out;
    for (size_t i = 0; i < in.size(); ++i) {
        const Json& e = in[i];
        auto fail = [&](std::string why) { return ElementError(i, Error{std::move(why)}); };
        if (!e.is_object() || !e.contains("target")) return fail("expected {\"target\": ..., ...}");
        AuthoredAction a;
        // Each term adds 0 or 1: an entry with both setActive and call sums to 2 and is refused,
        // as is one with only a target, at 0.
        int kinds = e.contains("setActive") + e.contains("setEnabled") + e.contains("call");
        if (kinds != 1) return fail("needs exactly one of setActive, setEnabled, call");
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
            // An empty reference is refused here because the call checks below read the
            // component's type.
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
                // An explicit null counts as no argument. With "arg": 0.5, an operation that takes
                // an argument goes on to the type check, while one that takes none is refused.
                if (m->argument && a.argument.is_null())
                    return fail("arg: " + a.method + " needs an argument");
                if (!m->argument && !a.argument.is_null())
                    return fail("arg: " + a.method + " takes no argument");
                // The argument is only checked here and stays JSON; Invoke hands that JSON to the
                // operation.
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
                // Left out when null, since Read treats a missing arg and a null one alike.
                if (!a.argument.is_null()) e["arg"] = a.argument;
                break;
        }
        out.push_back(std::move(e));
    }
}

void ValueTraits<ActionList>::Copy(ActionList* dst, const ActionList* src, const CopyContext& ctx) {
    *dst = *src;
    for (auto& a : dst->_actions) {
        // The assignment above copied references to src's targets; each live one is replaced by
        // what the context maps it to, and an empty one stays empty.
        if (Object* o = a.object.Get()) a.object = Ref<Object>(static_cast<Object*>(ctx.Map(o)));
        if (Component* c = a.component.Get())
            a.component = Ref<Component>(static_cast<Component*>(ctx.Map(c)));
    }
}

}  // namespace engine
