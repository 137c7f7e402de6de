/*
 * Turns scene JSON into detached object trees in two passes. MakeObject first creates the objects
 * and components and queues each component's JSON; Build then sets the queued fields, with the
 * builder itself serving as the lookup for references. By that time each object of the scene
 * exists, so a field may refer to one that comes later in the file. The first fault ends the
 * build, and the unique_ptrs free whatever was made. No component hook is called here; that
 * happens when the world attaches the trees.
 */
#include "Engine/Core/SceneFile.h"

#include "Engine/Core/World.h"

namespace engine {

std::string SceneFileName(int index) {
    return "Scenes/" + std::to_string(index) + ".json";
}

// Good for one Build call: the roots are moved out at the end and the pending list is not cleared.
// The queue points into the JSON passed to Build, so that JSON must stay alive and unchanged until
// Build returns.
class SceneBuilder final : public ObjectLookup {
public:
    SceneBuilder(World& world, std::string file) : _world(world), _file(std::move(file)) {}

    Result<SceneTrees> Build(const Json& scene) {
        if (!scene.is_object()) return Fail("/", "(scene)", "expected an object with \"objects\"");
        for (auto it = scene.begin(); it != scene.end(); ++it)
            if (it.key() != "objects" && it.key() != "name") return Fail("/", it.key(), "unknown key");
        if (scene.contains("name") && !scene["name"].is_string()) return Fail("/", "name", "expected a text");
        if (!scene.contains("objects") || !scene["objects"].is_array())
            return Fail("/", "objects", "expected a list of objects");
        const Json& objects = scene["objects"];
        for (size_t i = 0; i < objects.size(); ++i) {
            auto made = MakeObject(objects[i], nullptr, "", "objects[" + std::to_string(i) + "]");
            if (!made) return made.error();
            // Moving the owning pointer leaves the object at its address, so the component
            // pointers in the queue and the parent pointers of its children stay valid.
            _roots.push_back(std::move(*made));
        }
        ReadContext ctx;
        ctx.lookup = this;
        ctx.content = _world.GetContent();
        ctx.strict = true;
        for (auto& p : _pending) {
            const ComponentType& type = p.component->Type();
            void* self = type.self(p.component);
            const TypeInfo& info = type.Info();
            for (auto it = p.json->begin(); it != p.json->end(); ++it) {
                // MakeObject has already used this key to choose the component type; it is not
                // looked up as a field.
                if (it.key() == "type") continue;
                const FieldInfo* f = info.FindField(it.key());
                if (!f) return Fail(p.path, it.key(), "unknown field of " + type.name);
                if (Status s = f->Set(self, it.value(), ctx); !s) {
                    Error e = FieldError(it.key(), s.error());
                    return Error{_file + ": " + p.path + ": " + e.message};
                }
            }
        }
        return std::move(_roots);
    }

    // Resolves a path such as "/Level/Door" or "Level/Door": the first part picks a root, and each
    // later part picks a child of the object found so far. The new scene wins over the running
    // world.
    Object* FindObject(std::string_view path) const override {
        std::string_view rest = path;
        if (rest.starts_with('/')) rest.remove_prefix(1);
        size_t slash = rest.find('/');
        std::string_view first = rest.substr(0, slash);
        std::string_view tail = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        for (const auto& r : _roots) {
            if (r->Name() != first) continue;
            Object* current = r.get();
            while (current && !tail.empty()) {
                size_t s = tail.find('/');
                current = current->FindChild(tail.substr(0, s));
                tail = s == std::string_view::npos ? std::string_view() : tail.substr(s + 1);
            }
            // The first root with a matching name decides, even when the rest of the path leads
            // nowhere. The result is then null, and neither a later root of the same name nor the
            // kept objects are tried.
            return current;
        }
        // Objects kept from earlier scenes (the bootstrap) may be referenced too.
        Object* kept = _world.FindObject(path);
        // A scene load destroys the roots that are not kept, so a reference to one of their
        // objects would point at something about to disappear.
        return kept && kept->IsKeptAcrossLoads() ? kept : nullptr;
    }

private:
    struct PendingFields {
        Component* component;
        const Json* json;
        std::string path;
    };

