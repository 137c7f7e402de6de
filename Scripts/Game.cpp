/*
 * Connects the game's C++ types to the engine through two functions that keep no state of their
 * own. One registers component classes under text names, through a template call that takes no
 * registry object. The other adds loaders for the game's data assets to the engine::Content its
 * caller hands in. Scene files refer to components by these names and content files are read
 * through these loaders, so both functions have to run before the first scene or asset that
 * depends on them is read.
 */
#include "Scripts/Game.h"

#include "Engine/Core/Registry.h"
#include "Scripts/AccessChoice.h"
#include "Scripts/Ads/AdController.h"
#include "Scripts/Ads/BannerStarter.h"
#include "Scripts/AudioPooler.h"
#include "Scripts/BackButton.h"
#include "Scripts/EntryPoint.h"
#include "Scripts/GamePlay/CustomItems/CustomItem.h"
#include "Scripts/GamePlay/CustomItems/HeadShakerCFG.h"
#include "Scripts/GamePlay/CustomItems/Headshaker.h"
#include "Scripts/GamePlay/CustomItems/Item.h"
#include "Scripts/GamePlay/CustomItems/SwingingItem.h"
#include "Scripts/GamePlay/Events/EventSelectTheRight.h"
#include "Scripts/GamePlay/Events/GameEventer.h"
#include "Scripts/GamePlay/Events/Screamer.h"
#include "Scripts/GamePlay/GamePlayController.h"
#include "Scripts/GamePlay/Guest/GuestCFG.h"
#include "Scripts/GamePlay/Guest/GuestMB.h"
#include "Scripts/GamePlay/Hint/HintMB.h"
#include "Scripts/GamePlay/Scanner/ScannerMB.h"
#include "Scripts/GamePlay/Timer/TimerMB.h"
#include "Scripts/GamePlay/Treat/TreatMB.h"
#include "Scripts/GamePlay/Treat/TreatsPlateMB.h"
#include "Scripts/GamePlay/Tutorial.h"
#include "Scripts/GamePlay/UI/AddMoneyPanel.h"
#include "Scripts/GamePlay/UI/CharacterPanel.h"
#include "Scripts/GamePlay/UI/CompleteDayPanel.h"
#include "Scripts/GamePlay/UI/GameOverPanel.h"
#include "Scripts/GamePlay/UI/PassportMB.h"
#include "Scripts/GamePlay/UI/PauseMenu.h"
#include "Scripts/GamePlay/UI/Subtitles.h"
#include "Scripts/GamePlay/UI/WinPanel.h"
#include "Scripts/GamePlay/Wallet/WalletMB.h"
#include "Scripts/Initer.h"
#include "Scripts/ItemsManager.h"
#include "Scripts/Localization/LocalizationButton.h"
#include "Scripts/Localization/LocalizationText.h"
#include "Scripts/Localization/SoundButton.h"
#include "Scripts/MainMenu.h"
#include "Scripts/MenuAudioPooller.h"
#include "Scripts/Saves/Progress.h"
#include "Scripts/Saves/SaveLoad.h"
#include "Scripts/Saves/SaveNotice.h"
#include "Scripts/UrlButton.h"

namespace game {

// Each name is spelled exactly like its type, but only the line here ties the two together.
// Renaming a class in C++ leaves its string as it was, and changing the string cuts off scene
// files that still carry the old one. A new component needs its own line here as well as its
// include.
void RegisterGameComponents() {
    engine::RegisterComponent<Initer>("Initer");
    engine::RegisterComponent<AdController>("AdController");
    engine::RegisterComponent<BannerStarter>("BannerStarter");
    engine::RegisterComponent<EntryPoint>("EntryPoint");
    engine::RegisterComponent<GuestMB>("GuestMB");
    engine::RegisterComponent<WalletMB>("WalletMB");
    engine::RegisterComponent<TimerMB>("TimerMB");
    engine::RegisterComponent<GamePlayController>("GamePlayController");
    engine::RegisterComponent<PassportMB>("PassportMB");
    engine::RegisterComponent<PassportButtonMB>("PassportButtonMB");
    engine::RegisterComponent<Subtitles>("Subtitles");
    engine::RegisterComponent<TreatsPlateMB>("TreatsPlateMB");
    engine::RegisterComponent<TreatButtonMB>("TreatButtonMB");
    engine::RegisterComponent<TreatMB>("TreatMB");
    engine::RegisterComponent<ScannerMB>("ScannerMB");
    engine::RegisterComponent<CharacterPanel>("CharacterPanel");
    engine::RegisterComponent<PauseMenu>("PauseMenu");
    engine::RegisterComponent<HintMB>("HintMB");
    engine::RegisterComponent<BackButton>("BackButton");
    engine::RegisterComponent<ItemsManager>("ItemsManager");
    // Registration goes by exact type, so a class derived from CustomItem, such as Headshaker,
    // needs a line of its own. Under the base's name a scene would get a plain slot, without the
    // second picture and the shake.
    engine::RegisterComponent<CustomItem>("CustomItem");
    engine::RegisterComponent<Headshaker>("Headshaker");
    engine::RegisterComponent<SwingingItem>("SwingingItem");
    engine::RegisterComponent<GameOverPanel>("GameOverPanel");
    engine::RegisterComponent<CompleteDayPanel>("CompleteDayPanel");
    engine::RegisterComponent<WinPanel>("WinPanel");
    engine::RegisterComponent<AddMoneyPanel>("AddMoneyPanel");
    engine::RegisterComponent<AudioPooler>("AudioPooler");
    engine::RegisterComponent<Tutorial>("Tutorial");
    engine::RegisterComponent<Screamer>("Screamer");
    engine::RegisterComponent<GameEventer>("GameEventer");
    engine::RegisterComponent<EventSelectTheRight>("EventSelectTheRight");
    engine::RegisterComponent<LocalizationText>("LocalizationText");
    engine::RegisterComponent<LocalizationButton>("LocalizationButton");
    engine::RegisterComponent<SoundButton>("SoundButton");
    engine::RegisterComponent<MainMenu>("MainMenu");
    engine::RegisterComponent<SaveNotice>("SaveNotice");
    // The double l belongs to the class name and to the registered text alike; changing it in one
    // place only would part the two.
    engine::RegisterComponent<MenuAudioPooller>("MenuAudioPooller");
    engine::RegisterComponent<UrlButton>("UrlButton");
    engine::RegisterComponent<AccessChoice>("AccessChoice");
}

// The loaders go into the object passed in, not into a global, so a second Content would need its
// own call.
void RegisterGameLoaders(engine::Content& content) {
    RegisterGuestLoader(content);
    RegisterItemLoader(content);
    // HeadShakerCFG extends Item with a Body picture, so these variants get a loader beside the
    // one for plain items.
    RegisterHeadShakerLoader(content);
}

}  // namespace game
