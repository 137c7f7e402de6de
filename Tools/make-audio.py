#!/usr/bin/env python3
"""Regenerates every clip in Content/Audio from the texts and note lists below, then writes the
clip references back into the guest records and scene 2.

Run by hand after changing a monologue, adding a guest or touching a sound:
    python3 Tools/make-audio.py
Sounds are made with sox, voices with espeak-ng, everything is written as OGG Vorbis by oggenc.
Needs the Debian packages sox, libsox-fmt-all, espeak-ng, vorbis-tools and libsdl2-2.0-0 (the
game's own SDL, to hear a clip's peaks as the game does); the script installs any that are
missing with apt-get. Every clip leaves at one loudness with its peaks under -1 dBFS.
The same input gives the same files: sox runs in repeatable mode and oggenc gets fixed serials.
"""

import array
import ctypes
import ctypes.util
import hashlib
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile
import wave

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CONTENT = os.path.join(ROOT, "Content")
AUDIO = os.path.join(CONTENT, "Audio")
SCENE = os.path.join(CONTENT, "Scenes", "2.json")
RATE = 22050
# What every player downloads (effects, music, English and Russian voices) stays within BUDGET;
# each further language's voices, which a player of that language needs alone, within
# LANGUAGE_BUDGET.
BUDGET = 4 * 1024 * 1024
LANGUAGE_BUDGET = 1280 * 1024
FURTHER_VOICES = ("es", "pt-br", "de")

PACKAGES = ["sox", "libsox-fmt-all", "espeak-ng", "vorbis-tools", "libsdl2-2.0-0"]


def ensure_tools():
    missing = []
    for p in PACKAGES:
        r = subprocess.run(["dpkg-query", "-W", "-f=${Status}", p], capture_output=True, text=True)
        if "install ok installed" not in r.stdout:
            missing.append(p)
    if not missing:
        return
    sudo = [] if os.geteuid() == 0 else ["sudo"]
    print("installing: " + " ".join(missing))
    env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    subprocess.run(sudo + ["apt-get", "update", "-qq"], check=True, stdout=subprocess.DEVNULL, env=env)
    subprocess.run(sudo + ["apt-get", "install", "-y", "-qq", "--no-install-recommends"] + missing,
                   check=True, stdout=subprocess.DEVNULL, env=env)


# ---------------------------------------------------------------------------------------------
# Samples: lists of floats in [-1, 1] at RATE, mono.


def sox_samples(source, args):
    """Runs sox on `source` (a file, or "-n" to synthesise) with an effects chain and returns
    the samples, resampled to mono at RATE."""
    cmd = ["sox", "-R", source, "-r", str(RATE), "-c", "1", "-b", "16", "-e", "signed", "-t", "raw", "-"]
    out = subprocess.run(cmd + [str(a) for a in args], check=True, capture_output=True).stdout
    a = array.array("h")
    a.frombytes(out)
    if sys.byteorder == "big":
        a.byteswap()
    return [s / 32768.0 for s in a]


_cache = {}


def sound(*args):
    key = " ".join(str(a) for a in args)
    if key not in _cache:
        _cache[key] = sox_samples("-n", args)
    return _cache[key]


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def mix_into(track, samples, at_seconds, gain=1.0):
    start = int(round(at_seconds * RATE))
    end = start + len(samples)
    if end > len(track):
        track.extend([0.0] * (end - len(track)))
    for i, s in enumerate(samples):
        track[start + i] += s * gain


# Every clip plays at one loudness, so a verdict does not shout over a voice, with its peaks held
# under the ceiling with room for what the encoder and the game's resampler add on top.
LOUDNESS_DB = -18.0
CEILING_DB = -1.0
LIMIT_DB = -3.0
WINDOW = int(0.05 * RATE)
GATE_DB = -50.0


def loudness_db(samples):
    """Mean power of the 50 ms windows above the gate, so the pauses in a line or between
    footsteps do not count as quietness. The content audio test measures the same way."""
    powers = []
    for start in range(0, len(samples) - WINDOW + 1, WINDOW):
        p = sum(s * s for s in samples[start:start + WINDOW]) / WINDOW
        if p > 10 ** (GATE_DB / 10):
            powers.append(p)
    if not powers:
        return None
    return 10 * math.log10(sum(powers) / len(powers))


