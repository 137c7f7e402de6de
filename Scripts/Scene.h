#pragma once
// The game's one place for reaching the rest of the game: the game scene's references, the
// bootstrap's services and the calls several components make the same way. Every lookup
// answers null (or does nothing) outside the game scene or when the author left a reference
// empty, so callers guard with one `if`. Scenes load by the names in Game.h.

#include <functional>

#include "Engine/Core/Log.h"
#include "Engine/Core/Ref.h"
#include "Scripts/Ads/AdController.h"
#include "Scripts/EntryPoint.h"
#include "Scripts/Game.h"

class AudioPooler;
class GamePlayController;
class Initer;
struct Progress;
class WalletMB;

namespace scene {

// The live entry of the game scene and its reference record.
EntryPoint* Entry();
EntryPoint::Ref* Refs();

// One reference of the record: scene::Get(&EntryPoint::Ref::Timer).
template <class T>
T* Get(engine::Ref<T> EntryPoint::Ref::*field) {
    EntryPoint::Ref* refs = Refs();
    return refs ? (refs->*field).Get() : nullptr;
}

GamePlayController* Controller();
WalletMB* Wallet();
AudioPooler* Audio();
// The in-memory progress the game scene shares with the bootstrap.
::Progress* Progress();

Initer* Bootstrap();
AdController* Ads();

// Stores the in-memory progress as it is.
void Save();
// The wallet's value becomes the stored gold, then everything is stored.
void SaveWallet();

// Shows a rewarded advertisement whose reward runs on `self` only while `self` is alive: the
// reward may come after the scene that asked for it is gone.
template <class T>
void ShowRewarded(T& self, std::function<void(T&)> reward) {
    AdController* ads = Ads();
    if (!ads) return;
    ads->ShowRewarded([target = engine::Ref<T>(&self), reward = std::move(reward)] {
        if (T* alive = target.Get()) reward(*alive);
    });
}

}  // namespace scene
