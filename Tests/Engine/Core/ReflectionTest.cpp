/*
 * Uses type descriptions to list, read, write and call members of a test component and a plain
 * record through JSON. Fields are found by name, then set or read; methods take and return JSON
 * values; a scene loaded from memory supplies an action list that drives other objects. Reads and
 * calls report bad input as a failed result, which the tests check beside the good cases. The last
 * test checks how floating-point numbers are written as text and read back.
 */
#include <gtest/gtest.h>

#include "Tests/Support/Probe.h"

using engine::Json;
using engine::TypeOf;
using probe::Probe;

namespace {

TEST(Reflection, FieldsInDeclarationOrderAfterTheEnabledSwitch) {
    const auto& info = TypeOf<Probe>();
    std::vector<std::string> names;
    for (const auto& f : info.fields)
        names.push_back(f.name);
    // The order is part of the check: the inherited switch comes first, then the probe's own
    // members.
    EXPECT_EQ(names, (std::vector<std::string>{"enabled", "Label",   "Speed",           "Count",  "State",
                                               "Items",   "Nested",  "Other",           "Target", "Note",
                                               "Hand",    "Deck",    "Press",           "OnPing", "NextScene",
                                               "Frames",  "Elapsed", "UnscaledElapsed", "text",   "point"}));
    EXPECT_TRUE(info.FindField("enabled")->IsProperty());
    EXPECT_EQ(info.FindField("Nested")->type->kind, engine::ValueKind::Record);
    EXPECT_EQ(info.FindField("Items")->type->element()->kind, engine::ValueKind::Int);
}

TEST(Reflection, WritesRecordsWithEnumsAsNumbersOrNames) {
    probe::Stats inner;
    inner.Level = -4;
    inner.Tags = {"a", "б"};
    Json out;
    // With default options. Weight and Link were not set above and are written with their
    // defaults, so no field is left out.
    TypeOf<probe::Stats>().Write(&inner, out, {});
    EXPECT_EQ(out.dump(), R"({"Level":-4,"Weight":0.5,"Tags":["a","б"],"Link":null})");

    engine::World w;
    Probe* s = w.CreateObject("A")->AddComponent<Probe>();
    s->State = probe::Mood::Busy;
    const auto* state = TypeOf<Probe>().FindField("State");
    // Busy has the value 2; a name is written only when the option asks for it.
    EXPECT_EQ(state->Get(s).dump(), "2");
    EXPECT_EQ(state->Get(s, {.enumsAsNames = true}).dump(), "\"Busy\"");
}

TEST(Reflection, LenientReadKeepsDefaultsAndIgnoresUnknownKeys) {
    probe::Stats inner;
    engine::ReadContext lenient;
    ASSERT_TRUE(TypeOf<probe::Stats>().Read(&inner, Json::parse(R"({"Tags": ["x"], "Extra": 5})"), lenient));
    // Level is absent from the text and keeps its default of 1, while Extra is passed over without
    // an error.
    EXPECT_EQ(inner.Level, 1);
    EXPECT_EQ(inner.Tags, (std::vector<std::string>{"x"}));
    // The same unknown key now fails the read, and the message begins with the path to it.
    engine::ReadContext strict{.strict = true};
    engine::Status s = TypeOf<probe::Stats>().Read(&inner, Json::parse(R"({"Extra": 5})"), strict);
    ASSERT_FALSE(s);
    EXPECT_EQ(s.message(), ".Extra: unknown field of probe::Stats");
}

TEST(Reflection, PropertiesAndMethodsThroughJson) {
    engine::World w;
    Probe* s = w.CreateObject("A")->AddComponent<Probe>();
    const auto& info = TypeOf<Probe>();
    engine::ReadContext ctx;
    ASSERT_TRUE(info.FindField("enabled")->Set(s, Json(false), ctx));
    EXPECT_FALSE(s->Enabled());
    EXPECT_FALSE(s->IsActiveAndEnabled()) << "the property goes through SetEnabled and its hooks";
    // A value of the wrong type is refused with a failed result.
    EXPECT_FALSE(info.FindField("enabled")->Set(s, Json("no"), ctx));

    Json five = 5;
    // The argument is passed as a pointer to JSON, with null for none. A method that returns
    // nothing gives a JSON null, so success is told by the result itself and not by its value.
    auto added = info.FindMethod("Add")->invoke(s, &five, ctx);
    ASSERT_TRUE(added);
    EXPECT_TRUE(added->is_null());
    auto count = info.FindMethod("GetCount")->invoke(s, nullptr, ctx);
    ASSERT_TRUE(count);
    // The count started at 0, and Add(5) really reached the component.
    EXPECT_EQ(*count, 5);
    EXPECT_FALSE(info.FindMethod("Add")->invoke(s, nullptr, ctx)) << "a missing argument is an error";
    Json text = "x";
    EXPECT_FALSE(info.FindMethod("Add")->invoke(s, &text, ctx));
    EXPECT_FALSE(info.FindMethod("Ping")->invoke(s, &five, ctx)) << "an argument to a method that takes none";
}

TEST(ActionList, AuthoredListRunsInOrderAndSkipsGoneTargets) {
    // Comes before the load, as the scene text names its components by the type "Probe".
    probe::Register();
    auto content = std::make_unique<engine::MemoryContent>();
    // Button's list names its targets by path, with the component after a colon. The order
    // matters: Other starts disabled, is enabled by the second action, gets 3 added by the third
    // and is pinged by the last.
    content->Put("Scenes/0.json", R"({"objects": [
        {"name": "Panel"},
        {"name": "Other", "components": [{"type": "Probe", "Label": "other", "enabled": false}]},
        {"name": "Button", "components": [{"type": "Probe", "Label": "button", "OnPing": [
            {"target": "@/Panel", "setActive": false},
            {"target": "@/Other:Probe", "setEnabled": true},
            {"target": "@/Other:Probe", "call": "Add", "arg": 3},
            {"target": "@/Other:Probe", "call": "Ping"}]}]}]})");
    engine::World w(std::move(content));
    ASSERT_TRUE(w.LoadSceneNow(0));
    auto* button = w.FindObject("/Button")->GetComponent<Probe>();
    auto* other = w.FindObject("/Other")->GetComponent<Probe>();
    // Drops the hooks logged by the load, so what follows comes from the ping alone.
    probe::Events().clear();
    button->Ping();
    EXPECT_FALSE(w.FindObject("/Panel")->ActiveSelf());
    EXPECT_TRUE(other->Enabled());
    EXPECT_EQ(other->Count, 3);
    // Switching the panel off leaves no entry, as it carries no probe, and neither does Add.
    EXPECT_EQ(probe::Joined(), "button.ping other.activate other.ping");

    Json written;
    engine::ValueTraits<engine::ActionList>::Write(&button->OnPing, written, {});
    // The third action is written back with the target in the form it was authored.
    EXPECT_EQ(written[2].dump(), R"({"target":"@/Other:Probe","call":"Add","arg":3})");

    // No frame passes before the next ping, so the three actions aimed at Other must be skipped
    // from the destruction on. The list carries on past them without an error.
    w.Destroy(&other->GetObject());
    probe::Events().clear();
    button->Ping();
    EXPECT_EQ(probe::Joined(), "button.ping");
}

}  // namespace

