/*
 * Turns content paths into bytes and bytes into shared, cached assets. A load checks the path's
 * form, looks in the cache, and only then reads the file through the derived class and hands the
 * bytes to the loader registered for the type. The folder version also resolves links and compares
 * the real location with its root and trusted folders; the memory version looks the path up in a
 * map.
 */
#include "Engine/Core/Content.h"

#include <algorithm>

#include "Engine/Core/Reflection.h"
#include "Engine/Core/RegularFile.h"

namespace engine {

namespace fs = std::filesystem;

Status CheckContentPath(std::string_view path) {
    if (path.empty()) return MakeError("empty content path");
    if (path.front() == '/') return MakeError("content path \"" + TextForError(path) + "\" is absolute");
    // Windows takes a backslash as a separator, and a zero byte would end the name early in C file
    // calls.
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos)
        return MakeError("content path \"" + TextForError(path) + "\" has a forbidden character");
    size_t start = 0;
    // The test includes the end itself so that a trailing slash is caught: for "a/" the second
    // round starts at 2, the size, and finds an empty part.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
            return MakeError("content path \"" + TextForError(path) + "\" leaves or skips a folder");
        start = end + 1;
    }
    return {};
}

Content::Content() {
    SetLoader<TextAsset>([](std::string_view, std::string bytes) -> Result<std::shared_ptr<const TextAsset>> {
        return std::make_shared<const TextAsset>(TextAsset{std::move(bytes)});
    });
}

// The type is part of the key, so one file loaded as two types is decoded twice. Failures are not
// cached, and a later load tries again.
Result<std::shared_ptr<const void>> Content::LoadErased(std::type_index type, std::string_view path) {
    if (Status s = CheckContentPath(path); !s) return s.error();
    auto key = std::make_pair(type, std::string(path));
    if (auto it = _cache.find(key); it != _cache.end()) return it->second;
    auto loader = _loaders.find(type);
    if (loader == _loaders.end()) return MakeError("no loader for this kind of asset: " + TextForError(path));
    auto bytes = ReadFile(path);
    if (!bytes) return bytes.error();
    auto value = loader->second(path, std::move(*bytes));
    // Read errors pass through as they are; a loader's error gets the file's name added here.
    if (!value) return Error{Describe(TextForError(path)) + ": " + value.error().message};
    _cache.emplace(std::move(key), *value);
    return *value;
}

FolderContent::FolderContent(fs::path root) {
    std::error_code ec;
    // Resolve compares paths by their text, so the root must have its links followed as well.
    _root = fs::weakly_canonical(root, ec);
    if (ec) _root = root;
}

Result<fs::path> FolderContent::Resolve(std::string_view path) const {
    if (Status s = CheckContentPath(path); !s) return s.error();
    std::error_code ec;
    // Works for a file that does not exist yet too, so a missing file is reported by the read and
    // not here.
    fs::path full = fs::weakly_canonical(_root / fs::path(path), ec);
    if (ec) return MakeError("cannot resolve content path \"" + TextForError(path) + "\"");
    // A link inside the folder may still point outside it.
    auto inside = [&](const fs::path& folder) {
        // With root /c, /c/a.json gives "a.json" and is inside, while /cat/x gives "../cat/x" and
        // is not, though its text starts with /c.
        auto rel = full.lexically_relative(folder);
        return !rel.empty() && *rel.begin() != "..";
    };
    if (inside(_root) || std::any_of(_trusted.begin(), _trusted.end(), inside)) return full;
    return MakeError("content path \"" + TextForError(path) + "\" leads outside the content folder");
}

void FolderContent::TrustLinksInto(const fs::path& folder) {
    std::error_code ec;
    fs::path f = fs::weakly_canonical(folder, ec);
    // A folder that fails to resolve is dropped without a message, and links into it stay refused.
    if (!ec && !f.empty()) _trusted.push_back(std::move(f));
}

Result<std::string> FolderContent::ReadFile(std::string_view path) {
    auto full = Resolve(path);
    if (!full) return full.error();
    auto bytes = ReadRegularFile(*full, kMaxFileBytes);
    if (!bytes) return MakeError(Describe(TextForError(path)) + ": " + bytes.error().message);
    return bytes;
}

// A malformed path or one leading outside gives false, the same as a missing file.
bool FolderContent::Exists(std::string_view path) {
    auto full = Resolve(path);
    std::error_code ec;
    return full && fs::is_regular_file(*full, ec);
}

std::string FolderContent::Describe(std::string_view path) const {
    return (_root / fs::path(path)).string();
}

Result<std::string> MemoryContent::ReadFile(std::string_view path) {
    if (Status s = CheckContentPath(path); !s) return s.error();
    auto it = _files.find(path);
    if (it == _files.end()) return MakeError(TextForError(path) + ": no such file");
    // Hands out a copy, so the stored bytes survive a loader that consumes its input.
    return it->second;
}

bool MemoryContent::Exists(std::string_view path) {
    return _files.find(path) != _files.end();
}

}  // namespace engine
