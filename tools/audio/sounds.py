#!/usr/bin/env python3
"""Writes the game's sound effects and voice lines into content/sounds/ as Ogg Vorbis.

Every effect is synthesised by sox from the parameters in SOUNDS below; the voice lines are
spoken by espeak-ng and finished by sox. sox runs in its repeatable mode (-R: fixed seeds for
its noise generators and the Ogg stream), so the same table writes the same bytes.

    python3 tools/audio/sounds.py            # writes content/sounds/NAME.ogg
    python3 tools/audio/sounds.py --only coin,ui_click

A recipe is a list of parts joined end to end; each part is one sox synth command (its
arguments after the output file) or ("mix", [parts...]) for layers played together, or
("voice", text, espeak arguments, sox effects).
"""
import argparse
import os
import subprocess

from audio_common import ROOT, require, sox, write_each

OUT = os.path.join(ROOT, "content", "sounds")
RATE = 44100
QUALITY = 3  # Vorbis quality: small files, clean enough for effects
PEAK = -3  # every sound peaks here (dB) but those below; the sources' volumes do the rest
# Sounds that come in quick runs (a magnet pulls in dozens of coins) peak lower, so that their
# layers do not clip.
PEAKS = {"coin": -12, "coin_tick": -12, "ui_click": -8, "lane_change": -6, "nitro_pickup": -6,
         "crash": -5, "hit": -5, "glass_break": -5, "landing": -5}


