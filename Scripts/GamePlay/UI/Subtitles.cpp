#include "Scripts/GamePlay/UI/Subtitles.h"

// FIXME: scaffolding; the subtitle line is being written.
void Subtitles::OnCreate() {}
void Subtitles::OnDestroy() {}
void Subtitles::SetText(const std::string&) {}
void Subtitles::SetText(const std::string&, engine::Callback) {}
void Subtitles::Set(const std::string&, engine::Callback) {}
void Subtitles::Refresh() {}
void Subtitles::DelayAction(float, engine::Callback) {}
void Subtitles::StopLine() {}
