#pragma once
// The shake both moving decorations give when pressed: a turn about the axis facing the
// player only, swings spread evenly and fading out, so a press reads as a wobble, never a spin.

#include "Engine/Tween/TweenSystem.h"

inline engine::ShakeSettings DecorationShake(float duration, float strength, int vibrato, float randomness) {
    engine::ShakeSettings shake;
    shake.duration = duration;
    shake.strength = {0, 0, strength};
    shake.vibrato = vibrato;
    shake.randomness = randomness;
    shake.fadeOut = true;
    shake.mode = engine::ShakeMode::Harmonic;
    return shake;
}
