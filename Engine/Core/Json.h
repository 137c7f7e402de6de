#pragma once
// The one JSON type of the engine. Object keys keep insertion order, so records written
// through reflection list their fields in declaration order.

#include <nlohmann/json.hpp>

namespace engine {
using Json = nlohmann::ordered_json;
}
