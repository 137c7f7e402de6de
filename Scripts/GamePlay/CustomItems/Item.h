#pragma once
// One authored variant of a decoration slot. Variant files live in Content/Items/<slot>/ and are
// read as assets ("asset:Items/Banners/stars.json"). Variant 0 of a slot is the free default;
// for every other one a positive price is paid from the wallet and 0 means "watch an
// advertisement".

#include <memory>
#include <string>

#include "Engine/Core/Content.h"
#include "Engine/Core/Reflection.h"
#include "Engine/Render/Picture.h"

struct Item {
    engine::Asset<engine::Picture> Sprite;
    int Price = 0;

    template <class V>
    void Reflect(V& v) {
        v.Field("Sprite", Sprite);
        v.Field("Price", Price);
    }
};

// A variant record of type T from the bytes of its file. Authored strictly: a misspelt field is
// an error, not a silent default.
template <class T>
engine::Result<std::shared_ptr<const T>> ReadVariant(engine::Content* content, const std::string& bytes) {
    auto parsed = engine::ParseJson(bytes);
    if (!parsed) return engine::MakeError("/: (file): " + parsed.error().message);
    const engine::Json& json = *parsed;
    auto variant = std::make_shared<T>();
    engine::ReadContext ctx;
    ctx.content = content;
    ctx.strict = true;
    if (engine::Status s = engine::TypeOf<T>().Read(variant.get(), json, ctx); !s) {
        std::string m = s.message();
        if (!m.empty() && m[0] == '.') m.erase(0, 1);
        return engine::MakeError("/: " + m);
    }
    if (variant->Price < 0)
        return engine::MakeError("/: Price: expected 0 or more, got " + std::to_string(variant->Price));
    return std::shared_ptr<const T>(std::move(variant));
}

// Reads decoration variants from content files; an unknown key, a missing picture or a negative
// price is an error naming the file and the field.
void RegisterItemLoader(engine::Content& content);
