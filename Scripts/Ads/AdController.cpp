#include "Scripts/Ads/AdController.h"

#include "Engine/Core/Object.h"

void AdController::OnCreate() {
    GetObject().KeepAcrossLoads();
}

void AdController::Construct() {
    _constructed = true;
}

void AdController::ShowRewarded(std::function<void()>) {}

void AdController::ShowInterstitial() {}
