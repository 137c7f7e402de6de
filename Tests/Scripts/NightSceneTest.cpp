/*
 * Checks that the night fixture's references survive loading: the scene file is parsed a second
 * time as plain JSON, and each reference written there is looked up in the running scene. The test
 * hands the top objects to a recursive walk, which turns object and component names into console
 * paths; a second recursion compares the authored value with the one read back. One counter
 * travels through both by reference and shows at the end that the walk found something.
 */
#include <string>

#include "Engine/Automation/ConsolePath.h"
#include "Tests/Scripts/NightScene.h"

namespace {

// Searching backwards from position 0 can match only at the start: "@/Canvas" passes, "see
// @/Canvas" does not.
bool IsReference(const engine::Json& value) {
    return value.is_string() && value.get<std::string>().rfind("@/", 0) == 0;
}

bool HoldsReference(const engine::Json& value) {
    if (IsReference(value)) return true;
    if (value.is_array() || value.is_object())
        for (const auto& item : value)
            if (HoldsReference(item)) return true;
    return false;
}

// Every reference (a text "@/path" or "@/path:Type") in the authored value must stand at the
// same place in the value read back from the live scene.
void ExpectSameReferences(const engine::Json& authored, const engine::Json& live, const std::string& where,
                          int& seen) {
    if (IsReference(authored)) {
        ++seen;
        EXPECT_EQ(live, authored) << where;
    } else if (authored.is_array()) {
        ASSERT_TRUE(live.is_array() && live.size() == authored.size()) << where << ": " << live.dump();
        for (size_t i = 0; i < authored.size(); ++i)
            ExpectSameReferences(authored[i], live[i], where + "[" + std::to_string(i) + "]", seen);
    } else if (authored.is_object()) {
        for (const auto& [key, field] : authored.items()) {
            // Fields without a reference are skipped, so a number or default that reads back
            // differently cannot fail this test.
            if (!HoldsReference(field)) continue;
            ASSERT_TRUE(live.is_object() && live.contains(key)) << where << "." << key << ": " << live.dump();
            ExpectSameReferences(field, live[key], where + "." + key, seen);
        }
    }
}

void ExpectObjectReferencesLive(engine::World& world, const std::string& parent, const engine::Json& object,
                                int& seen) {
    const std::string path = parent + "/" + object["name"].get<std::string>();
    for (const auto& component : object.value("components", engine::Json::array()))
        for (const auto& [key, field] : component.items()) {
            // "type" names the component and is no field, so there is no path to resolve for it.
            if (key == "type" || !HoldsReference(field)) continue;
            const std::string where = path + ":" + component["type"].get<std::string>() + "." + key;
            auto live = engine::ConsolePath::Resolve(world, where);
            ASSERT_TRUE(live) << where << ": " << live.error().message;
            auto read = live->Get();
            ASSERT_TRUE(read) << where << ": " << read.error().message;
            ExpectSameReferences(field, *read, where, seen);
        }
    for (const auto& child : object.value("children", engine::Json::array()))
        ExpectObjectReferencesLive(world, path, child, seen);
}

}  // namespace

// The fixture itself must load whole: every reference resolves and every field is known.
TEST_F(NightScene, FixtureLoadsWithEveryReference) {
    Load();
    for (const auto& line : log.Lines())
        ADD_FAILURE() << "unexpected log line: " << line;
    engine::FolderContent fixture(GUESTLIST_SOURCE_DIR "/Tests/Fixtures/Night");
    auto text = fixture.ReadFile("Scenes/2.json");
    ASSERT_TRUE(text);
    // Exceptions are off, so broken JSON gives a discarded value for the next line to catch.
    const engine::Json scene = engine::Json::parse(*text, nullptr, false);
    ASSERT_FALSE(scene.is_discarded());
    int seen = 0;
    for (const auto& object : scene["objects"])
        ExpectObjectReferencesLive(*world, "", object, seen);
    // Without this, a walk that found nothing would pass.
    EXPECT_GT(seen, 50) << "the walk reached the fixture's references";
}
