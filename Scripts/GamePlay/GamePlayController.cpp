#include "Scripts/GamePlay/GamePlayController.h"

// FIXME: scaffolding; the controller is being written.
void GamePlayController::OnCreate() {}
void GamePlayController::OnFirstFrame() {}
void GamePlayController::OnDestroy() {}
void GamePlayController::SetInfo(const engine::Asset<GuestCFG>&) {}
void GamePlayController::TrySetNewGuest() {}
void GamePlayController::InsertGuests(const std::vector<engine::Asset<GuestCFG>>&) {}
void GamePlayController::InsertGuests(const engine::Asset<GuestCFG>&, int) {}
void GamePlayController::InsertGuests(const std::vector<engine::Asset<GuestCFG>>&, int) {}
void GamePlayController::SetPositionGuest(engine::Vec3) {}
void GamePlayController::GoToCenter() {}
void GamePlayController::GoToExite() {}
void GamePlayController::GoToParty() {}
void GamePlayController::CenterAction() {}
void GamePlayController::PartyAction() {}
void GamePlayController::ExitAction() {}
void GamePlayController::SetTreat(TreatType) {}
void GamePlayController::ResetGameOver() {}
void GamePlayController::TimeIsOver() {}
void GamePlayController::NextDay() {}
void GamePlayController::Restart() {}
void GamePlayController::RestartDay() {}
void GamePlayController::EndTutor() {}
void GamePlayController::StartCharacterFromParty(const engine::Asset<engine::Picture>&, const Lines&,
                                                 engine::Callback, engine::Callback) {}
void GamePlayController::StartCharacterFromExit(const engine::Asset<engine::Picture>&, const Lines&,
                                                engine::Callback, engine::Callback) {}
void GamePlayController::StartMonologue() {}
void GamePlayController::NextMonologue() {}
