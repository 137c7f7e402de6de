#pragma once
// What the two passport views share: filling in one guest's picture, captions and treat badge
// in the current language, and fading the whole view out or in.

#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/UI/Group.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Scripts/GamePlay/Guest/GuestCFG.h"
#include "Scripts/GamePlay/Treat/TreatType.h"
#include "Scripts/Localization/Translation.h"

class Pasport : public engine::Component {
public:
    struct Ref {
        engine::Ref<engine::Image> View;
        engine::Ref<engine::Image> Lable;
        engine::Ref<engine::Text> Title;
        engine::Ref<engine::Text> Name;
        engine::Ref<engine::Text> Purpose;
        engine::Ref<engine::Text> Place;
        engine::Ref<engine::Group> ViewGroup;
        float InvisibleDuration = 0.5f;
        engine::Ref<engine::Object> Candy;
        engine::Ref<engine::Object> Cake;
        // Marks over the icons once that treat has been served; either may be absent.
        engine::Ref<engine::Object> CandyServed;
        engine::Ref<engine::Object> CakeServed;

        template <class V>
        void Reflect(V& v) {
            v.Field("View", View);
            v.Field("Lable", Lable);
            v.Field("Title", Title);
            v.Field("Name", Name);
            v.Field("Purpose", Purpose);
            v.Field("Place", Place);
            v.Field("ViewGroup", ViewGroup);
            v.Field("InvisibleDuration", InvisibleDuration);
            v.Field("Candy", Candy);
            v.Field("Cake", Cake);
            v.Field("CandyServed", CandyServed);
            v.Field("CakeServed", CakeServed);
        }
    };

    Ref Refs;

    // An absent guest leaves the view as it was.
    void SetCFG(const GuestCFG* guestCFG, const std::vector<TreatType>& treatTypes);
    // The guest got this treat: its icon is marked, if the guest asked for it.
    void MarkServed(TreatType treat);
    void Fade();
    void Show();

    template <class V>
    void Reflect(V& v) {
        v.Field("Refs", Refs);
        v.Field("_nameStrings", _nameStrings);
        v.Field("_purposeStrings", _purposeStrings);
        v.Field("_placeStrings", _placeStrings);
        v.Method("MarkServed", &Pasport::MarkServed);
        v.Method("Fade", &Pasport::Fade);
        v.Method("Show", &Pasport::Show);
    }

private:
    std::vector<Translation> _nameStrings;
    std::vector<Translation> _purposeStrings;
    std::vector<Translation> _placeStrings;
    std::vector<TreatType> _asked;
};
