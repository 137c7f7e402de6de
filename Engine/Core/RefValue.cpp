/*
 * Turns reference text into live scene pointers and back. ReadReference checks the text, splits it
 * into path and type, finds the object through ctx.lookup and then picks a component if one is
 * wanted. WriteReference builds the same form from the target's path.
 */
#include "Engine/Core/RefValue.h"

#include "Engine/Core/Object.h"

namespace engine::detail {

Result<Live*> ReadReference(const Json& in, ReadContext& ctx, bool wantObject, bool (*accepts)(Live*),
                            const std::string& typeName) {
    if (in.is_null()) return static_cast<Live*>(nullptr);
    if (!in.is_string() || !in.get<std::string>().starts_with("@/"))
        return MakeError("expected a reference \"@/Path\" or null, got " + JsonTextForError(in));
    if (!ctx.lookup) return MakeError("references cannot be read here");
    // Only the "@" is dropped, so "@/Root/Child:Type" leaves the path "/Root/Child" in text and
    // "Type" in typePart.
    std::string text = in.get<std::string>().substr(1);
    std::string typePart;
    if (auto colon = text.find(':'); colon != std::string::npos) {
        typePart = text.substr(colon + 1);
        text.resize(colon);
    }
    // "@/A/" or "@/A//B" would otherwise quietly name A or skip a level.
    if (text.size() < 2 || text.ends_with('/') || text.find("//") != std::string::npos)
        return MakeError("a reference path has an empty part: " + JsonTextForError(in));
    Object* object = ctx.lookup->FindObject(text);
    if (!object) return MakeError("dangling reference: no object at " + text);
    if (wantObject) {
        if (!typePart.empty()) return MakeError("expected a reference to an object, got one to a component");
        return static_cast<Live*>(object);
    }
    // Components are tried in order, skipping those marked gone. With a type name, the first live
    // match decides: if accepts refuses it, the read fails. Without one, refused components are
    // passed over.
    for (size_t i = 0; i < object->ComponentCount(); ++i) {
        Component* c = object->ComponentAt(i);
        if (!c->IsAlive()) continue;
        if (!typePart.empty() && c->Type().name != typePart) continue;
        if (!accepts(c)) {
            if (typePart.empty()) continue;
            return MakeError("component " + typePart + " at " + text + " is not a " + typeName);
        }
        return static_cast<Live*>(c);
    }
    return MakeError("dangling reference: no " + (typePart.empty() ? typeName : typePart) + " on " + text);
}

Json WriteReference(Live* target) {
    if (!target) return nullptr;
    if (auto* object = dynamic_cast<Object*>(target)) return "@" + object->Path();
    // The cast is unchecked: whatever is not an Object must be a Component.
    auto* c = static_cast<Component*>(target);
    return "@" + c->GetObject().Path() + ":" + c->Type().name;
}

}  // namespace engine::detail
