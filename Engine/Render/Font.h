#pragma once
// A font asset: the bytes of a TrueType file. The text module opens it at the sizes labels ask
// for and keeps those faces; the asset itself never changes.

#include <string>

namespace engine {

struct Font {
    std::string path;   // content path, for messages
    std::string bytes;  // the whole TTF file
};

}  // namespace engine
