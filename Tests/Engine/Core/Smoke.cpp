/*
 * Proves the engine links and a new world has no roots.
 */
#include <gtest/gtest.h>
#include "Engine/Core/Core.h"
TEST(Smoke, Builds) { engine::World w; EXPECT_EQ(w.RootCount(), 0u); }
