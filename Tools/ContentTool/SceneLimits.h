#pragma once
// What a loaded scene may ask of the game at run time, checked before a player meets it: the
// chains its action lists start (the game refuses one that calls itself, runs deeper than it
// nests lists or makes more calls than one chain may), the size its graphics are drawn at (the
// painter refuses a draw past what one draw may cover) and its authored money numbers (the
// wallet's range). Each fault names the scene file, the object and the field, as every other
// fault of the content check does.

#include <filesystem>
#include <functional>
#include <set>
#include <string>

namespace engine {
class Content;
class World;
struct TypeInfo;
}  // namespace engine

namespace content {

// Reports one fault of the scene: the object's path, the field and what is wrong.
using SceneFault =
    std::function<void(const std::string& object, const std::string& field, const std::string& what)>;

// Checks the objects of `world` (the scene just loaded and the objects scene 0 keeps); a fault is
// reported only on an object of `sceneObjects`, the paths the scene file itself names, so the
// objects kept across loads are reported once, with scene 0.
void CheckSceneLimits(const engine::World& world, const std::set<std::string>& sceneObjects,
                      const SceneFault& fault);

// Reports one fault of a record file: the file ("Items/Banners/1-star.json"), the field and what
// is wrong.
using RecordFault =
    std::function<void(const std::string& file, const std::string& field, const std::string& what)>;

// The prices of the decoration variants under Items/, read as `content` reads them. Checked before
// the scenes, so that a scene that fails on a variant's price says so under the variant's file.
void CheckItemPrices(engine::Content& content, const std::filesystem::path& root, const RecordFault& fault);

// An authored number of the game that is money: a field of a component or record type. Those
// of the night's own settings have their ranges with the settings.
struct MoneyField {
    const engine::TypeInfo& (*owner)();
    const char* field;
};
extern const MoneyField kMoneyFields[7];

}  // namespace content
