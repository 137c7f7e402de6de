#pragma once
// The game as its tests start it: every component type known, the device headless in a given
// language, and content that reads pictures, fonts, clips and the game's own records.

#include <memory>
#include <string>

#include "Engine/Audio/Audio.h"
#include "Engine/Core/Core.h"
#include "Engine/Device/Device.h"
#include "Engine/UI/UI.h"
#include "Scripts/Game.h"

namespace game_world {

inline void RegisterEverything(const char* language = "en") {
    engine::RegisterCoreComponents();
    engine::RegisterUiComponents();
    engine::RegisterAudioComponents();
    game::RegisterGameComponents();
    engine::Device::Configure({.headless = true, .languageOption = language});
}

// `content` with every loader the game scene needs.
template <class C>
std::unique_ptr<C> WithLoaders(std::unique_ptr<C> content) {
    engine::RegisterUiLoaders(*content);
    engine::RegisterAudioLoader(*content);
    game::RegisterGameLoaders(*content);
    return content;
}

inline std::unique_ptr<engine::FolderContent> Folder(const std::string& root) {
    return WithLoaders(std::make_unique<engine::FolderContent>(root));
}

}  // namespace game_world
