#pragma once
// Reading and writing a live scene's values by console path, failing the test on a bad path.

#include <gtest/gtest.h>

#include <string>

#include "Engine/Automation/ConsolePath.h"
#include "Engine/Core/World.h"

inline engine::Json PathValue(engine::World& world, const std::string& path) {
    auto p = engine::ConsolePath::Resolve(world, path);
    EXPECT_TRUE(p) << path << ": " << (p ? "" : p.error().message);
    if (!p) return {};
    auto v = p->Get();
    EXPECT_TRUE(v) << path << ": " << (v ? "" : v.error().message);
    return v ? *v : engine::Json();
}

inline void SetPathValue(engine::World& world, const std::string& path, const engine::Json& value) {
    auto p = engine::ConsolePath::Resolve(world, path);
    ASSERT_TRUE(p) << path << ": " << p.error().message;
    auto s = p->Set(value);
    ASSERT_TRUE(s) << path << ": " << s.error().message;
}
