/*
 * Fills a guest's passport from its config in the current language and marks the treats as they
 * are served. SetCFG clears the marks and remembers the list asked for, which MarkServed checks
 * later. Fade and Show only animate the group, leaving the contents as they are.
 */
#include "Scripts/GamePlay/UI/Pasport.h"

#include <algorithm>

#include "Engine/UI/UiTweens.h"
#include "Scripts/GamePlay/Tools/Tool.h"

namespace {

// Exact language only: a passport never mixes languages. An entry that is missing, or present
// without text, shows as nothing.
std::string TextIn(const std::vector<Translation>& list, Language language) {
    auto it = std::find_if(list.begin(), list.end(),
                           [language](const Translation& t) { return t.language == language; });
    return it != list.end() && it->translation ? *it->translation : std::string();
}

void ShowIf(engine::Object* object, bool shown) {
    if (object) object->SetActive(shown);
}

bool Contains(const std::vector<TreatType>& treats, TreatType treat) {
    return std::find(treats.begin(), treats.end(), treat) != treats.end();
}

}  // namespace

void Pasport::SetCFG(const GuestCFG* guestCFG, const std::vector<TreatType>& treatTypes) {
    if (!guestCFG) return;
    // The badge and icons follow the list: with only Cake asked for, the badge and the Cake icon
    // show and Candy is hidden. An empty list hides all three.
    if (engine::Image* badge = Refs.Lable.Get()) badge->GetObject().SetActive(!treatTypes.empty());
    ShowIf(Refs.Candy.Get(), Contains(treatTypes, TreatType::Candy));
    ShowIf(Refs.Cake.Get(), Contains(treatTypes, TreatType::Cake));
    ShowIf(Refs.CandyServed.Get(), false);
    ShowIf(Refs.CakeServed.Get(), false);
    // Kept before the early return below, so MarkServed works even on a passport without a
    // picture.
    _asked = treatTypes;

    engine::Image* view = Refs.View.Get();
    // Without the picture widget the texts are not written either.
    if (!view) return;
    view->Picture = guestCFG->View;
    const Language language = Tool::CurrentLanguage();
    auto write = [](engine::Ref<engine::Text>& label, std::string text) {
        if (engine::Text* l = label.Get()) l->Value = std::move(text);
    };
    auto captioned = [language](const std::vector<Translation>& caption,
                                const std::vector<Translation>& value) {
        // The space is added even if one half is missing, so a caption without a value ends in a
        // blank.
        return TextIn(caption, language) + " " + TextIn(value, language);
    };
    write(Refs.Title, TextIn(guestCFG->Titles, language));
    write(Refs.Name, captioned(_nameStrings, guestCFG->Names));
    write(Refs.Purpose, captioned(_purposeStrings, guestCFG->Purposes));
    write(Refs.Place, captioned(_placeStrings, guestCFG->Places));
}

void Pasport::MarkServed(TreatType treat) {
    if (!Contains(_asked, treat)) return;
    // Any kind other than Candy lights the Cake mark, so a third kind would need its own case
    // here.
    ShowIf((treat == TreatType::Candy ? Refs.CandyServed : Refs.CakeServed).Get(), true);
}

void Pasport::Fade() {
    if (engine::Group* group = Refs.ViewGroup.Get()) engine::FadeTo(*group, 0, Refs.InvisibleDuration);
}

void Pasport::Show() {
    if (engine::Group* group = Refs.ViewGroup.Get()) engine::FadeTo(*group, 1, Refs.InvisibleDuration);
}
