#pragma once
// Shared helpers of the UI tests: worlds built in code, and the fixture content folder.

#include <memory>
#include <string>

#include "Engine/Core/Core.h"
#include "Engine/UI/UI.h"

namespace uitest {

inline std::string FixtureDir() {
    return std::string(GUESTLIST_SOURCE_DIR) + "/Tests/Fixtures/UI";
}

inline std::unique_ptr<engine::World> FixtureWorld() {
    engine::RegisterUiComponents();
    auto content = std::make_unique<engine::FolderContent>(FixtureDir());
    engine::RegisterUiLoaders(*content);
    return std::make_unique<engine::World>(std::move(content));
}

// An element under `parent` with a rectangle centred at `at` (canvas units) of `size`.
inline engine::Object* Element(const std::string& name, engine::Object* parent, engine::Vec2 at,
                               engine::Vec2 size) {
    engine::Object* o = engine::CreateObject(name, parent);
    auto* r = o->AddComponent<engine::Rect>();
    r->Size = size;
    r->SetWorldPosition({at.x, at.y, 0});
    return o;
}

}  // namespace uitest