def limit(samples, ceiling):
    """A look-ahead peak limiter: the gain dips smoothly ahead of each peak that would pass
    the ceiling and recovers over 60 ms, so nothing is clipped and nothing clicks."""
    n, ahead = len(samples), int(0.005 * RATE)
    need = [min(1.0, ceiling / abs(s)) if s else 1.0 for s in samples] + [1.0] * ahead
    # Smallest need within the next `ahead` samples, then a box average over `ahead`: every
    # average covers only windows that hold the sample itself, so the gain never overshoots.
    lows, window = [], []
    for i in range(n + ahead - 1, -1, -1):
        while window and need[window[-1]] >= need[i]:
            window.pop()
        window.append(i)
        if window[0] >= i + ahead:
            window.pop(0)
        lows.append(need[window[0]])
    lows.reverse()
    gain, total, prev, step = [], float(ahead), 1.0, 1.0 / (0.06 * RATE)
    for i in range(n):
        total += lows[i] - (lows[i - ahead] if i >= ahead else 1.0)
        prev = min(total / ahead, prev + step)
        gain.append(prev)
    return [s * g for s, g in zip(samples, gain)]


def level(samples, ceiling_db=LIMIT_DB):
    """Scaled to LOUDNESS_DB and limited under `ceiling_db`; further passes make up what the
    limiter took."""
    measured = loudness_db(samples)
    if measured is None:
        return samples
    out, target = samples, LOUDNESS_DB
    for _ in range(3):
        gain = 10 ** ((target - measured) / 20)
        out = limit([s * gain for s in samples], 10 ** (ceiling_db / 20))
        got = loudness_db(out)
        if got is None or abs(got - LOUDNESS_DB) < 0.2:
            break
        target += LOUDNESS_DB - got
    return out


_sdl = None


