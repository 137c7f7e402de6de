#pragma once
// The keys of the seven decoration slots. They are the IDs of the stored shop records, and All
// keeps the order in which the shop wires, shows and stores its slots.

#include <array>

class ItemsID {
public:
    static constexpr const char* BannerItem1 = "BannerItem1";
    static constexpr const char* BannerItem2 = "BannerItem2";
    static constexpr const char* BackgroundItem = "BackgroundItem";
    static constexpr const char* WindowItem = "WindowItem";
    static constexpr const char* SpeakerItem = "SpeakerItem";
    static constexpr const char* SwingingItem = "SwingingItem";
    static constexpr const char* HeadshakerItem = "HeadshakerItem";

    static constexpr std::array<const char*, 7> All{BannerItem1, BannerItem2,  BackgroundItem, WindowItem,
                                                    SpeakerItem, SwingingItem, HeadshakerItem};
};
