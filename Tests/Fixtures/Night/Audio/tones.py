#!/usr/bin/env python3
# Writes the night fixture's short tones: 8-bit mono at 4 kHz keeps each file a few kilobytes.
import math
import wave

RATE = 4000
TONES = {  # name: (seconds, hertz)
    "step": (0.5, 220), "click": (0.1, 880), "treat": (0.3, 660), "scanner": (0.3, 990),
    "wrong": (0.5, 150), "truth": (0.5, 520), "ann": (3, 300), "line": (3, 350),
    "default-a": (3, 400), "default-b": (3, 450),
}
for name, (seconds, hertz) in TONES.items():
    with wave.open(f"{name}.wav", "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(1)
        out.setframerate(RATE)
        frames = int(seconds * RATE)
        out.writeframes(bytes(128 + int(60 * math.sin(2 * math.pi * hertz * i / RATE)) for i in range(frames)))
