/*
 * Pins the easing functions by their end points, by known values in between and by the symmetry of
 * each In and Out pair. The tests lean on the layout of the enum: its values run from 0 without
 * gaps, so a value serves as an index into the entries, and a family lies in the order In, Out,
 * InOut. NamesCoverEveryValueInOrder guards the first of these, and the lookups of names elsewhere
 * depend on it.
 */
#include <gtest/gtest.h>

#include <string>

#include "Engine/Tween/Ease.h"

namespace {

using engine::Ease;

TEST(Ease, EveryNamedEasingStartsAtZeroAndEndsAtOne) {
    for (const auto& entry : engine::EnumEntries(Ease{})) {
        const auto ease = static_cast<Ease>(entry.value);
        EXPECT_NEAR(engine::EaseValue(ease, 0), 0, 1e-6) << entry.name;
        EXPECT_NEAR(engine::EaseValue(ease, 1), 1, 1e-6) << entry.name;
    }
}

TEST(Ease, NamesCoverEveryValueInOrder) {
    const auto entries = engine::EnumEntries(Ease{});
    // Relies on InOutBounce being the last value, so an entry added after it fails here.
    ASSERT_EQ(entries.size(), size_t(Ease::InOutBounce) + 1);
    for (size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ(entries[i].value, int64_t(i)) << entries[i].name;
}

struct Known {
    Ease ease;
    float t;
    float value;
};

TEST(Ease, KnownValuesInBetween) {
    // The values follow from the formulas: OutQuad at 0.25 is 1 - 0.75^2 = 0.4375, and InOutExpo
    // at 0.25 is half of 2^-5, or 0.015625. Some Back and Elastic rows lie below 0 or above 1, so
    // results must not be clamped.
    const Known cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f},
        {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::OutQuad, 0.25f, 0.4375f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.25f, 0.03125f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.75f, 0.984375f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InCirc, 0.5f, 0.1339746f},
        {Ease::OutCirc, 0.5f, 0.8660254f},
        {Ease::InOutCirc, 0.5f, 0.5f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InOutElastic, 0.5f, 0.5f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.25f, 0.47265625f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},
    };
    for (const Known& c : cases) {
        const std::string name = engine::EnumEntries(Ease{})[size_t(c.ease)].name;
        EXPECT_NEAR(engine::EaseValue(c.ease, c.t), c.value, 2e-6) << name << " at " << c.t;
        // The inline form is held to the same table, so the two cannot drift apart unnoticed.
        EXPECT_NEAR(engine::EaseValueInline(c.ease, c.t), c.value, 2e-6) << name << " inline at " << c.t;
    }
}

TEST(Ease, InAndOutMirrorEachOther) {
    // Out(t) = 1 - In(1 - t) for every family.
    for (int in = int(Ease::InSine); in <= int(Ease::InBounce); in += 3) {
        // Steps of 3 visit the In member of each family, and in + 1 is its Out. For InQuad at 0.1,
        // Out gives 1 - 0.9^2 = 0.19, and 1 - In(0.9) is 1 - 0.81 = 0.19 as well.
        const auto name = engine::EnumEntries(Ease{})[size_t(in)].name;
        for (float t : {0.1f, 0.35f, 0.8f})
            EXPECT_NEAR(engine::EaseValue(Ease(in + 1), t), 1 - engine::EaseValue(Ease(in), 1 - t), 2e-6)
                << name << " at " << t;
    }
}

}  // namespace
