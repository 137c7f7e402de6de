#pragma once
// The guided first night: authored steps, each showing its hints and waiting for a press of
// one of its buttons (or for its time), then a pause and the next step. After the last one
// the tutorial is stored as passed and a closing character speaks; the night controller
// leaves tutorial mode at the end of those lines.

#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Content.h"
#include "Engine/Core/Delay.h"
#include "Engine/Core/Object.h"
#include "Engine/UI/Button.h"
#include "Scripts/GamePlay/Guest/CharacterCFG.h"
#include "Scripts/GamePlay/Guest/GuestCFG.h"

class Tutorial : public engine::Component {
public:
    struct TutorialIteration {
        // The first is the step's main button: it alone is switched on while the step runs.
        std::vector<engine::Ref<engine::Button>> Buttons;
        std::vector<engine::Ref<engine::Object>> TutorObjects;
        // Not 0: the step also ends by itself this long after it started.
        float DelayNotButton = 0;
        // The pause after this step before the next one starts.
        float Delay = 0;

        template <class V>
        void Reflect(V& v) {
            v.Field("Buttons", Buttons);
            v.Field("TutorObjects", TutorObjects);
            v.Field("DelayNotButton", DelayNotButton);
            v.Field("Delay", Delay);
        }
    };

    std::vector<TutorialIteration> Iterations;
    std::vector<engine::Asset<GuestCFG>> CFGs;
    CharacterCFG TutorCharacter;
    CharacterCFG EndCharacter;
    float Delay = 0.5f;

    void Init();
    void InitObj();
    void NextIteration();

    int Index() const { return _index; }

    template <class V>
    void Reflect(V& v) {
        v.Field("Iterations", Iterations);
        v.Field("CFGs", CFGs);
        v.Field("TutorCharacter", TutorCharacter);
        v.Field("EndCharacter", EndCharacter);
        v.Field("Delay", Delay);
        v.Field("_index", _index);
        v.Method("Init", &Tutorial::Init);
        v.Method("InitObj", &Tutorial::InitObj);
        v.Method("NextIteration", &Tutorial::NextIteration);
    }

protected:
    void OnDeactivate() override;
    void OnDestroy() override;

private:
    // The step at `_index`, or null once the tutorial is over.
    TutorialIteration* Current();
    void Finish();

    int _index = 0;
    // The step's timer or the pending start of the next step, whichever came last. Replacing
    // it does not cancel the one it held: a timed step pressed early still runs out later.
    engine::DelayHandle _delayCall;
    engine::DelayHandle _crutch;
    // The shown steps' buttons, each press to NextIteration, in the order they were connected.
    struct StepTap {
        engine::Ref<engine::Button> button;
        engine::Connection connection;
    };
    std::vector<StepTap> _stepTaps;
};
