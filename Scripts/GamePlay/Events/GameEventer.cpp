/*
 * Plays the authored event that matches the controller's night. StartEvent selects it and walks
 * its character in, with the event's start actions run once the lines end. WinEvent and ErrorEvent
 * record the outcome and pass to EndEvent, which may also be called directly; the _isEnd flag lets
 * only the first call after a StartEvent settle the money.
 */
#include "Scripts/GamePlay/Events/GameEventer.h"

#include <string>

#include "Engine/Core/Log.h"
#include "Engine/Core/Math.h"
#include "Scripts/GamePlay/GamePlayController.h"
#include "Scripts/GamePlay/Wallet/WalletMB.h"
#include "Scripts/Scene.h"

GameplayEvent* GameEventer::Current() {
    if (_currentEvent < 0 || _currentEvent >= static_cast<int>(_events.size())) return nullptr;
    return &_events[static_cast<size_t>(_currentEvent)];
}

void GameEventer::StartEvent() {
    _isEnd = false;
    GamePlayController* controller = _gamePlayController.Get();
    if (controller) _currentDay = controller->CurrentDay();
    _currentEvent = -1;
    // Day counts from 1 and the controller's night from 0, so night 0 picks Day 1; the first match
    // wins.
    for (size_t i = 0; i < _events.size(); ++i)
        if (_events[i].Day == _currentDay + 1) {
            _currentEvent = static_cast<int>(i);
            break;
        }
    GameplayEvent* event = Current();
    if (!event || !controller || !event->Character) return;
    // The start actions are looked up when the lines end, not now: a later StartEvent may
    // have chosen another event by then, and its actions are the ones that belong on stage.
    engine::Callback startActions = [self = engine::Ref<GameEventer>(this)] {
        if (GameEventer* alive = self.Get())
            if (GameplayEvent* current = alive->Current()) current->StartEvent.Invoke();
    };
    controller->StartCharacterFromExit(event->Character->Sprite, event->Character->Monologues,
                                       std::move(startActions), nullptr);
}

void GameEventer::EndEvent() {
    GameplayEvent* event = Current();
    if (_isEnd || !event) return;
    // Set before the end actions run, so one that reports an outcome again cannot pay twice.
    _isEnd = true;
    WalletMB* wallet = scene::Wallet();
    const int before = wallet ? wallet->Value() : 0;
    if (event->IsWin) {
        engine::Log("EndEvent Reward " + std::to_string(event->Reward));
        if (wallet) wallet->Add(event->Reward);
    } else if (wallet) {
        wallet->Take(event->Forfeit);
    }
    GamePlayController* controller = _gamePlayController.Get();
    // Counts the wallet's real change, not the authored Reward or Forfeit.
    if (wallet && controller) controller->CountEventMoney(engine::SaturatingSub(wallet->Value(), before));
    event->EndEvent.Invoke();
}

void GameEventer::WinEvent() {
    if (GameplayEvent* event = Current()) {
        event->IsWin = true;
        EndEvent();
    }
}

void GameEventer::ErrorEvent() {
    if (GameplayEvent* event = Current()) {
        event->IsWin = false;
        EndEvent();
    }
}
