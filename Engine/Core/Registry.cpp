/*
 * Keeps component types in one map from name to pointer, built on first use so registration cannot
 * run ahead of it; a lookup of an unknown name gives null.
 */
#include "Engine/Core/Registry.h"

#include <map>

namespace engine {
namespace {
std::map<std::string, ComponentType*, std::less<>>& Types() {
    static std::map<std::string, ComponentType*, std::less<>> types;
    return types;
}
}  // namespace

namespace detail {
void AddToRegistry(ComponentType& type, std::string_view name) {
    type.name = std::string(name);
    Types()[type.name] = &type;
}
}  // namespace detail

const ComponentType* FindComponentType(std::string_view name) {
    auto it = Types().find(name);
    return it == Types().end() ? nullptr : it->second;
}

}  // namespace engine
