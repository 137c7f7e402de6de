#pragma once
// A button that switches the game to one language. Its frame marks that language while it is
// the current one; a closable button hides itself instead while its language is current.

#include "Engine/Core/Component.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Scripts/Localization/Language.h"

class LocalizationButton : public engine::Component {
public:
    template <class V>
    void Reflect(V& v) {
        v.Field("_language", _language);
        v.Field("_languageButton", _languageButton);
        v.Field("_frame", _frame);
        v.Field("_isCanClosed", _isCanClosed);
    }

protected:
    void OnFirstFrame() override;

private:
    void ChangeLanguage();
    void SetFrameVisible(Language language);
    void TrySetVisible(Language language);

    Language _language = Language::Afrikaans;
    engine::Ref<engine::Button> _languageButton;
    engine::Ref<engine::Image> _frame;
    bool _isCanClosed = true;
};
