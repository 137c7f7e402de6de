/*
 * Turns a path text into a position in the live scene, then reads, writes or calls what stands
 * there. Resolve finds the starting object, component or clock and passes the later segments to
 * Step one by one, which moves the position on. A position is a kind plus the pointers that kind
 * uses; pointers of earlier kinds may linger, so the kind has to be tested before one is used. A
 * property has no address of its own, so the path keeps its owner and a JSON pointer into the
 * value, and goes through the accessors. The pointers are raw, so a path must be used before the
 * scene changes under it.
 */
#include "Engine/Automation/ConsolePath.h"

#include <charconv>
#include <cmath>

#include "Engine/Automation/ConsoleValue.h"
#include "Engine/Core/RefValue.h"
#include "Engine/Core/Registry.h"
#include "Engine/Core/World.h"

namespace engine {
namespace {

// As long as TextForError lets a text stay whole.
constexpr size_t kShownPath = 200;

// A name ends at the first of these characters, so an object whose own name holds one cannot be
// spelled in a path: "/Door.2" means member "2" of the object "Door".
bool IsDelimiter(char c) {
    return c == '.' || c == ':' || c == '[' || c == ']' || c == '/';
}

// Matches the registered name exactly, so asking for a base type does not find a component of a
// derived one. Components that are no longer alive can still be in the object's list and are
// passed over.
Component* FirstLiveComponent(const Object& o, std::string_view type) {
    for (size_t i = 0; i < o.ComponentCount(); ++i) {
        Component* c = o.ComponentAt(i);
        if (c->IsAlive() && c->Type().name == type) return c;
    }
    return nullptr;
}

// Searches depth first, an object's own components before its children. An object that is not
// alive ends the search of its whole branch, whatever its children hold.
Component* FindInTree(const Object& o, std::string_view type) {
    if (!o.IsAlive()) return nullptr;
    if (Component* c = FirstLiveComponent(o, type)) return c;
    for (size_t i = 0; i < o.ChildCount(); ++i)
        if (Component* c = FindInTree(*o.Child(i), type)) return c;
    return nullptr;
}

// Objects kept across loads come first, then the scene in its order.
Component* FindFirst(const World& world, std::string_view type) {
    // Two passes over the same roots: the first takes the kept ones, the second the rest. With
    // roots A (scene) and B (kept) that both hold the type, B's component is the result although A
    // comes earlier.
    for (bool kept : {true, false})
        for (size_t i = 0; i < world.RootCount(); ++i) {
            Object* root = world.Root(i);
            if (root->IsKeptAcrossLoads() != kept) continue;
            if (Component* c = FindInTree(*root, type)) return c;
        }
    return nullptr;
}

// Get answers these same names one by one, so the two lists must change together: a name accepted
// here but not there would resolve and then fail on reading.
bool IsClock(std::string_view name) {
    return name == "scale" || name == "time" || name == "unscaledTime" || name == "frame" || name == "delta";
}

}  // namespace

// For "/Hud/Score:Label.lines[2]" the first branch gathers "/Hud/Score" and looks the object up
// once; the loop below then calls Step with "Label" and ':', "lines" and '.', and "2" and '['. The
// first segment that fails ends the walk, and its error is returned instead of a path.
Result<ConsolePath> ConsolePath::Resolve(World& world, std::string_view text) {
    ConsolePath p(world);
    const size_t n = text.size();
    size_t i = 0;
    if (n == 0) return MakeError("empty path");
    if (text[0] == '/') {
        std::string objectPath;
        // Each slash must be followed by a name, so "/Hud//Score" and "/Hud/" both fail below with
        // an empty object name.
        while (i < n && text[i] == '/') {
            size_t start = ++i;
            while (i < n && !IsDelimiter(text[i]))
                ++i;
            if (i == start) return MakeError("empty object name in " + TextForError(text.substr(0, i)));
            objectPath += "/";
            objectPath += text.substr(start, i - start);
        }
        p._object = world.FindObject(objectPath);
        if (!p._object) return MakeError("no live object at " + TextForError(objectPath));
        p._kind = Kind::Object;
        p._walked = TextForError(objectPath);
    } else {
        while (i < n && !IsDelimiter(text[i]))
            ++i;
        if (i == 0) return MakeError("a path starts with a component type, /Object or Time");
        std::string name(text.substr(0, i));
        p._walked = TextForError(name);
        // Registered types are tried first, so a component type named Time would take the place of
        // the clock.
        if (FindComponentType(name)) {
            p._component = FindFirst(world, name);
            if (!p._component) return MakeError("no live " + TextForError(name));
            p._kind = Kind::Component;
            // The owner is recorded along with the component, so that a following ":Type" or
            // ".object" needs no further lookup.
            p._object = &p._component->GetObject();
        } else if (name == "Time") {
            p._kind = Kind::Clock;
        } else {
            return MakeError("unknown component type \"" + TextForError(name) + "\"");
        }
    }
    // Each pass either uses up at least one character or returns an error, so the loop ends for
    // any text.
    while (i < n) {
        char how = text[i];
        if (how == '.' || how == ':') {
            size_t start = ++i;
            while (i < n && !IsDelimiter(text[i]))
                ++i;
            if (i == start)
                return MakeError(std::string("a name must follow '") + how + "' after " + p._walked);
            if (Status s = p.Step(text.substr(start, i - start), how); !s) return s.error();
        } else if (how == '[') {
            size_t start = ++i;
            // Taking digits alone keeps signs and spaces out of the index, so "[-1]" is refused
            // here and never reaches the number parser.
            while (i < n && text[i] >= '0' && text[i] <= '9')
                ++i;
            // The end of the text is tested first, because "[12" leaves i equal to n and text[i]
            // would then read past the text.
            if (i == n || text[i] != ']')
                return MakeError("unbalanced '[' after " + p._walked + ": expected digits, then ']'");
            if (i == start) return MakeError("empty index after " + p._walked);
            std::string_view digits = text.substr(start, i - start);
            ++i;
            if (Status s = p.Step(digits, '['); !s) return s.error();
        } else if (how == ']') {
            return MakeError("unbalanced ']' after " + p._walked);
        } else {
            return MakeError("'/' only belongs in a leading /Object path, not after " + p._walked);
        }
    }
    return p;
}

ReadContext ConsolePath::Context() const {
    return ReadContext{.lookup = _world, .content = _world->GetContent(), .strict = true};
}

// The kind is tested first because _type stays null until a step reaches a value. A reference
// inside a property's JSON does not count: there the path has no typed value to follow.
bool ConsolePath::EndsInReference() const {
    return _kind == Kind::Value && _type->kind == ValueKind::Ref;
}

// Goes by the reference's written form: one leading character, the object's path, and ":Type" when
// it points to a component. After the first character is dropped, "/Hud/Score:Label" splits into
// the object "/Hud/Score" and the type "Label"; without a colon the target is the object itself.
Status ConsolePath::FollowReference() {
    Json j;
    _type->write(_self, j, WriteContext{});
    if (j.is_null()) return MakeError(_walked + " is null");
    std::string text = j.get<std::string>().substr(1);
    std::string typeName;
    if (auto colon = text.find(':'); colon != std::string::npos) {
        typeName = text.substr(colon + 1);
        text.resize(colon);
    }
    Object* o = _world->FindObject(text);
    if (!o) return MakeError(_walked + " leads to no live object");
    // The path moves to the object before the component is looked for, so if that lookup fails it
    // no longer stands on the reference.
    _object = o;
    _component = nullptr;
    _kind = Kind::Object;
    if (!typeName.empty()) {
        _component = FirstLiveComponent(*o, typeName);
        if (!_component) return MakeError(_walked + " leads to no live " + typeName);
        _kind = Kind::Component;
    }
    return {};
}

// Every form first steps through a reference the path stands on, and extends the path that
// messages name before it can fail, so an error names the segment that failed.
Status ConsolePath::Step(std::string_view segment, char how) {
    // A reference is followed when another segment comes after it, not when the path reaches it.
    // So a path ending in ".target" still stands on the reference, which Set can replace, while
    // ".target.name" goes on to the object it points to.
    if (_kind == Kind::Value && _type->kind == ValueKind::Ref)
        if (Status s = FollowReference(); !s) return s;
    // Copied before the path grows, so a message such as "X is not a list" names what the segment
    // was applied to, without the segment itself.
    const std::string where = _walked;
    // Messages name the path walked so far; past a few hundred bytes it stops growing.
    if (_walked.size() <= kShownPath) {
        _walked += how;
        _walked += segment;
        if (how == '[') _walked += ']';
        if (_walked.size() > kShownPath) _walked = TextForError(_walked);
    }

    if (how == ':') return StepToComponent(segment, where);
    if (how == '[') return StepToElement(segment, where);
    return StepToMember(segment, where);
}

// ":Type": a component of the object, or of the object of the component.
Status ConsolePath::StepToComponent(std::string_view type, const std::string& where) {
    if (_kind != Kind::Object && _kind != Kind::Component)
        return MakeError("':" + TextForError(type) + "' follows an object or a component, not " + where);
    if (!FindComponentType(type)) return MakeError("unknown component type \"" + TextForError(type) + "\"");
    // _object is set for a component as well as for an object, so one lookup serves both and
    // ":A:B" moves between components of the same object.
    Component* c = FirstLiveComponent(*_object, type);
    if (!c) return MakeError("no live " + TextForError(type) + " on " + TextForError(_object->Path()));
    _component = c;
    _kind = Kind::Component;
    return {};
}

// "[i]": an element of a reflected list, or of the list inside a property's value.
Status ConsolePath::StepToElement(std::string_view digits, const std::string& where) {
    size_t index = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    // Resolve passes digits alone, so what fails here is a number too large for size_t.
    if (ec != std::errc() || end != digits.data() + digits.size()) return MakeError("index out of range");
    if (_kind == Kind::Value && _type->kind == ValueKind::List) {
        size_t size = _type->size(_self);
        if (index >= size)
            return MakeError("index " + std::to_string(index) + " out of range: " + where + " holds " +
                             std::to_string(size));
        // The element's address must be taken first: at() belongs to the list's type, which the
        // next line replaces with the element's type.
        _self = _type->at(_self, index);
        _type = _type->element();
        return {};
    }
    if (_kind == Kind::Property) {
        // Get returns the part reached so far, not the whole property, so for ".cells[1][4]" the 4
        // is checked against the size of cells[1].
        auto value = Get();
        if (!value) return value.error();
        if (!value->is_array() || index >= value->size())
            return MakeError("index " + std::to_string(index) + " out of range in " + where);
        // Written back from the number rather than from the typed digits, because a JSON pointer
        // refuses leading zeros: "[007]" is stored as 7.
        _inside.push_back(std::to_string(index));
        return {};
    }
    return MakeError(where + " is not a list");
}

// ".name": what an object, a clock or a property's value shows by name, or a reflected member
// of a component or of a record.
Status ConsolePath::StepToMember(std::string_view name, const std::string& where) {
    const TypeInfo* info = nullptr;
    void* self = nullptr;
    std::string typeName;
    // A case either completes the step and returns, or sets info, self and typeName for the shared
    // field and method lookup after the switch.
    switch (_kind) {
        case Kind::Object:
            if (name == "name")
                _kind = Kind::ObjectName;
            else if (name == "active")
                _kind = Kind::ObjectActive;
            else if (name == "activeInTree")
                _kind = Kind::ObjectActiveInTree;
            else
                return MakeError("objects show name, active and activeInTree; no \"" + TextForError(name) +
                                 "\"");
            return {};
        case Kind::Component:
            // Tested before the reflected members, so a component's own field named "object" would
            // be hidden by this one.
            if (name == "object") {
                _kind = Kind::Object;
                _component = nullptr;
                return {};
            }
            info = &_component->Type().Info();
            self = _component->Type().self(_component);
            typeName = _component->Type().name;
            break;
        case Kind::Value:
            if (!_type->record) return MakeError(where + " (" + _type->name + ") has no members");
            info = _type->record();
            // A shared record (the progress tree) or an asset record (a guest) is reached through
            // its pointer; an asset's fields are the loaded record that every holder shares.
            self = _type->deref ? _type->deref(_self) : _self;
            // Without this test, a field's address would be computed from a null record.
            if (!self)
                return MakeError(_type->kind == ValueKind::Asset ? where + " holds no asset (null)"
                                                                 : where + " is empty");
            typeName = info->name;
            break;
        case Kind::Property: {
            auto value = Get();
            if (!value) return value.error();
            if (!value->is_object() || !value->contains(name))
                return MakeError("no field \"" + TextForError(name) + "\" in " + where);
            _inside.push_back(std::string(name));
            return {};
        }
        case Kind::Clock:
            // A clock name is a plain value, so a second name, as in "Time.scale.x", is refused by
            // the first half of this test.
            if (!_clock.empty() || !IsClock(name))
                return MakeError("Time shows scale, time, unscaledTime, delta and frame; no \"" +
                                 TextForError(name) + "\"");
            _clock = std::string(name);
            return {};
        default:
            return MakeError(where + " has no members");
    }
    // Fields are looked up before methods, so a field wins if both share a name.
    if (const FieldInfo* f = info->FindField(name)) {
        // A property is reached through its accessors, so the path keeps the owner and the field
        // instead of an address. _inside is still empty at this point, since no step leads out of
        // a property once the path is in one.
        if (f->IsProperty()) {
            _kind = Kind::Property;
            _self = self;
            _field = f;
        } else {
            _kind = Kind::Value;
            _self = f->Address(self);
            _type = f->type;
        }
        return {};
    }
    if (const MethodInfo* m = info->FindMethod(name)) {
        _kind = Kind::Method;
        _self = self;
        _method = m;
        return {};
    }
    return MakeError("no field or operation \"" + TextForError(name) + "\" on " + typeName);
}

// Reading a path that ends in a method runs that method, so a read can have the method's side
// effects.
Result<Json> ConsolePath::Get() const {
    const WriteContext names{.enumsAsNames = true};
    switch (_kind) {
        case Kind::Object:
            return detail::WriteReference(_object);
        case Kind::Component:
            return detail::WriteReference(_component);
        case Kind::ObjectName:
            return Json(_object->Name());
        case Kind::ObjectActive:
            return Json(_object->ActiveSelf());
        case Kind::ObjectActiveInTree:
            return Json(_object->ActiveInTree());
        case Kind::Value: {
            Json out;
            _type->write(_self, out, names);
            return out;
        }
        case Kind::Property: {
            Json out = _field->Get(_self, names);
            if (_inside.empty()) return out;
            // The property is fetched anew on each read and may have changed shape since the path
            // was resolved. at() throws for a part that is missing, so its presence is tested
            // first.
            if (!out.contains(_inside)) return MakeError(_walked + " is gone");
            return out.at(_inside);
        }
        case Kind::Method: {
            if (_method->argument) return MakeError(_walked + " needs an argument: use call");
            if (!_method->result) return MakeError(_walked + " returns nothing: use call");
            ReadContext ctx = Context();
            return _method->invoke(_self, nullptr, ctx);
        }
        case Kind::Clock: {
            const TimeState& t = _world->Time();
            if (_clock == "scale") return Json(t.scale);
            if (_clock == "time") return Json(t.time);
            if (_clock == "unscaledTime") return Json(t.unscaledTime);
            if (_clock == "delta") return Json(t.delta);
            if (_clock == "frame") return Json(t.frame);
            // Reached by the bare path "Time", which resolves but names no value.
            return MakeError("Time needs .scale, .time, .unscaledTime, .delta or .frame");
        }
    }
    return MakeError("unreadable path");
}

Status ConsolePath::Set(const Json& value) const {
    ReadContext ctx = Context();
    switch (_kind) {
        case Kind::Value: {
            // read writes straight into the live value, so a fault it met halfway would leave the
            // earlier parts changed; check finds such faults beforehand.
            if (Status s = _type->check(value, ctx); !s) return s;
            return _type->read(_self, value, ctx);
        }
        case Kind::Property: {
            if (!_field->set) return MakeError(_walked + " is read-only");
            if (_inside.empty()) return _field->Set(_self, value, ctx);
            // The setter takes whole values, so a part is changed in a copy that is then set as
            // one. With {"x":1,"y":2} and a path ending in ".y", setting 5 hands the setter
            // {"x":1,"y":5}.
            Json whole = _field->Get(_self, WriteContext{.enumsAsNames = true});
            const Json& old = whole.at(_inside);
            // JSON keeps whole and fractional numbers as different types, so two numbers are let
            // through before the types are compared: 3 may replace 2.5, but neither a text nor
            // null may.
            if (!(old.is_number() && value.is_number()) && old.type() != value.type())
                return MakeError("expected " + JsonKindName(old) + ", got " + JsonKindName(value));
            whole[_inside] = value;
            return _field->Set(_self, whole, ctx);
        }
        case Kind::ObjectName:
            if (!value.is_string()) return MakeError("expected a text, got " + JsonKindName(value));
            _object->SetName(value.get<std::string>());
            return {};
        case Kind::ObjectActive:
            if (!value.is_boolean()) return MakeError("expected true or false, got " + JsonKindName(value));
            _object->SetActive(value.get<bool>());
            return {};
        case Kind::ObjectActiveInTree:
            return MakeError("activeInTree is read-only: set active");
        case Kind::Clock:
            if (_clock != "scale") return MakeError(_walked + " is read-only");
            // The kind is tested first because get<double> throws on a text. Zero is allowed;
            // negative numbers are not.
            if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < 0)
                return MakeError("expected a number of zero or more, got " + ConsoleText(value));
            // Past the largest float the scale would be infinite, and every clock after it NaN.
            if (value.get<double>() >= RoundsToInfinity<float>())
                return MakeError("number out of range: " + ConsoleText(value));
            _world->Time().scale = value.get<float>();
            return {};
        case Kind::Object:
            return MakeError(_walked + " is an object: set one of its fields");
        case Kind::Component:
            return MakeError(_walked + " is a component: set one of its fields");
        case Kind::Method:
            return MakeError(_walked + " is an operation: use call");
    }
    return MakeError("unwritable path");
}

// A bare enum name such as Easy is not valid JSON, so when parsing fails and the method takes an
// enum, the raw text becomes the JSON string. For other methods the parse error is reported.
Result<Json> ConsolePath::Call(const std::string* argument) const {
    if (_kind != Kind::Method) return MakeError(_walked + " is not an operation");
    Json arg;
    if (argument) {
        if (Status s = ParseConsoleJson(*argument, arg); !s) {
            if (!_method->argument || _method->argument->kind != ValueKind::Enum)
                return MakeError("the argument is " + s.message() + ": " + TextForError(*argument));
            arg = *argument;
        }
    }
    ReadContext ctx = Context();
    // A null pointer tells invoke that no argument was given, which differs from the text "null":
    // that arrives as a pointer to a JSON null.
    return _method->invoke(_self, argument ? &arg : nullptr, ctx);
}

}  // namespace engine
