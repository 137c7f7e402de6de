/*
 * Holds one literal of progress text whose values are the starting ones: 10 gold, night 0, 3
 * scanner charges and empty purchase lists.
 */
#pragma once
// The stored form of a fresh progress tree, as the store writes it.

#include <string>
#include "Scripts/GamePlay/CustomItems/SwingingItem.h"
#include "Scripts/Saves/Progress.h"

// Adjacent literals join with nothing between them, so this is one line of JSON without spaces;
// key order counts in any exact text comparison.
inline const std::string kFreshProgress =
    R"({"Session":{"Gold":10,"CurrentNight":0,"ScannerValue":3,"Treats":[{"Type":"Candy","Value":3},)"
    R"({"Type":"Cake","Value":3}],"DropoutsGuest":[]},"Shop":{"Items":[)"
    R"({"ID":"BannerItem1","PurchasedIndices":[],"SaveIndex":0},)"
    R"({"ID":"BannerItem2","PurchasedIndices":[],"SaveIndex":0},)"
    R"({"ID":"BackgroundItem","PurchasedIndices":[],"SaveIndex":0},)"
    R"({"ID":"WindowItem","PurchasedIndices":[],"SaveIndex":0},)"
    R"({"ID":"SpeakerItem","PurchasedIndices":[],"SaveIndex":0},)"
    R"({"ID":"SwingingItem","PurchasedIndices":[],"SaveIndex":0},)"
    R"({"ID":"HeadshakerItem","PurchasedIndices":[],"SaveIndex":0}]},"Tutor":{"IsPassed":false}})";
