/*
 * Checks how long a world keeps a system it has adopted. The system counts its steps and leaves a
 * trace when destroyed, while a component looks the system up from its own destruction hook. Both
 * write to one trace, so the order of the two entries shows which went first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Core.h"

namespace {

std::vector<std::string>& Trace() {
    static std::vector<std::string> trace;
    return trace;
}

class Counter final : public engine::FrameSystem {
public:
    ~Counter() override { Trace().push_back("system gone"); }
    void Step(engine::World&) override { ++steps; }
    int steps = 0;
};

// Reaches the world's adopted system from its destruction hook, as an animation owner would.
class Reacher : public engine::Component {
protected:
    void OnDestroy() override {
        auto* counter = engine::World::Current()->FindSystem<Counter>();
        Trace().push_back(counter ? "reached" : "missing");
    }
};

TEST(WorldSystems, AdoptedSystemRunsAndOutlivesTheSceneTree) {
    Trace().clear();
    {
        engine::World world;
        auto& counter = static_cast<Counter&>(
            world.AdoptSystem(engine::FrameStage::Animation, std::make_unique<Counter>()));
        EXPECT_EQ(world.FindSystem<Counter>(), &counter);
        world.CreateObject("Holder")->AddComponent<Reacher>();
        ASSERT_TRUE(world.Frame(1.0 / 60).Ok());
        ASSERT_TRUE(world.Frame(1.0 / 60).Ok());
        // Two frames give two steps, one each.
        EXPECT_EQ(counter.steps, 2);
    }
    // "reached" comes first only if the scene's components are destroyed while the system is still
    // alive.
    EXPECT_EQ(Trace(), (std::vector<std::string>{"reached", "system gone"}));
}

TEST(WorldSystems, FindSystemIsNullWithoutOne) {
    engine::World world;
    EXPECT_EQ(world.FindSystem<Counter>(), nullptr);
}

}  // namespace
