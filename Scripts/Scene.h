#pragma once
// The game's one place for reaching the rest of the game: the game scene's entry, the
// bootstrap's services and the calls several components make the same way. Every lookup
// answers null (or does nothing) outside the game scene or when the author left a reference
// empty, so callers guard with one `if`. Scenes load by the names in Game.h; the lookups into
// the scene's reference record sit beside that record in EntryPoint.h.
//
// Only declarations here: a caller includes the header of whatever it reaches.

#include <functional>

#include "Engine/Core/Ref.h"
#include "Scripts/Game.h"

struct AccessOptions;
class AdController;
class AudioPooler;
class EntryPoint;
class GamePlayController;
class Initer;
struct Progress;
class WalletMB;

namespace scene {

// The live entry of the game scene.
EntryPoint* Entry();

GamePlayController* Controller();
WalletMB* Wallet();
AudioPooler* Audio();
// The in-memory progress the game scene shares with the bootstrap.
::Progress* Progress();

Initer* Bootstrap();
AdController* Ads();
// The player's accessibility options; the defaults when there is no bootstrap (tests, tools).
const AccessOptions& Access();

// Stores the in-memory progress as it is.
void Save();
// The wallet's value becomes the stored gold, then everything is stored.
void SaveWallet();
// A purchase for `price`, already taken from the wallet and put into the in-memory progress:
// stored at once with the money it cost. During a night the wallet also holds that night's
// earnings, which are stored only when the night is; the purchase is then paid from the stored
// gold. (Storing the wallet would keep the earnings of a night that a quit or a crash replays:
// the same night paid out again on every replay.) Between nights both are the same number.
void SavePurchase(int price);

// Asks the ad controller for a rewarded advertisement paying `reward`; without one, nothing.
void ShowRewardedAd(std::function<void()> reward);

// Shows a rewarded advertisement whose reward runs on `self` only while `self` is alive: the
// reward may come after the scene that asked for it is gone.
template <class T>
void ShowRewarded(T& self, std::function<void(T&)> reward) {
    ShowRewardedAd([target = engine::Ref<T>(&self), reward = std::move(reward)] {
        if (T* alive = target.Get()) reward(*alive);
    });
}

}  // namespace scene
