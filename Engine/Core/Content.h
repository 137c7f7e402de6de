#pragma once
// Authored content: the folder (or, in tests, the in-memory set of files) that scene files
// and assets are read from. Every path is relative to the content root; absolute paths, ".."
// and links that lead outside the root are refused. Assets are immutable and shared: each is
// decoded once per type and path, and an Asset<T> field holds it by shared pointer.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "Engine/Core/Reflection.h"
#include "Engine/Core/Result.h"

namespace engine {

// Checks the form of a content path: relative, no "..", no empty or "." parts, no backslash.
Status CheckContentPath(std::string_view path);

template <class T>
class Asset {
public:
    Asset() = default;
    Asset(std::shared_ptr<const T> value, std::string path)
        : _value(std::move(value)), _path(std::move(path)) {}
    const T* Get() const { return _value.get(); }
    const T* operator->() const { return _value.get(); }
    explicit operator bool() const { return _value != nullptr; }
    const std::string& Path() const { return _path; }
    const std::shared_ptr<const T>& Shared() const { return _value; }
    friend bool operator==(const Asset& a, const Asset& b) { return a._value == b._value; }

private:
    std::shared_ptr<const T> _value;
    std::string _path;
};

// The plain text of a content file, for authored data that needs no decoding.
struct TextAsset {
    std::string text;
};

class Content {
public:
    Content();
    virtual ~Content() = default;

    // The bytes of a content file, or an error naming it.
    virtual Result<std::string> ReadFile(std::string_view path) = 0;
    virtual bool Exists(std::string_view path) = 0;
    // How the file is named in messages (the real path for a folder).
    virtual std::string Describe(std::string_view path) const { return std::string(path); }

    template <class T>
    using Loader = std::function<Result<std::shared_ptr<const T>>(std::string_view path, std::string bytes)>;

    // Decodes assets of type T; a later call replaces the loader and empties T's cache.
    template <class T>
    void SetLoader(Loader<T> loader) {
        auto type = std::type_index(typeid(T));
        _loaders[type] = [loader = std::move(loader)](
                             std::string_view path,
                             std::string bytes) -> Result<std::shared_ptr<const void>> {
            auto r = loader(path, std::move(bytes));
            if (!r) return r.error();
            return std::shared_ptr<const void>(*r);
        };
        std::erase_if(_cache, [&](const auto& entry) { return entry.first.first == type; });
    }

    template <class T>
    Result<Asset<T>> Load(std::string_view path) {
        auto r = LoadErased(std::type_index(typeid(T)), path);
        if (!r) return r.error();
        return Asset<T>(std::static_pointer_cast<const T>(*r), std::string(path));
    }

private:
    Result<std::shared_ptr<const void>> LoadErased(std::type_index type, std::string_view path);

    std::map<std::type_index,
             std::function<Result<std::shared_ptr<const void>>(std::string_view, std::string)>>
        _loaders;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> _cache;
};

// Content read from a folder on disk. Only regular files are read (a FIFO or a device in their
// place is an error at once, never a wait), and none larger than kMaxFileBytes.
class FolderContent final : public Content {
public:
    // The largest content file read: the game's largest is a few megabytes of music.
    static constexpr size_t kMaxFileBytes = 64 << 20;

    explicit FolderContent(std::filesystem::path root);
    Result<std::string> ReadFile(std::string_view path) override;
    bool Exists(std::string_view path) override;
    std::string Describe(std::string_view path) const override;
    const std::filesystem::path& Root() const { return _root; }
    // The real file that `path` names, links followed; an error when it leads out of the folder
    // and into none of the folders trusted below.
    Result<std::filesystem::path> Resolve(std::string_view path) const;
    // Links in the folder may also lead into `folder`: an installed game's fonts are links to
    // the system's copy.
    void TrustLinksInto(const std::filesystem::path& folder);

private:
    std::filesystem::path _root;
    std::vector<std::filesystem::path> _trusted;
};

// Content held in memory, for tests and generated fixtures.
class MemoryContent final : public Content {
public:
    void Put(std::string path, std::string bytes) { _files[std::move(path)] = std::move(bytes); }
    Result<std::string> ReadFile(std::string_view path) override;
    bool Exists(std::string_view path) override;

private:
    std::map<std::string, std::string, std::less<>> _files;
};

template <class T>
struct ValueTraits<Asset<T>> {
    static constexpr ValueKind kKind = ValueKind::Asset;
    static std::string Name() { return "asset"; }
    static Status Read(Asset<T>* dst, const Json& in, ReadContext& ctx) {
        if (in.is_null()) {
            *dst = {};
            return {};
        }
        if (!in.is_string() || !in.get<std::string>().starts_with("asset:"))
            return MakeError("expected \"asset:PATH\" or null, got " + JsonTextForError(in));
        if (!ctx.content) return MakeError("assets cannot be read here");
        auto path = in.get<std::string>().substr(6);
        auto asset = ctx.content->Load<T>(path);
        if (!asset) return asset.error();
        *dst = std::move(*asset);
        return {};
    }
    static void Write(const Asset<T>* src, Json& out, const WriteContext&) {
        out = src->Path().empty() ? Json(nullptr) : Json("asset:" + src->Path());
    }
    static void Copy(Asset<T>* dst, const Asset<T>* src, const CopyContext&) { *dst = *src; }
    // An asset that is a record (a guest, an item) is walked into like a plain record. Game code
    // only ever reads it const; the console is its one deliberate writer, and writes land in the
    // content cache's single shared copy, so every holder of the asset sees them for the rest of
    // the run. Loaders build their records as ordinary objects, so writing through this is sound.
    static void Describe(ValueType& t) {
        if constexpr (detail::Reflectable<T>) {
            t.record = [] { return &TypeOf<T>(); };
            t.deref = [](void* p) -> void* { return const_cast<T*>(static_cast<Asset<T>*>(p)->Get()); };
        }
    }
};

}  // namespace engine
