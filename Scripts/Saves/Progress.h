#pragma once
// Everything the game keeps between launches: one record tree, stored as compact JSON under
// one key. Field order is the stored order.

#include <string>
#include <vector>

// The record names a treat kind only by its text, so the kinds stay out of this header.
enum class TreatType;

struct Treat {
    // The kind's name, "Candy" or "Cake"; readers match it exactly.
    std::string Type;
    int Value = 0;

    Treat() = default;
    Treat(TreatType type, int value);
    // What a new session holds: three of each kind.
    static std::vector<Treat> Starting();

    template <class V>
    void Reflect(V& v) {
        v.Field("Type", Type);
        v.Field("Value", Value);
    }
};

struct Session {
    int Gold = 10;
    int CurrentNight = 0;
    int ScannerValue = 3;
    std::vector<Treat> Treats = Treat::Starting();
    std::vector<int> DropoutsGuest;

    template <class V>
    void Reflect(V& v) {
        v.Field("Gold", Gold);
        v.Field("CurrentNight", CurrentNight);
        v.Field("ScannerValue", ScannerValue);
        v.Field("Treats", Treats);
        v.Field("DropoutsGuest", DropoutsGuest);
    }
};

struct Shop {
    struct Item {
        std::string ID;
        std::vector<int> PurchasedIndices;
        int SaveIndex = 0;

        Item() = default;
        explicit Item(std::string id) : ID(std::move(id)) {}

        template <class V>
        void Reflect(V& v) {
            v.Field("ID", ID);
            v.Field("PurchasedIndices", PurchasedIndices);
            v.Field("SaveIndex", SaveIndex);
        }
    };

    // A default Shop already holds one entry for each of these seven IDs, with no purchased
    // indices and SaveIndex 0.
    std::vector<Item> Items{Item("BannerItem1"),   Item("BannerItem2"), Item("BackgroundItem"),
                            Item("WindowItem"),    Item("SpeakerItem"), Item("SwingingItem"),
                            Item("HeadshakerItem")};

    template <class V>
    void Reflect(V& v) {
        v.Field("Items", Items);
    }
};

struct Tutor {
    bool IsPassed = false;

    template <class V>
    void Reflect(V& v) {
        v.Field("IsPassed", IsPassed);
    }
};

// The leading :: is needed because each member has the same name as its type and hides it inside
// this struct.
struct Progress {
    ::Session Session;
    ::Shop Shop;
    ::Tutor Tutor;

    template <class V>
    void Reflect(V& v) {
        v.Field("Session", Session);
        v.Field("Shop", Shop);
        v.Field("Tutor", Tutor);
    }
};