namespace {

// A float widened as it is (0.1f is 0.100000001490116...) would print its binary noise.
TEST(Reflection, FloatsWriteTheShortestTextThatReadsBack) {
    struct Row {
        float value;
        const char* text;
    };
    // Whole numbers keep their ".0", and very small or large values turn to exponents.
    const Row rows[] = {
        {0.1f, "0.1"},
        {0.5f, "0.5"},
        {1.0f, "1.0"},
        {-2.75f, "-2.75"},
        {120.0f, "120.0"},
        {1e-7f, "1e-07"},
        {16777216.0f, "16777216.0"},
        {3.4028235e38f, "3.4028235e+38"},
    };
    for (const Row& r : rows) {
        engine::Json out;
        engine::ValueTraits<float>::Write(&r.value, out, {});
        EXPECT_EQ(out.dump(), r.text) << r.text;
        float back = 0;
        engine::ReadContext ctx;
        ASSERT_TRUE(engine::ValueTraits<float>::Read(&back, engine::Json::parse(out.dump()), ctx));
        // Compared exactly, not nearly: the short text must lead back to the same float, which 0.1
        // does for 0.1f although the two differ as doubles.
        EXPECT_EQ(back, r.value) << r.text;
    }
    // Doubles already print their shortest form and are left alone.
    double d = 0.1;
    engine::Json out;
    engine::ValueTraits<double>::Write(&d, out, {});
    EXPECT_EQ(out.dump(), "0.1");
}

}  // namespace
