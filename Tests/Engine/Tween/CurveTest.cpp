/*
 * Checks curve evaluation against values worked out by hand, then the reading and writing of a
 * curve as JSON through its reflected type. A key is given as time, value, in tangent and out
 * tangent. A segment is shaped by the out tangent of its left key and the in tangent of its right
 * one, and outside the keys the nearest end value holds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Engine/Core/Reflection.h"
#include "Engine/Tween/Curve.h"

namespace {

using engine::Curve;
using engine::Keyframe;

// Flat tangents: the segment is the smooth step 3s^2 - 2s^3.
const Curve kSmooth{{{0, 0, 0, 0}, {1, 1, 0, 0}}};
// At 0.75 the second segment is half done, so its flat tangents give the middle of 2 and 1, which
// is 1.5.
const Curve kThreeKeys{{{0, 0, 0, 0}, {0.5f, 2, 0, 0}, {1, 1, 0, 0}}};

struct Case {
    const char* what;
    const Curve* curve;
    float time;
    float value;
};

TEST(Curve, EvaluatesHermiteSegmentsAndClampsOutside) {
    const Curve empty;
    const Curve single{{{0.3f, 5, 1, 1}}};
    const Curve linear = Curve::Linear();
    // An infinite out tangent turns the segment into a step: 1 still holds at 0.9, and 3 appears
    // at time 1.
    const Curve step{{{0, 1, 0, std::numeric_limits<float>::infinity()}, {1, 3, 0, 0}}};
    // Both end values are 0, so the tangents alone make the shape. At 0.25 they add 2 x 0.140625
    // and 2 x -0.046875, together 0.1875; at 0.5 they cancel out.
    const Curve steep{{{0, 0, 0, 2}, {1, 0, 2, 0}}};
    const Case cases[] = {
        {"no keys reads 0", &empty, 0.5f, 0},
        {"one key everywhere", &single, -3, 5},
        {"one key after it", &single, 9, 5},
        {"before the first key", &kSmooth, -1, 0},
        {"after the last key", &kSmooth, 2, 1},
        {"flat tangents, middle", &kSmooth, 0.5f, 0.5f},
        {"flat tangents, quarter", &kSmooth, 0.25f, 0.15625f},
        {"unit tangents are a line", &linear, 0.25f, 0.25f},
        {"exactly on an inner key", &kThreeKeys, 0.5f, 2},
        {"second segment", &kThreeKeys, 0.75f, 1.5f},
        {"tangents shape the segment", &steep, 0.5f, 0},
        {"tangents shape the segment, quarter", &steep, 0.25f, 0.1875f},
        {"an infinite tangent holds", &step, 0.9f, 1},
        {"a step still reaches its key", &step, 1, 3},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.curve->Evaluate(c.time), c.value, 1e-5) << c.what;
}

TEST(Curve, ReadsFromAuthoredJson) {
    auto json = engine::Json::parse(R"({"keys": [
        {"time": 0, "value": 0, "inTangent": 0, "outTangent": 2},
        {"time": 1, "value": 1, "inTangent": 0.5, "outTangent": 0}]})");
    Curve curve;
    engine::ReadContext ctx;
    // Stays on for both reads: the first shows that known keys pass, the second that the unknown
    // key valu is named in the error.
    ctx.strict = true;
    ASSERT_TRUE(engine::TypeOf<Curve>().Read(&curve, json, ctx).Ok());
    ASSERT_EQ(curve.keys.size(), 2u);
    EXPECT_EQ(curve.keys[0], (Keyframe{0, 0, 0, 2}));
    EXPECT_EQ(curve.keys[1], (Keyframe{1, 1, 0.5f, 0}));

    auto bad = engine::Json::parse(R"({"keys": [{"time": 0, "valu": 1}]})");
    Curve other;
    engine::Status status = engine::TypeOf<Curve>().Read(&other, bad, ctx);
    ASSERT_FALSE(status.Ok());
    EXPECT_NE(status.message().find("valu"), std::string::npos) << status.message();
}

TEST(Curve, WritesBackWhatItRead) {
    engine::Json out;
    engine::TypeOf<Curve>().Write(&kThreeKeys, out, {});
    Curve back;
    engine::ReadContext ctx;
    ASSERT_TRUE(engine::TypeOf<Curve>().Read(&back, out, ctx).Ok());
    EXPECT_EQ(back.keys, kThreeKeys.keys);
}

}  // namespace