def game_resampled(path):
    """The clip's samples as the game plays them: decoded, then converted to 16-bit stereo at
    44.1 kHz by SDL's audio stream, fed a tail of silence as the game's decoder does. SDL's
    resampler lifts some peaks by 2 dB over a clean one, so the peak is measured here."""
    global _sdl
    if _sdl is None:
        _sdl = ctypes.CDLL(ctypes.util.find_library("SDL2") or "libSDL2-2.0.so.0")
        _sdl.SDL_NewAudioStream.restype = ctypes.c_void_p
        _sdl.SDL_NewAudioStream.argtypes = [ctypes.c_uint16, ctypes.c_uint8, ctypes.c_int,
                                            ctypes.c_uint16, ctypes.c_uint8, ctypes.c_int]
        for name in ("SDL_AudioStreamPut", "SDL_AudioStreamGet"):
            getattr(_sdl, name).argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_int]
        for name in ("SDL_AudioStreamFlush", "SDL_AudioStreamAvailable", "SDL_FreeAudioStream"):
            getattr(_sdl, name).argtypes = [ctypes.c_void_p]
    raw = subprocess.run(["sox", path, "-b", "16", "-e", "signed", "-L", "-t", "raw", "-"],
                         capture_output=True, check=True).stdout
    s16 = 0x8010  # AUDIO_S16LSB
    stream = _sdl.SDL_NewAudioStream(s16, 1, RATE, s16, 2, 44100)
    tail = bytes(2 * (RATE // 10 + 64))
    _sdl.SDL_AudioStreamPut(stream, raw, len(raw))
    _sdl.SDL_AudioStreamPut(stream, tail, len(tail))
    _sdl.SDL_AudioStreamFlush(stream)
    out = ctypes.create_string_buffer(_sdl.SDL_AudioStreamAvailable(stream))
    got = _sdl.SDL_AudioStreamGet(stream, out, len(out.raw))
    _sdl.SDL_FreeAudioStream(stream)
    pcm = array.array("h")
    pcm.frombytes(out.raw[:max(got, 0)])
    if sys.byteorder == "big":
        pcm.byteswap()
    return pcm


def decoded_peak_db(path):
    top = max((abs(s) for s in game_resampled(path)), default=0)
    return 20 * math.log10(top / 32768) if top > 0 else -999


def write_ogg(samples, rel, quality):
    """Writes Content/Audio/<rel>, levelled, and returns its asset reference."""
    path = os.path.join(AUDIO, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    ceiling = LIMIT_DB
    levelled = level(samples, ceiling)
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "clip.wav")
        # The encoder can lift a peak past the limiter's: limit that much lower and try again.
        for _ in range(8):
            pcm = array.array("h", (max(-32767, min(32767, int(round(s * 32767)))) for s in levelled))
            if sys.byteorder == "big":
                pcm.byteswap()
            with wave.open(wav, "wb") as w:
                w.setnchannels(1)
                w.setsampwidth(2)
                w.setframerate(RATE)
                w.writeframes(pcm.tobytes())
            # The serial comes from the path, so a clip's bytes do not change between runs.
            serial = int(hashlib.sha1(rel.encode()).hexdigest()[:7], 16)
            subprocess.run(["oggenc", "-Q", "-q", str(quality), "-s", str(serial), "-o", path, wav],
                           check=True)
            # A little room for another build of SDL (the web game's).
            over = decoded_peak_db(path) - (CEILING_DB - 0.2)
            if over <= 0:
                break
            ceiling -= over + 0.3
            levelled = level(samples, ceiling)
        else:
            sys.exit("%s: its peak stays over %.1f dBFS" % (rel, CEILING_DB))
    return "asset:Audio/" + rel


# ---------------------------------------------------------------------------------------------
# Effects: short, bright and easy to tell apart.


def effects():
    refs = {}
    refs["Click"] = write_ogg(
        sound("synth", 0.05, "sine", 1800, "fade", "q", 0.002, 0.05, 0.04) + silence(0.01),
        "Effects/click.ogg", 2)

    # Two steps, each decayed to silence well before the next, so the wrap is as quiet as the
    # gap between steps and the loop has no click.
    step_beat = 0.45
    steps = silence(2 * step_beat)
    for i, pitch in enumerate((140, 120)):
        thud = sound("synth", 0.14, "brownnoise", "synth", 0.14, "sine", "amod", pitch, "lowpass",
                     700, "fade", "q", 0.005, 0.14, 0.12)
        mix_into(steps, thud, 0.03 + i * step_beat)
    refs["Step"] = write_ogg(steps[:int(round(2 * step_beat * RATE))],
                             "Effects/footsteps.ogg", 2)

    scan = sound("synth", 0.7, "sine", "500-1600", "tremolo", 18, 70, "fade", "q", 0.02, 0.7, 0.15)
    beep = sound("synth", 0.12, "sine", 1760, "fade", "q", 0.005, 0.12, 0.05)
    track = list(scan)
    mix_into(track, beep, 0.72)
    refs["Scanner"] = write_ogg(track, "Effects/scanner.ogg", 2)

    boing = sound("synth", 0.5, "sine", "520:160", "tremolo", 11, 60, "fade", "q", 0.005, 0.5, 0.3)
    refs["Bobblehead"] = write_ogg(boing, "Effects/bobblehead.ogg", 2)

    treat = silence(0.0)
    for i, note in enumerate(("E5", "B5")):
        mix_into(treat, sound("synth", 0.35, "pluck", note, "fade", "q", 0, 0.35, 0.25), i * 0.09)
    refs["Treat"] = write_ogg(treat, "Effects/treat.ogg", 2)

    wrong = silence(0.0)
    for i, note in enumerate(("D3", "A2")):
        mix_into(wrong, sound("synth", 0.22, "square", note, "lowpass", 1200, "fade", "q", 0.005,
                              0.22, 0.08), i * 0.22)
    refs["WrongClip"] = write_ogg(wrong, "Effects/wrong.ogg", 2)

    right = silence(0.0)
    for i, note in enumerate(("C5", "E5", "G5", "C6")):
        mix_into(right, sound("synth", 0.45, "pluck", note, "fade", "q", 0, 0.45, 0.3), i * 0.09)
    refs["TruthClip"] = write_ogg(right, "Effects/right.ogg", 2)

    # The calm mode's cue in place of the scream: two low sine notes that swell in slowly and
    # fade, with no attack to startle.
    calm = silence(0.0)
    for i, note in enumerate(("G3", "D4")):
        mix_into(calm, sound("synth", 0.9, "sine", note, "fade", "q", 0.25, 0.9, 0.5), i * 0.35, 0.35)
    refs["Calm"] = write_ogg(calm, "Effects/calm.ogg", 2)

    # The clock in the night's last seconds: dry and short, lower than the click.
    tick = sound("synth", 0.03, "square", 1100, "lowpass", 2500, "fade", "q", 0.001, 0.03, 0.026)
    refs["Tick"] = write_ogg(tick + silence(0.03), "Effects/tick.ogg", 2)
    return refs


# ---------------------------------------------------------------------------------------------
# Music: chord progressions with a bass, a melody and a beat, each track with its own feel.

NOTE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def freq(name):
    """'A4', 'C#5', 'Bb3' to hertz."""
    semis = NOTE[name[0]]
    rest = name[1:]
    if rest[0] == "#":
        semis, rest = semis + 1, rest[1:]
    elif rest[0] == "b":
        semis, rest = semis - 1, rest[1:]
    midi = 12 * (int(rest) + 1) + semis
    return 440.0 * 2 ** ((midi - 69) / 12)


def drums():
    return {
        "kick": sound("synth", 0.18, "sine", "130:45", "fade", "q", 0.002, 0.18, 0.12),
        "snare": sound("synth", 0.16, "whitenoise", "lowpass", 5000, "fade", "q", 0.001, 0.16, 0.14),
        "hat": sound("synth", 0.05, "whitenoise", "highpass", 7000, "fade", "q", 0.001, 0.05, 0.045),
    }


def tone(kind, note, seconds, lowpass=None):
    args = ["synth", round(seconds, 4), kind, round(freq(note), 3)]
    if lowpass:
        args += ["lowpass", lowpass]
    args += ["fade", "q", 0.005, round(seconds, 4), round(min(seconds * 0.6, 0.3), 4)]
    return sound(*args)


def arrange(bpm, bars, chords, bass, melody, beat, lead="pluck", pad_kind=None, lead_gain=0.5):
    """chords: per bar a list of notes; bass: per bar a list of (beat, note, beats);
    melody: a list of (bar, beat, note, beats) repeated over the bars; beat: per bar
    {drum: [beats]}."""
    spb = 60.0 / bpm
    track = silence(bars * 4 * spb)
    kit = drums()
    for bar in range(bars):
        t0 = bar * 4 * spb
        chord = chords[bar % len(chords)]
        if pad_kind:
            for n in chord:
                mix_into(track, tone(pad_kind, n, 4 * spb, 1800), t0, 0.12)
        else:
            for b in (0, 2):
                for n in chord:
                    mix_into(track, tone("pluck", n, 2 * spb), t0 + b * spb, 0.16)
        for b, n, length in bass[bar % len(bass)]:
            mix_into(track, tone("triangle", n, length * spb, 900), t0 + b * spb, 0.35)
        for drum, beats in beat.items():
            for b in beats:
                mix_into(track, kit[drum], t0 + b * spb, {"kick": 0.7, "snare": 0.3, "hat": 0.15}[drum])
    phrase_bars = max(m[0] for m in melody) + 1
    for start in range(0, bars, phrase_bars):
        for bar, b, n, length in melody:
            if start + bar < bars:
                mix_into(track, tone(lead, n, length * spb, 3000), (start + bar) * 4 * spb + b * spb,
                         lead_gain)
    # Fade the last bar so the phone's track ends instead of stopping dead.
    fade = int(2 * spb * RATE)
    for i in range(fade):
        track[-fade + i] *= 1 - i / fade
    return track[:int(round(bars * 4 * spb * RATE))]


def music():
    party = arrange(
        118, 16,
        chords=[["A3", "C4", "E4"], ["F3", "A3", "C4"], ["C4", "E4", "G4"], ["G3", "B3", "D4"]],
        bass=[[(b / 2, n, 0.45) for b, n in enumerate(["A2", "A2", "A3", "A2", "A2", "A3", "G2", "A2"])],
              [(b / 2, n, 0.45) for b, n in enumerate(["F2", "F2", "F3", "F2", "F2", "F3", "E2", "F2"])],
              [(b / 2, n, 0.45) for b, n in enumerate(["C3", "C3", "C4", "C3", "C3", "C4", "B2", "C3"])],
              [(b / 2, n, 0.45) for b, n in enumerate(["G2", "G2", "G3", "G2", "G2", "G3", "D3", "G2"])]],
        melody=[(0, 0, "E5", 1), (0, 1.5, "C5", 0.5), (0, 2, "D5", 1), (0, 3, "E5", 1),
                (1, 0, "F5", 1.5), (1, 2, "E5", 0.5), (1, 2.5, "C5", 1.5),
                (2, 0, "G5", 1), (2, 1, "E5", 1), (2, 2, "C5", 1), (2, 3, "E5", 1),
                (3, 0, "D5", 2), (3, 2.5, "B4", 0.5), (3, 3, "D5", 1)],
        beat={"kick": [0, 1, 2, 3], "snare": [1, 3], "hat": [0.5, 1.5, 2.5, 3.5]})
    slow = arrange(
        72, 8,
        chords=[["D4", "F4", "A4"], ["Bb3", "D4", "F4"], ["G3", "Bb3", "D4"], ["A3", "C#4", "E4"]],
        bass=[[(0, "D2", 3.5)], [(0, "Bb1", 3.5)], [(0, "G2", 3.5)], [(0, "A1", 3.5)]],
        melody=[(0, 0, "A4", 2), (0, 2, "F4", 2), (1, 0, "D5", 3), (2, 0, "Bb4", 1.5),
                (2, 1.5, "A4", 0.5), (2, 2, "G4", 2), (3, 0, "E4", 4)],
        beat={"kick": [0, 2.5], "hat": [1, 3]}, lead="sine", pad_kind="sine", lead_gain=0.35)
    upbeat = arrange(
        140, 16,
        chords=[["C4", "E4", "G4"], ["G3", "B3", "D4"], ["A3", "C4", "E4"], ["F3", "A3", "C4"]],
        bass=[[(b, n, 0.8) for b, n in enumerate(["C3", "G2", "C3", "G2"])],
              [(b, n, 0.8) for b, n in enumerate(["G2", "D3", "G2", "D3"])],
              [(b, n, 0.8) for b, n in enumerate(["A2", "E3", "A2", "E3"])],
              [(b, n, 0.8) for b, n in enumerate(["F2", "C3", "F2", "C3"])]],
        melody=[(0, 0, "G5", 0.5), (0, 0.5, "E5", 0.5), (0, 1, "G5", 0.5), (0, 1.5, "C6", 1),
                (0, 3, "B5", 0.5), (1, 0, "D6", 1), (1, 1, "B5", 1), (1, 2, "G5", 2),
                (2, 0, "A5", 0.5), (2, 0.5, "C6", 0.5), (2, 1, "E6", 1), (2, 2.5, "C6", 1.5),
                (3, 0, "F5", 0.5), (3, 0.5, "A5", 0.5), (3, 1, "C6", 1), (3, 2, "G5", 2)],
        beat={"kick": [0, 1.5, 2, 3], "snare": [1, 3], "hat": [b / 2 for b in range(8)]},
        lead="square", lead_gain=0.22)
    menu = arrange(
        96, 12,
        chords=[["F3", "A3", "C4", "E4"], ["D3", "F3", "A3", "C4"], ["Bb3", "D4", "F4", "A4"],
                ["C4", "E4", "G4", "Bb4"]],
        bass=[[(0, "F2", 1.5), (2, "C3", 1.5)], [(0, "D2", 1.5), (2, "A2", 1.5)],
              [(0, "Bb1", 1.5), (2, "F2", 1.5)], [(0, "C2", 1.5), (2, "G2", 1.5)]],
        melody=[(0, 0, "C5", 1), (0, 1, "A4", 1), (0, 2, "E5", 2), (1, 0, "D5", 1.5),
                (1, 2, "C5", 2), (2, 0, "F5", 1), (2, 1, "D5", 1), (2, 2, "A4", 2),
                (3, 0, "G4", 1), (3, 1, "Bb4", 1), (3, 2, "C5", 2)],
        beat={"kick": [0, 2], "hat": [1, 3], "snare": [3.5]}, pad_kind="triangle", lead_gain=0.4)
    phone = [write_ogg(party, "Phone/party.ogg", 0), write_ogg(slow, "Phone/slow.ogg", 0),
             write_ogg(upbeat, "Phone/upbeat.ogg", 0)]
    write_ogg(menu, "Music/menu.ogg", 0)
    return phone


# ---------------------------------------------------------------------------------------------
# Voices. Every guest gets a voice of its own, derived from its ID; the characters keep fixed
# voices outside the guests' pitch grid, so no guest ever sounds like the host or the bullies.

# The languages espeak-ng speaks for us; a line in any other language stays without a voice.
ESPEAK = {"English": "en", "Russian": "ru", "Spanish": "es", "Portuguese": "pt-br", "German": "de"}
FEMALE = ["f1", "f2", "f3", "f4", "f5"]
MALE = ["m1", "m2", "m3", "m4", "m5", "m6", "m7"]
ODD = ["klatt", "klatt2", "klatt3", "klatt4", "croak"]
PITCHES = [30, 38, 46, 54, 62, 70, 78]
SPEEDS = [140, 150, 160, 170, 180]
HOST = ("m8", 45, 155)
BULLIES = ("m3", 12, 135)
# The tutorial's closing character: above the guests' highest pitch.
CLOSER = ("f4", 88, 165)
# One per night event, in the runner's list order; pitches off the guests' grid as well.
EVENT_VOICES = [("m5", 42, 165), ("m7", 26, 130), ("m2", 34, 140), ("f4", 74, 170)]


def guest_voice(guest_id, kind):
    """Mixed radix over pitch step, speed step and variant: distinct IDs below the grid's
    capacity get distinct voices. Girls speak with female variants, boys with male ones and
    everyone else with the odd ones, so the three pools never meet."""
    pool = FEMALE if kind == "Girl" else MALE if kind == "Boy" else ODD
    n = guest_id - 1
    pitch = PITCHES[n % len(PITCHES)]
    n //= len(PITCHES)
    speed = SPEEDS[n % len(SPEEDS)]
    n //= len(SPEEDS)
    return (pool[n % len(pool)], pitch, speed)


def speak(text, language, voice, rel):
    variant, pitch, speed = voice
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "voice.wav")
        # The line goes in on standard input: as an argument, a line that opens with a dash
        # (as Russian dialogue does) would be read as an option.
        subprocess.run(["espeak-ng", "-v", ESPEAK[language] + "+" + variant, "-p", str(pitch), "-s",
                        str(speed), "-w", wav, "--stdin"], input=text.encode("utf-8"), check=True)
        # A short breath of silence either side keeps the first syllable from being clipped.
        samples = sox_samples(wav, ["silence", "1", "0.02", "0.5%", "reverse", "silence", "1",
                                      "0.02", "0.5%", "reverse", "pad", "0.05", "0.1"])
    return write_ogg(samples, rel, -1)


def line_audios(translations, voice, stem):
    audios = []
    for t in translations:
        language, text = t.get("language"), t.get("translation")
        if language not in ESPEAK or not text:
            continue
        ref = speak(text, language, voice, "%s-%s.ogg" % (stem, ESPEAK[language]))
        audios.append({"language": language, "Audio": ref})
    return audios


def guests():
    folder = os.path.join(CONTENT, "Guests")
    seen = {}
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".json"):
            continue
        path = os.path.join(folder, name)
        with open(path, encoding="utf-8") as f:
            record = json.load(f)
        voice = guest_voice(record["ID"], record.get("Type"))
        if voice in seen:
            sys.exit("%s and %s would share a voice: widen the grid in make-audio.py" % (seen[voice], name))
        seen[voice] = name
        stem = "Voices/Guests/" + name[:-len(".json")]
        record["Audios"] = line_audios(record.get("Monologues", []), voice, stem)
        with open(path, "w", encoding="utf-8") as f:
            json.dump(record, f, indent=2, ensure_ascii=False)
            f.write("\n")


