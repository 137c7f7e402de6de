/*
 * Follows clips from JSON text to moving objects: first how LoadClip reports faults and fills in
 * defaults, then how ClipPlayer applies the tracks as the world is stepped. Most player tests use
 * Rig, which puts the player on a root object and the animated icon two levels below, so a track
 * path such as Holder/Icon leads down from the player's own object. Time advances in sixtieths of
 * a second, and the expected values follow from the number of frames run.
 */
#include <gtest/gtest.h>

#include "Tests/Engine/UI/UiFixture.h"

namespace {

using engine::ClipPlayer;

// On a parse error this records a test failure with the loader's message and returns an empty
// asset, so the calling test goes on running.
engine::Asset<engine::Clip> Parse(const std::string& json) {
    auto clip = engine::LoadClip("Clips/test.json", json);
    EXPECT_TRUE(clip) << (clip ? "" : clip.error().message);
    return clip ? engine::Asset<engine::Clip>(*clip, "Clips/test.json") : engine::Asset<engine::Clip>();
}

TEST(ClipFile, BadFilesNameTheFieldAtFault) {
    // Each message is searched for as a part of the error, so some rows leave out the file path in
    // front. Positions count from 0: in the row with times 1 and 0.5 the fault is at keys[1]. A
    // name may be left out, as the next test shows, but null is refused like any other value that
    // is not a text.
    const std::pair<const char*, const char*> cases[] = {
        {"[]", "Clips/test.json: (file): not a JSON object"},
        {R"({"tracks": 3})", "Clips/test.json: tracks: expected a list"},
        {R"({"tracks": [{"path": "", "property": "colour", "keys": [[0, 1]]}]})",
         "Clips/test.json: tracks[0].property: unknown property \"colour\""},
        {R"({"tracks": [{"path": "", "property": "alpha", "keys": []}]})", "tracks[0].keys: expected a list"},
        {R"({"tracks": [{"path": "", "property": "alpha", "keys": [[1, 0], [0.5, 1]]}]})",
         "tracks[0].keys[1]: times must not go back"},
        {R"({"tracks": [{"path": "", "property": "alpha", "keys": [[0, "x"]]}]})",
         "tracks[0].keys[0]: expected [time, value]"},
        {R"({"length": "long", "tracks": []})", "length: expected a number"},
        {R"({"name": 5, "tracks": []})", "Clips/test.json: name: expected a text"},
        {R"({"name": null, "tracks": []})", "Clips/test.json: name: expected a text"},
        {R"({"name": {"a": 1}, "tracks": []})", "Clips/test.json: name: expected a text"},
    };
    for (const auto& [json, message] : cases) {
        SCOPED_TRACE(json);
        auto clip = engine::LoadClip("Clips/test.json", json);
        ASSERT_FALSE(clip);
        EXPECT_NE(clip.error().message.find(message), std::string::npos) << clip.error().message;
    }
}

TEST(ClipFile, NameAndLengthDefaults) {
    // Without a name the clip takes the file name, minus folder and extension. Without a length it
    // lasts until its last key, here 0.75.
    auto clip = engine::LoadClip("Clips/Door/open.json", R"({"tracks": [{"path": "", "property": "alpha",
        "keys": [[0, 0], [0.75, 1]]}]})");
    ASSERT_TRUE(clip);
    EXPECT_EQ((*clip)->name, "open");
    EXPECT_FLOAT_EQ((*clip)->length, 0.75f);
    EXPECT_FALSE((*clip)->loop);
}

struct Rig {
    // Declared first so that the world exists before the constructor body creates objects.
    engine::World world;
    engine::Object* root;
    engine::Object* icon;
    ClipPlayer* player;
    Rig(const std::string& clipJson) {
        root = uitest::Element("Root", nullptr, {540, 960}, {500, 500});
        icon = uitest::Element("Icon", engine::CreateObject("Holder", root), {540, 960}, {100, 100});
        icon->AddComponent<engine::Image>();
        player = root->AddComponent<ClipPlayer>();
        player->Clips.push_back(Parse(clipJson));
    }
    void Run(double seconds) {
        // Adding 0.5 rounds to the nearest frame count, so a product that lands just below a whole
        // number does not lose a frame. The ASSERT leaves Run but not the test that called it.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i)
            ASSERT_TRUE(world.Frame(1.0 / 60));
    }
};

