/*
 * Passes SDL key codes to app::RaiseAppKey while listening on engine::AppState::KeyPressed. A
 * mapped key must return true and raise exactly one game key; the others must return false and
 * raise none.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "App/SdlEvents.h"
#include "Engine/Core/AppState.h"

namespace {

TEST(SdlEvents, KeysOfTheNightRaiseTheGamesKeys) {
    struct Case {
        SDL_Keycode key;
        std::optional<engine::AppKey> raised;
    };
    const Case cases[] = {
        {SDLK_ESCAPE, engine::AppKey::Back},
        {SDLK_AC_BACK, engine::AppKey::Back},
        {SDLK_LEFT, engine::AppKey::Left},
        {SDLK_RIGHT, engine::AppKey::Right},
        {SDLK_UP, std::nullopt},
        {SDLK_RETURN, std::nullopt},
        {SDLK_a, std::nullopt},
    };
    for (const Case& c : cases) {
        std::vector<engine::AppKey> seen;
        // Declared after seen, so it is destroyed before the list its listener writes to.
        engine::Connection keep =
            engine::AppState::KeyPressed().Connect([&](engine::AppKey k) { seen.push_back(k); });
        EXPECT_EQ(app::RaiseAppKey(c.key), c.raised.has_value()) << SDL_GetKeyName(c.key);
        // Has to stop the test on a mismatch, because seen[0] is read below.
        ASSERT_EQ(seen.size(), c.raised ? 1u : 0u) << SDL_GetKeyName(c.key);
        if (c.raised) {
            EXPECT_EQ(seen[0], *c.raised) << SDL_GetKeyName(c.key);
        }
    }
}

}  // namespace
