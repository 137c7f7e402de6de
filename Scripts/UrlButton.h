#pragma once
// A button that opens its authored web address in the player's browser. The device refuses
// anything but http and https; a refusal is only logged.

#include <string>

#include "Engine/Core/Component.h"
#include "Engine/UI/Button.h"

class UrlButton : public engine::Component {
public:
    template <class V>
    void Reflect(V& v) {
        v.Field("_button", _button);
        v.Field("_url", _url);
    }

protected:
    void OnFirstFrame() override;

private:
    void OpenUrl();

    engine::Ref<engine::Button> _button;
    std::string _url;
};
