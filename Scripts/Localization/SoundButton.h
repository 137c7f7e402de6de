#pragma once
// The sound on/off button: its picture follows the sound switch, whoever flips it.

#include "Engine/Core/Component.h"
#include "Engine/Core/Content.h"
#include "Engine/Render/Picture.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"

class SoundButton : public engine::Component {
public:
    template <class V>
    void Reflect(V& v) {
        v.Field("_view", _view);
        v.Field("_offSprite", _offSprite);
        v.Field("_onSprite", _onSprite);
        v.Field("_button", _button);
    }

protected:
    void OnFirstFrame() override;

private:
    void ChangeIsdSound();

    engine::Ref<engine::Image> _view;
    engine::Asset<engine::Picture> _offSprite;
    engine::Asset<engine::Picture> _onSprite;
    engine::Ref<engine::Button> _button;
    engine::Connection _switching;  // the button's click to the bootstrap's sound switch
};