def note(name):
    """Frequency of a note name such as "C5" or "F#4" (A4 = 440 Hz)."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = steps[name[0]] + (1 if name[1] == "#" else 0)
    octave = int(name[-1])
    return round(440.0 * 2 ** ((semis + 12 * (octave - 4)) / 12.0), 2)


def tone(seconds, wave, notes, fade_out, gain=-6, extra=()):
    """One note (or a chord: several notes layered) with a short attack and a fade out."""
    args = ["synth", str(seconds)]
    for n in notes:
        args += [wave, str(note(n)) if isinstance(n, str) else str(n)]
    args += ["channels", "1", "fade", "q", "0.005", str(seconds), str(fade_out), "gain", str(gain)]
    return args + list(extra)


def engine(fundamental, firing, depth, cutoff, drive, rumble):
    """A seamless one-second engine loop: a sawtooth at the crank note with its octave, pulsed
    at the firing rate, driven, filtered, over a little noise. Whole-hertz frequencies make the
    loop's end meet its start."""
    return [("mix", [
        ["synth", "1", "sawtooth", str(fundamental), "sawtooth", str(fundamental * 2),
         "square", str(fundamental // 2), "channels", "1",
         "tremolo", str(firing), str(depth), "overdrive", str(drive), "lowpass", str(cutoff),
         "gain", "-8"],
        ["synth", "1", "brownnoise", "channels", "1", "lowpass", str(rumble), "gain", "-14"],
    ])]


def voice(text, pitch=38, speed=170, length=None):
    """A spoken line, cut to the speech itself, or padded or cut to `length` seconds. A barrel
    roll's cheer is only played when the last one is over, so the cheers keep set lengths: how
    often a run cheers does not change when a line is spoken anew."""
    effects = ["pad", "0", "1", "trim", "0", str(length)] if length else []
    return ("voice", text, ["-v", "en-us+m3", "-p", str(pitch), "-s", str(speed)],
            ["silence", "1", "0.01", "1%", "reverse", "silence", "1", "0.01", "1%", "reverse",
             "highpass", "120", "compand", "0.02,0.2", "-60,-60,-30,-12,0,-6", "-4",
             "reverb", "18", "50", "40", "reverse", "fade", "q", "0.04", "reverse", "gain", "-n",
             "-1"] + effects)


SOUNDS = {
    # Interface.
    "ui_click": [["synth", "0.035", "sine", "1900", "pinknoise", "channels", "1", "highpass",
                  "900", "fade", "q", "0.001", "0.035", "0.03", "gain", "-8"]],
    "coin_tick": [tone(0.045, "sine", [2093], 0.035, -10)],
    "party_popper": [["synth", "0.06", "whitenoise", "lowpass", "2500", "fade", "q", "0.001",
                      "0.06", "0.05", "gain", "-2"],
                     ["synth", "0.8", "whitenoise", "highpass", "5000", "tremolo", "23", "90",
                      "fade", "q", "0.01", "0.8", "0.7", "gain", "-12"]],
    "level_complete": [tone(0.14, "triangle", ["C5", "C4"], 0.04),
                       tone(0.14, "triangle", ["E5", "E4"], 0.04),
                       tone(0.14, "triangle", ["G5", "G4"], 0.04),
                       tone(1.1, "triangle", ["C6", "G5", "E5", "C5"], 0.9, -8,
                            ["tremolo", "6", "25"])],
    "level_failed": [tone(0.3, "sawtooth", ["G3"], 0.08, -10, ["lowpass", "1400"]),
                     tone(0.3, "sawtooth", ["F#3"], 0.08, -10, ["lowpass", "1400"]),
                     tone(0.3, "sawtooth", ["F3"], 0.08, -10, ["lowpass", "1400"]),
                     tone(1.0, "sawtooth", ["E3"], 0.8, -10, ["lowpass", "1200", "tremolo", "5",
                                                            "40"])],
    "countdown_tick": [["synth", "0.02", "whitenoise", "highpass", "3000", "fade", "q", "0.001",
                        "0.02", "0.018", "gain", "-4", "pad", "0", "0.98"]],
    # Pickups and the course.
    "coin": [tone(0.05, "triangle", ["B5"], 0.01), tone(0.16, "triangle", ["E6", "E7"], 0.14)],
    "magnet": [["synth", "0.4", "sine", "250:1400", "channels", "1", "tremolo", "30", "60",
                "fade", "q", "0.01", "0.4", "0.15", "gain", "-6"]],
    "gift": [tone(0.07, "triangle", ["C6"], 0.02), tone(0.07, "triangle", ["E6"], 0.02),
             tone(0.07, "triangle", ["G6"], 0.02), tone(0.45, "triangle", ["C7", "G6"], 0.4)],
    "nitro_pickup": [("mix", [["synth", "0.35", "sawtooth", "300:1600", "channels", "1",
                               "lowpass", "3000", "fade", "q", "0.01", "0.35", "0.2", "gain",
                               "-12"],
                              ["synth", "0.35", "pinknoise", "highpass", "1500", "fade", "q",
                               "0.05", "0.35", "0.25", "gain", "-14"]])],
    "nitro_boost": [("mix", [["synth", "2", "pinknoise", "highpass", "400", "lowpass", "5000",
                              "tremolo", "17", "20", "fade", "q", "0.15", "2", "0.5", "gain",
                              "-6"],
                             ["synth", "2", "sawtooth", "70:110", "channels", "1", "overdrive",
                              "20", "lowpass", "500", "fade", "q", "0.2", "2", "0.5", "gain",
                              "-10"]])],
    "checkpoint": [("mix", [tone(0.8, "pluck", ["G5"], 0.7, -6),
                            tone(0.8, "pluck", ["D6"], 0.7, -9, ["pad", "0.08", "0"])])],
    "fuel_refill": [["synth", "0.8", "sine", "260:420", "channels", "1", "tremolo", "14", "70",
                     "fade", "q", "0.02", "0.8", "0.3", "gain", "-8"]],
    "fuel_warning": [tone(0.15, "square", [880], 0.05, -18, ["pad", "0", "0.35"])],
    "lane_change": [["synth", "0.22", "pinknoise", "bandpass", "1800", "1200", "fade", "q",
                     "0.05", "0.22", "0.15", "gain", "-6"]],
    # Hits and crashes.
    "hit": [("mix", [["synth", "0.25", "sine", "90:40", "channels", "1", "fade", "q", "0.002",
                      "0.25", "0.2", "gain", "-2"],
                     ["synth", "0.12", "brownnoise", "lowpass", "1200", "fade", "q", "0.001",
                      "0.12", "0.1", "gain", "-4"]])],
    "crash": [("mix", [["synth", "0.9", "brownnoise", "lowpass", "1800", "fade", "q", "0.002",
                        "0.9", "0.85", "gain", "0"],
                       ["synth", "0.4", "sine", "70:30", "channels", "1", "fade", "q", "0.002",
                        "0.4", "0.3", "gain", "-2"],
                       ["synth", "0.9", "pluck", "311", "pluck", "467", "channels", "1",
                        "fade", "q", "0.002", "0.9", "0.8", "gain", "-10"]]),
              ],
    "glass_break": [("mix", [["synth", "0.6", "whitenoise", "highpass", "2500", "tremolo", "31",
                              "80", "fade", "q", "0.001", "0.6", "0.55", "gain", "-6"],
                             tone(0.5, "pluck", [2637, 3520], 0.45, -12, ["pad", "0.03", "0"]),
                             tone(0.4, "pluck", [3136, 4186], 0.35, -14, ["pad", "0.09", "0"]),
                             ["synth", "0.25", "sine", "80:40", "channels", "1", "fade", "q",
                              "0.002", "0.25", "0.2", "gain", "-6"]])],
    "landing": [("mix", [["synth", "0.3", "sine", "70:35", "channels", "1", "fade", "q",
                          "0.002", "0.3", "0.25", "gain", "-2"],
                         ["synth", "0.15", "brownnoise", "lowpass", "600", "fade", "q", "0.001",
                          "0.15", "0.12", "gain", "-6"]])],
    "rumble": [["synth", "0.6", "brownnoise", "lowpass", "250", "tremolo", "9", "50", "fade",
                "q", "0.05", "0.6", "0.3", "gain", "0"]],
    # Machines.
    "engine_start": [["synth", "0.7", "square", "38", "channels", "1", "tremolo", "9", "90",
                      "lowpass", "700", "gain", "-10"],
                     ["synth", "1.1", "sawtooth", "42:72", "sawtooth", "84:144", "channels", "1",
                      "overdrive", "18", "lowpass", "1200", "fade", "q", "0.03", "1.1", "0.5",
                      "gain", "-8"]],
    "hydraulic": [("mix", [["synth", "0.9", "sawtooth", "110:140", "channels", "1", "tremolo",
                            "25", "30", "lowpass", "900", "fade", "q", "0.05", "0.9", "0.2",
                            "gain", "-10"],
                           ["synth", "0.9", "whitenoise", "highpass", "4000", "fade", "q", "0.1",
                            "0.9", "0.3", "gain", "-20"]])],
    "tyre_skid": [("mix", [["synth", "1", "pinknoise", "bandpass", "2200", "900", "tremolo", "13",
                            "35", "gain", "-6"],
                           ["synth", "1", "sine", "1150", "channels", "1", "tremolo", "7", "40",
                            "gain", "-16"]])],
    # Engines by car class, looped and pitched by the car's revs.
    "engine_hatch": engine(96, 32, 35, 1800, 8, 300),
    "engine_sport": engine(124, 41, 30, 3200, 14, 400),
    "engine_muscle": engine(64, 16, 55, 1100, 25, 220),
    "engine_truck": engine(48, 12, 45, 700, 18, 180),
    # Voice lines: the countdown and the barrel roll.
    "voice_three": [voice("Three!")],
    "voice_two": [voice("Two!")],
    "voice_one": [voice("One!")],
    "voice_go": [voice("Go!", pitch=46, speed=150)],
    "voice_get_ready": [voice("Get ready!")],
    "voice_wow": [voice("Wow!", pitch=50, length=0.35)],
    "voice_yeah": [voice("Yeah!", pitch=50, length=0.35)],
    "voice_awesome": [voice("Awesome!", pitch=50, length=0.45)],
}


def render_part(part, tmp, index):
    """Writes one part to a WAV file in `tmp` and returns its path."""
    path = os.path.join(tmp, "part_%03d.wav" % index)
    if isinstance(part, tuple) and part[0] == "mix":
        layers = [render_part(p, tmp, index * 10 + i + 1) for i, p in enumerate(part[1])]
        if len(layers) == 1:
            return layers[0]
        sox("-m", *layers, path)
    elif isinstance(part, tuple) and part[0] == "voice":
        _, text, speak, effects = part
        spoken = os.path.join(tmp, "voice_%03d.wav" % index)
        subprocess.run(["espeak-ng", *speak, "-w", spoken, text], check=True)
        sox(spoken, "-r", str(RATE), "-c", "1", path, *effects)
    else:
        sox("-n", "-r", str(RATE), "-c", "1", "-b", "16", path, *part)
    return path


def build(name, recipe, tmp):
    parts = [render_part(p, tmp, 100 * (i + 1)) for i, p in enumerate(recipe)]
    out = os.path.join(OUT, name + ".ogg")
    sox(*parts, "-C", str(QUALITY), out, "gain", "-n", str(PEAKS.get(name, PEAK)))


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--only", help="comma-separated names to write")
    args = ap.parse_args()
    require("sounds", ("sox", "espeak-ng"))
    write_each("sounds", SOUNDS, args.only, OUT, build)


if __name__ == "__main__":
    main()