def components(objects):
    """Every component of the tree, in scene order."""
    for o in objects:
        yield from o.get("components", [])
        yield from components(o.get("children", []))


def scene(effect_refs, phone_refs):
    with open(SCENE, encoding="utf-8") as f:
        d = json.load(f)
    objects = d["objects"]
    controller = next(c for o in objects for c in o.get("components", [])
                      if c["type"] == "GamePlayController")
    settings = controller["_settings"]
    for night, cfg in enumerate(controller["_characterСFGs"], 1):
        for i, line in enumerate(cfg["Monologues"], 1):
            line["Audios"] = line_audios(line["Translations"], HOST,
                                         "Voices/Host/night%d-%d" % (night, i))
    eventer = next((c for o in objects for c in o.get("components", []) if c["type"] == "GameEventer"), None)
    events = eventer["_events"] if eventer else []
    if len(events) > len(EVENT_VOICES):
        sys.exit("%d night events but %d event voices: add voices in make-audio.py" % (len(events), len(EVENT_VOICES)))
    for n, (event, voice) in enumerate(zip(events, EVENT_VOICES), 1):
        for i, line in enumerate(event["Character"]["Monologues"], 1):
            line["Audios"] = line_audios(line["Translations"], voice, "Voices/Events/event%d-%d" % (n, i))
    for key, voice, stem in (("GopniksMonologues", BULLIES, "Voices/Bullies/line"),
                             ("CandyMonologues", HOST, "Voices/Host/treat"),
                             ("GuestMonologues", HOST, "Voices/Host/guest")):
        for i, line in enumerate(settings[key], 1):
            line["Audios"] = line_audios(line["Translations"], voice, "%s-%d" % (stem, i))
    tutorial = next((c for c in components(objects) if c["type"] == "Tutorial"), None)
    if tutorial:
        for key, voice, stem in (("TutorCharacter", HOST, "Voices/Host/tutor"),
                                 ("EndCharacter", CLOSER, "Voices/Tutorial/end")):
            for i, line in enumerate(tutorial[key]["Monologues"], 1):
                line["Audios"] = line_audios(line["Translations"], voice, "%s-%d" % (stem, i))
    # Guests without a voice of their own: a short murmur, off the guests' pitch grid too.
    settings["DefaultMonologue"] = [
        speak(text, "English", voice, "Voices/Default/%d.ogg" % i)
        for i, (text, voice) in enumerate((("Hm?", ("m2", 40, 150)), ("Hi!", ("f2", 66, 160)),
                                           ("Mm-hm.", ("klatt", 50, 140))), 1)]

    entry = next(c for o in objects for c in o.get("components", []) if c["type"] == "EntryPoint")
    entry["Refs"]["AudioPooler"] = "@/Audio/Player:AudioPooler"
    entry["Refs"]["SoundButtons"] = [
        "@/Canvas/Hud/Pause:Button",
        "@/Canvas/PauseMenu/Continue:Button",
        "@/Canvas/PauseMenu/Menu:Button",
    ] + ["@/Canvas/Shop/%s/%s:Button" % (item, arrow)
         for item in ("BackgroundItem", "WindowItem", "BannerItem1", "BannerItem2", "SwingingItem",
                      "SpeakerItem", "HeadshakerItem") for arrow in ("Previous", "Next")] + [
        "@/Canvas/Shop/NextDay:Button",
        "@/Canvas/Panels/CompleteDay/Next:Button",
        "@/Canvas/Panels/CompleteDay/Twice:Button",
        "@/Canvas/Panels/GameOver/Restart:Button",
        "@/Canvas/Panels/GameOver/Continue:Button",
        "@/Canvas/Panels/GameOverGopnik/Restart:Button",
        "@/Canvas/Panels/Win/Again:Button",
        "@/Canvas/Panels/Win/Menu:Button",
        "@/Canvas/Panels/AddMoneyButton:Button",
        "@/Canvas/Panels/AddMoney/Watch:Button",
        "@/Canvas/Panels/AddMoney/Close:Button",
    ]

    sources = ["Phone", "Speaker", "Steps", "Buttons", "Effects", "Clock"]
    pooler = {"type": "AudioPooler", "AudioClipsPhone": phone_refs,
              "AudioSourcePhone": "@/Audio/Phone:AudioSource", "IsAutoMusicStart": True,
              "AudioSourceSpeaker": "@/Audio/Speaker:AudioSource", "Step": effect_refs["Step"],
              "AudioSourceSteper": "@/Audio/Steps:AudioSource", "Click": effect_refs["Click"],
              "AudioSourceButton": "@/Audio/Buttons:AudioSource"}
    for key in ("Scanner", "Bobblehead", "Treat", "WrongClip", "TruthClip"):
        pooler[key] = effect_refs[key]
    pooler["AudioSourceFun"] = "@/Audio/Effects:AudioSource"
    pooler["Tick"] = effect_refs["Tick"]
    pooler["AudioSourceClock"] = "@/Audio/Clock:AudioSource"
    # The player comes after its sources: objects switch on in scene order, and a source that
    # is not on yet ignores the Play of the night's first track.
    audio = {"name": "Audio",
             "children": [{"name": s, "components": [{"type": "AudioSource"}]} for s in sources] +
                         [{"name": "Player", "components": [pooler]}]}
    at = next((i for i, o in enumerate(objects) if o["name"] == "Audio"), None)
    if at is None:
        # After the controller: its verdict notifications exist before the player subscribes.
        at = next(i for i, o in enumerate(objects) if o["name"] == "Controller") + 1
        objects.insert(at, audio)
    else:
        objects[at] = audio
    with open(SCENE, "w", encoding="utf-8") as f:
        json.dump(d, f, indent=1, ensure_ascii=False)
        f.write("\n")


