#pragma once
// A record tree shaped like the game's saved progress (the game's own records live in Scripts/,
// which the engine's tests cannot see). Shared by the storage tests and the platform benchmark.

#include <string>
#include <vector>

#include "Engine/Core/Reflection.h"

namespace sample {

struct Treat {
    std::string Type;
    int Value = 0;
    template <class V>
    void Reflect(V& v) {
        v.Field("Type", Type);
        v.Field("Value", Value);
    }
    bool operator==(const Treat&) const = default;
};

struct Session {
    int Gold = 10;
    int CurrentNight = 0;
    int ScannerValue = 3;
    std::vector<Treat> Treats{{"Candy", 3}, {"Cake", 3}};
    std::vector<int> DropoutsGuest;
    template <class V>
    void Reflect(V& v) {
        v.Field("Gold", Gold);
        v.Field("CurrentNight", CurrentNight);
        v.Field("ScannerValue", ScannerValue);
        v.Field("Treats", Treats);
        v.Field("DropoutsGuest", DropoutsGuest);
    }
    bool operator==(const Session&) const = default;
};

struct Item {
    std::string ID;
    std::vector<int> PurchasedIndices;
    int SaveIndex = 0;
    template <class V>
    void Reflect(V& v) {
        v.Field("ID", ID);
        v.Field("PurchasedIndices", PurchasedIndices);
        v.Field("SaveIndex", SaveIndex);
    }
    bool operator==(const Item&) const = default;
};

struct Shop {
    std::vector<Item> Items{{"BannerItem1", {}, 0},   {"BannerItem2", {}, 0}, {"BackgroundItem", {}, 0},
                            {"WindowItem", {}, 0},    {"SpeakerItem", {}, 0}, {"SwingingItem", {}, 0},
                            {"HeadshakerItem", {}, 0}};
    template <class V>
    void Reflect(V& v) {
        v.Field("Items", Items);
    }
    bool operator==(const Shop&) const = default;
};

struct Tutor {
    bool IsPassed = false;
    template <class V>
    void Reflect(V& v) {
        v.Field("IsPassed", IsPassed);
    }
    bool operator==(const Tutor&) const = default;
};

struct Progress {
    // Qualified: a member named like its type would otherwise change what the name means.
    sample::Session Session;
    sample::Shop Shop;
    sample::Tutor Tutor;
    template <class V>
    void Reflect(V& v) {
        v.Field("Session", Session);
        v.Field("Shop", Shop);
        v.Field("Tutor", Tutor);
    }
    bool operator==(const Progress&) const = default;
};

// Late in a run: about forty guests dealt with, most decorations bought.
inline Progress LateRunProgress() {
    Progress p;
    p.Session.Gold = 1375;
    p.Session.CurrentNight = 6;
    p.Session.ScannerValue = 1;
    p.Session.Treats = {{"Candy", 7}, {"Cake", 2}};
    for (int i = 0; i < 40; ++i)
        p.Session.DropoutsGuest.push_back(1000 + i * 37);
    for (size_t i = 0; i < p.Shop.Items.size(); ++i) {
        for (int k = 0; k <= static_cast<int>(i % 4); ++k)
            p.Shop.Items[i].PurchasedIndices.push_back(k);
        p.Shop.Items[i].SaveIndex = static_cast<int>(i % 4);
    }
    p.Tutor.IsPassed = true;
    return p;
}

}  // namespace sample
