#pragma once
// A console PATH, walked over the live scene through reflection:
//
//   Type            the first live component of that registered type (objects kept across
//                   loads first, then scene order)
//   /Name/Child     a scene object by names from a root
//   .field [i]      reflected members of components and of the records and lists they hold,
//                   asset records included (shared: a set there reaches every holder); a
//                   reference is followed to its target
//   .Method         a reflected operation
//   :Type           a component of the object (of a component: of its object)
//   .object         the scene object of a component
//   Time.scale      the global time scale (also Time.time, Time.unscaledTime, Time.frame)
//
// Objects show `name`, `active` (their own switch) and `activeInTree`. A path is resolved
// afresh for every command, so it never holds on to anything.

#include <string>
#include <string_view>

#include "Engine/Core/Json.h"
#include "Engine/Core/Reflection.h"
#include "Engine/Core/Result.h"

namespace engine {

class World;
class Object;
class Component;

class ConsolePath {
public:
    enum class Kind {
        Object,
        Component,
        Value,
        Property,
        Method,
        ObjectName,
        ObjectActive,
        ObjectActiveInTree,
        Clock
    };

    static Result<ConsolePath> Resolve(World& world, std::string_view text);

    Kind GetKind() const { return _kind; }
    // The scene object the path ends on or inside (null under Time).
    Object* GetObject() const { return _object; }
    // The component the path ends on or inside (null for object paths).
    Component* GetComponent() const { return _component; }

    // A path that ends in a reference names what the reference holds for commands that act on
    // an object (tap, text, dump); FollowReference moves the path onto that target, and fails
    // on an empty reference or one whose target is gone.
    bool EndsInReference() const;
    Status FollowReference();

    // The value as JSON; a parameterless operation that returns something is called.
    Result<Json> Get() const;
    // Checks the whole value before anything changes.
    Status Set(const Json& value) const;
    // `argument`: the console's text (JSON, or a bare enum name), or null for none.
    Result<Json> Call(const std::string* argument) const;

private:
    explicit ConsolePath(World& world) : _world(&world) {}
    ReadContext Context() const;
    // One segment after the start: `how` is '.', ':' or '[' (the segment then holds the digits).
    Status Step(std::string_view segment, char how);
    // One per form; `where` is the path before this segment, for messages.
    Status StepToComponent(std::string_view type, const std::string& where);
    Status StepToElement(std::string_view digits, const std::string& where);
    Status StepToMember(std::string_view name, const std::string& where);

    World* _world;
    Kind _kind = Kind::Object;
    Object* _object = nullptr;
    Component* _component = nullptr;
    void* _self = nullptr;                // Value: its address; Property, Method: their owner
    const ValueType* _type = nullptr;     // Value
    const FieldInfo* _field = nullptr;    // Property
    const MethodInfo* _method = nullptr;  // Method
    Json::json_pointer _inside;           // Property: the part of its value the path names
    std::string _clock;                   // Clock: which one
    std::string _walked;                  // for messages: the path so far
};

}  // namespace engine