    Error Fail(const std::string& objectPath, const std::string& field, const std::string& reason) const {
        return Error{_file + ": " + objectPath + ": " + field + ": " + reason};
    }

    // Builds one object and, by recursion, its children. The where text, such as "children[2]",
    // locates an entry in messages while its name is still unknown; after that the object path
    // does so.
    Result<std::unique_ptr<Object>> MakeObject(const Json& j, Object* parent, const std::string& parentPath,
                                               const std::string& where) {
        if (!j.is_object()) return Fail(parentPath.empty() ? "/" : parentPath, where, "expected an object");
        if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
            return Fail(parentPath.empty() ? "/" : parentPath, where + ".name", "expected a non-empty name");
        std::string name = j["name"].get<std::string>();
        // A '/' in a name would be taken as a separator when FindObject splits a path.
        if (name.find('/') != std::string::npos || name.find(':') != std::string::npos)
            return Fail(parentPath + "/" + name, "name", "may not contain '/' or ':'");
        // Roots get an empty parentPath, so "Level" becomes "/Level" and its child "Door" becomes
        // "/Level/Door".
        std::string path = parentPath + "/" + name;
        auto object = std::unique_ptr<Object>(new Object(_world, name));
        object->_parent = parent;
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            if (key == "name") continue;
            if (key == "active") {
                if (!it->is_boolean())
                    return Fail(path, "active", "expected true or false, got " + JsonKindName(*it));
                // Only the object's own switch is set; whether it is active within its tree is
                // worked out in AttachScene, once the parents are in place.
                object->_activeSelf = it->get<bool>();
            } else if (key == "components") {
                if (!it->is_array()) return Fail(path, "components", "expected a list");
                for (size_t i = 0; i < it->size(); ++i) {
                    const Json& c = (*it)[i];
                    std::string at = "components[" + std::to_string(i) + "]";
                    if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                        return Fail(path, at, "expected an object with a \"type\"");
                    const ComponentType* type = FindComponentType(c["type"].get<std::string>());
                    if (!type)
                        return Fail(path, at + ".type",
                                    "unknown component type \"" + c["type"].get<std::string>() + "\"");
                    std::unique_ptr<Component> component = type->create();
                    // The owner and type are filled in before the component is queued, because the
                    // second pass asks the component for its type to find its fields.
                    component->_object = object.get();
                    component->_type = type;
                    _pending.push_back({component.get(), &c, path});
                    object->_components.push_back(std::move(component));
                }
            } else if (key == "children") {
                if (!it->is_array()) return Fail(path, "children", "expected a list");
                for (size_t i = 0; i < it->size(); ++i) {
                    auto child =
                        MakeObject((*it)[i], object.get(), path, "children[" + std::to_string(i) + "]");
                    if (!child) return child.error();
                    object->_children.push_back(std::move(*child));
                }
            } else {
                return Fail(path, key, "unknown key of an object");
            }
        }
        return object;
    }

    World& _world;
    std::string _file;
    SceneTrees _roots;
    std::vector<PendingFields> _pending;
};

Result<SceneTrees> BuildScene(World& world, const std::string& file, std::string_view text) {
    auto scene = ParseJson(text);
    // "/" and "(file)" stand in for the object path and field, so that faults of the whole file
    // keep the same message shape as the others.
    if (!scene) return Error{file + ": /: (file): " + scene.error().message};
    // The parsed scene is declared before the builder and outlives it, as the queued JSON pointers
    // require.
    SceneBuilder builder(world, file);
    return builder.Build(*scene);
}

Result<SceneTrees> BuildSceneFile(World& world, const std::string& file) {
    Content* content = world.GetContent();
    if (!content) return Error{file + ": /: (file): no content folder"};
    auto text = content->ReadFile(file);
    if (!text) return Error{file + ": /: (file): " + text.error().message};
    return BuildScene(world, file, *text);
}

}  // namespace engine
