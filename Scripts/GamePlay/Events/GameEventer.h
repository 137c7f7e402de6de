#pragma once
// Runs the night's scripted episode: picks the event of the night the controller has just
// started, brings in its character, and settles the event's money exactly once, whether the
// authored content reports the outcome or the night simply ends.

#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Scripts/GamePlay/Events/GameplayEvent.h"

class GamePlayController;

class GameEventer : public engine::Component {
public:
    void StartEvent();
    void EndEvent();
    void WinEvent();
    void ErrorEvent();

    template <class V>
    void Reflect(V& v) {
        v.Field("_gamePlayController", _gamePlayController);
        v.Field("_events", _events);
        v.Field("_currentDay", _currentDay);
        v.Field("_isEnd", _isEnd);
        v.Field("_currentEvent", _currentEvent);
        v.Method("StartEvent", &GameEventer::StartEvent);
        v.Method("EndEvent", &GameEventer::EndEvent);
        v.Method("WinEvent", &GameEventer::WinEvent);
        v.Method("ErrorEvent", &GameEventer::ErrorEvent);
    }

private:
    // The current event's record, or null when the night has none.
    GameplayEvent* Current();

    engine::Ref<GamePlayController> _gamePlayController;
    std::vector<GameplayEvent> _events;
    int _currentDay = -1;
    bool _isEnd = false;
    // Index into _events, -1 for none: an index survives the console replacing the list.
    int _currentEvent = -1;
};