# ---------------------------------------------------------------------------------------------


def report():
    rows, total = [], 0
    for base, _, files in os.walk(AUDIO):
        for name in sorted(files):
            path = os.path.join(base, name)
            size = os.path.getsize(path)
            total += size
            stat = subprocess.run(["sox", path, "-n", "stat"], capture_output=True, text=True).stderr
            values = {}
            for line in stat.splitlines():
                if ":" in line:
                    k, v = line.rsplit(":", 1)
                    values[k.strip()] = v.strip()
            rows.append((os.path.relpath(path, AUDIO), size, float(values["Length (seconds)"]),
                         float(values["RMS     amplitude"])))
    print("%-36s %8s %8s %8s" % ("clip", "bytes", "seconds", "RMS dB"))
    for rel, size, length, rms in sorted(rows):
        print("%-36s %8d %8.2f %8.1f" % (rel, size, length, 20 * math.log10(rms) if rms > 0 else -999))
    further = {code: sum(size for rel, size, _, _ in rows if rel.endswith("-%s.ogg" % code))
               for code in FURTHER_VOICES}
    base = total - sum(further.values())
    print("total %d bytes; without the %s voices %d (budget %d)" % (total, ", ".join(FURTHER_VOICES), base, BUDGET))
    for code, size in further.items():
        print("%s voices %d bytes (budget %d)" % (code, size, LANGUAGE_BUDGET))
    if base > BUDGET or any(size > LANGUAGE_BUDGET for size in further.values()):
        sys.exit("Content/Audio is over its budget")


def main():
    ensure_tools()
    # Start clean so a renamed line leaves no stale clip behind.
    shutil.rmtree(AUDIO, ignore_errors=True)
    effect_refs = effects()
    phone_refs = music()
    guests()
    scene(effect_refs, phone_refs)
    report()


if __name__ == "__main__":
    main()
