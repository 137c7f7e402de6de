#include "Scripts/Game.h"

#include "Engine/Core/Registry.h"
#include "Scripts/Ads/AdController.h"
#include "Scripts/Ads/BannerStarter.h"
#include "Scripts/EntryPoint.h"
#include "Scripts/GamePlay/Guest/GuestCFG.h"
#include "Scripts/GamePlay/Guest/GuestMB.h"
#include "Scripts/GamePlay/Wallet/WalletMB.h"
#include "Scripts/Initer.h"

namespace game {

void RegisterGameComponents() {
    engine::RegisterComponent<Initer>("Initer");
    engine::RegisterComponent<AdController>("AdController");
    engine::RegisterComponent<BannerStarter>("BannerStarter");
    engine::RegisterComponent<EntryPoint>("EntryPoint");
    engine::RegisterComponent<GuestMB>("GuestMB");
    engine::RegisterComponent<WalletMB>("WalletMB");
}

void RegisterGameLoaders(engine::Content& content) {
    RegisterGuestLoader(content);
}

}  // namespace game
