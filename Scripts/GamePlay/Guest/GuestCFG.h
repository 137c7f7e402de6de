#pragma once
// One guest who can come to the window: passport texts, pictures, line and voice, truth and kind.
// Guest records are content files (Content/Guests/*.json) read as assets; the content tool
// keeps their IDs distinct and non-zero, since the saved list of guests already seen stores them.

#include <array>
#include <vector>

#include "Engine/Core/Content.h"
#include "Engine/Render/Picture.h"
#include "Scripts/GamePlay/Guest/EndingCFG.h"
#include "Scripts/Localization/Translation.h"
#include "Scripts/Localization/TranslationAudio.h"

struct GuestCFG {
    enum class Types { Boy = 0, Girl = 1, Bloger = 2, WrongBloger = 3, Enemy = 4, Meme = 5 };
    friend constexpr auto EnumEntries(Types) {
        return std::array{engine::EnumEntry{"Boy", 0},    engine::EnumEntry{"Girl", 1},
                          engine::EnumEntry{"Bloger", 2}, engine::EnumEntry{"WrongBloger", 3},
                          engine::EnumEntry{"Enemy", 4},  engine::EnumEntry{"Meme", 5}};
    }

    int ID = 0;
    engine::Asset<engine::Picture> View;
    engine::Asset<engine::Picture> ViewGuest;
    std::vector<Translation> Titles;
    std::vector<Translation> Names;
    std::vector<Translation> Purposes;
    std::vector<Translation> Places;
    std::vector<Translation> Monologues;
    std::vector<TranslationAudio> Audios;
    EndingCFG Ending;
    Types Type = Types::Boy;
    bool IsTrue = true;

    template <class V>
    void Reflect(V& v) {
        v.Field("ID", ID);
        v.Field("View", View);
        v.Field("ViewGuest", ViewGuest);
        v.Field("Titles", Titles);
        v.Field("Names", Names);
        v.Field("Purposes", Purposes);
        v.Field("Places", Places);
        v.Field("Monologues", Monologues);
        v.Field("Audios", Audios);
        v.Field("Ending", Ending);
        v.Field("Type", Type);
        v.Field("IsTrue", IsTrue);
    }
};

namespace engine {
class Content;
}
// Reads guest records from content files as assets ("asset:Guests/anna.json").
void RegisterGuestLoader(engine::Content& content);