TEST(ClipPlayerTest, AnimatesPropertiesOfObjectsBelowIt) {
    Rig rig(R"({"name": "Show", "length": 1, "tracks": [
        {"path": "Holder/Icon", "property": "position.x", "keys": [[0, 0], [1, 100]]},
        {"path": "Holder/Icon", "property": "rotation.z", "keys": [[0, 0], [1, 90]]},
        {"path": "Holder/Icon", "property": "scale.y", "keys": [[0, 1], [1, 3]]},
        {"path": "Holder/Icon", "property": "alpha", "keys": [[0, 1], [1, 0]]},
        {"path": "Holder", "property": "active", "keys": [[0, 1], [0.5, 0], [0.75, 1]]}]})");
    auto* rect = rig.icon->GetComponent<engine::Rect>();
    auto* image = rig.icon->GetComponent<engine::Image>();
    rig.player->Play("Show");
    rig.Run(0.5);
    // Thirty frames are exactly half of the clip. One frame more or less would move x by about
    // 1.67, far outside the tolerance. Holder has just reached its key at 0.5 and is inactive, yet
    // the tracks below it keep being applied.
    EXPECT_NEAR(rect->AnchorOffset.x, 50, 1e-3);
    EXPECT_NEAR(rect->Rotation.z, 45, 1e-3);
    EXPECT_NEAR(rect->Scale.y, 2, 1e-3);
    EXPECT_NEAR(image->Tint.a, 0.5f, 1e-3);
    EXPECT_FALSE(rig.root->FindChild("Holder")->ActiveSelf());
    rig.Run(0.3);
    EXPECT_TRUE(rig.root->FindChild("Holder")->ActiveSelf());
    // A one-shot clip holds its last values and stops.
    rig.Run(0.45);
    // 75 frames have now run, 1.25 seconds against a length of 1.
    EXPECT_FALSE(rig.player->IsPlaying());
    EXPECT_NEAR(rect->AnchorOffset.x, 100, 1e-3);
    EXPECT_NEAR(image->Tint.a, 0, 1e-3);
}

TEST(ClipPlayerTest, LoopingClipWrapsAndStopsWhenTheGameIsPaused) {
    Rig rig(R"({"name": "Spin", "length": 1, "loop": true, "tracks": [
        {"path": "Holder/Icon", "property": "rotation.z", "keys": [[0, 0], [1, 360]]}]})");
    auto* rect = rig.icon->GetComponent<engine::Rect>();
    rig.player->Play("Spin");
    // 1.25 seconds wrap to 0.25 of the second round: 360 * 0.25 = 90.
    rig.Run(1.25);
    EXPECT_TRUE(rig.player->IsPlaying());
    EXPECT_NEAR(rect->Rotation.z, 90, 0.5);
    engine::Time::SetScale(0);
    rig.Run(0.5);
    EXPECT_NEAR(rect->Rotation.z, 90, 0.5);
    // The scale is set through a static call and not on the rig, so it is put back for whatever
    // runs next.
    engine::Time::SetScale(1);
}

TEST(ClipPlayerTest, UnknownNameIsLoggedAndPlaysNothing) {
    Rig rig(
        R"({"name": "Spin", "tracks": [{"path": "Holder/Icon", "property": "rotation.z", "keys": [[0, 0]]}]})");
    // Has to exist before Play so that it catches the line Play logs.
    engine::LogCapture log;
    rig.player->Play("Nope");
    EXPECT_FALSE(rig.player->IsPlaying());
    EXPECT_TRUE(log.Contains("no clip named \"Nope\"")) << (log.Lines().empty() ? "" : log.Lines()[0]);
}

TEST(ClipPlayerTest, PlayOnActivateStartsTheNamedClipFromContent) {
    auto world = uitest::FixtureWorld();
    engine::Object* badge = uitest::Element("Badge", nullptr, {540, 960}, {100, 100});
    // Switched off before the player is added, so that activation comes after Clips and
    // PlayOnActivate are filled in. Playing then begins inside SetActive(true), before a frame has
    // run.
    badge->SetActive(false);
    auto* player = badge->AddComponent<ClipPlayer>();
    auto clip = world->GetContent()->Load<engine::Clip>("Clips/pulse.json");
    ASSERT_TRUE(clip) << clip.error().message;
    player->Clips.push_back(*clip);
    player->PlayOnActivate = "Pulse";
    EXPECT_FALSE(player->IsPlaying());
    badge->SetActive(true);
    ASSERT_TRUE(player->IsPlaying());
    for (int i = 0; i < 30; ++i)
        ASSERT_TRUE(world->Frame(1.0 / 60));
    EXPECT_NEAR(badge->GetComponent<engine::Rect>()->Scale.x, 1.2f, 1e-3);
}

}  // namespace
