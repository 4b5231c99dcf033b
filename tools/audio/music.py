#!/usr/bin/env python3
"""Composes the game's music loops and writes them into content/music/ as Ogg Vorbis.

Each loop is written here as a Standard MIDI File (drums, bass, chords and a lead whose melody
is drawn from the chords with a fixed seed), rendered by fluidsynth through Debian's General
MIDI soundfont (fluid-soundfont-gm) and encoded by sox in its repeatable mode. The MIDI plays
the loop three times; the second pass is kept, so the reverb and the notes that ring over the
loop's end are already in its start and the loop joins without a seam.

    python3 tools/audio/music.py                  # writes content/music/NAME.ogg
    python3 tools/audio/music.py --only music_menu --midi /tmp/menu.mid
"""
import argparse
import os
import random
import struct
import subprocess

from audio_common import ROOT, require, sox, write_each

OUT = os.path.join(ROOT, "content", "music")
SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
RATE = 44100
QUALITY = 2  # Vorbis quality of the loops (about 96 kbit/s in stereo)
TICKS = 480  # per beat
DRUMS = 9  # the General MIDI percussion channel

# Chord qualities as semitones above the root.
CHORDS = {"": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "m7": (0, 3, 7, 10),
          "sus": (0, 5, 7), "5": (0, 7, 12)}
SCALES = {"major": (0, 2, 4, 5, 7, 9, 11), "minor": (0, 2, 3, 5, 7, 8, 10),
          "dorian": (0, 2, 3, 5, 7, 9, 10)}
# Drum voices of the patterns (General MIDI percussion notes).
KIT = {"k": 36, "s": 38, "c": 39, "h": 42, "o": 46, "r": 51, "t": 45}

# A track: tempo, key (MIDI note of the tonic), scale, chords (root offset in semitones,
# quality), bars per chord, passes of the progression, General MIDI programs, drum patterns
# (16 steps a bar: one string per drum voice, "x" loud, "-" soft, "." rest), the bass rhythm
# and the seed of its melody.
TRACKS = {
    "music_menu": dict(
        bpm=112, key=57, scale="minor", seed=11, bars=1, passes=2,
        chords=[(0, "m"), (-4, ""), (3, ""), (-2, ""), (0, "m"), (-4, ""), (-7, "m"), (-5, "")],
        programs={"bass": 33, "chords": 89, "comp": 27, "lead": 81},
        drums={"k": "x.....x...x.....", "s": "....x.......x...", "h": "x-x-x-x-x-x-x-x-"},
        bass="x..x..x.x..x..x.", lead_from=1),
    "music_level_1": dict(
        bpm=140, key=52, scale="minor", seed=23, bars=1, passes=2,
        chords=[(0, "5"), (0, "5"), (-4, "5"), (-2, "5"), (0, "5"), (3, "5"), (-4, "5"),
                (-2, "5")],
        programs={"bass": 34, "chords": 30, "comp": 30, "lead": 29},
        drums={"k": "x.x...x.x.x...x.", "s": "....x.......x...", "h": "x.x.x.x.x.x.x.x.",
               "o": "..............x."},
        bass="x.xxx.xxx.xxx.xx", lead_from=1),
    "music_level_2": dict(
        bpm=128, key=50, scale="dorian", seed=37, bars=2, passes=2,
        chords=[(0, "m7"), (5, "7"), (-2, ""), (3, "")],
        programs={"bass": 38, "chords": 90, "comp": 84, "lead": 80},
        drums={"k": "x...x...x...x...", "s": "....x.......x...", "h": "..x...x...x...x.",
               "c": "....x.......x..x"},
        bass="x.x.x.x.x.x.x.xx", lead_from=1),
    "music_level_3": dict(
        bpm=104, key=55, scale="dorian", seed=41, bars=1, passes=2,
        chords=[(0, "m7"), (5, "7"), (0, "m7"), (5, "7"), (3, ""), (5, ""), (0, "m7"),
                (-2, "")],
        programs={"bass": 36, "chords": 4, "comp": 27, "lead": 61},
        drums={"k": "x..x..x...x..x..", "s": "....x..-....x...", "h": "xxxxxxxxxxxxxxxx",
               "o": ".......x.......x"},
        bass="x..x.xx...x.x.xx", lead_from=1),
    "music_endless": dict(
        bpm=150, key=53, scale="minor", seed=53, bars=1, passes=2,
        chords=[(0, "m"), (-4, ""), (-2, ""), (3, ""), (0, "m"), (-4, ""), (-5, ""), (-5, "sus")],
        programs={"bass": 39, "chords": 91, "comp": 81, "lead": 80},
        drums={"k": "x.....x.x.......", "s": "....x.......x..x", "h": "x.xxx.xxx.xxx.xx",
               "r": "x...x...x...x..."},
        bass="x.xx.xx.x.xx.xx.", lead_from=1),
}


def vlq(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(out))


def track_chunk(events):
    """events: (tick, order, bytes); order puts note-offs before note-ons at the same tick."""
    data = b""
    last = 0
    for tick, _, msg in sorted(events, key=lambda e: (e[0], e[1])):
        data += vlq(tick - last) + msg
        last = tick
    data += vlq(0) + b"\xff\x2f\x00"
    return b"MTrk" + struct.pack(">I", len(data)) + data


class Part:
    def __init__(self, channel, program=None, volume=100, pan=64):
        self.channel = channel
        self.events = []
        if program is not None:
            self.events.append((0, 0, bytes([0xC0 | channel, program])))
        self.events.append((0, 0, bytes([0xB0 | channel, 7, volume])))
        self.events.append((0, 0, bytes([0xB0 | channel, 10, pan])))
        self.events.append((0, 0, bytes([0xB0 | channel, 91, 40])))

    def note(self, tick, length, pitch, velocity):
        pitch = max(0, min(127, pitch))
        self.events.append((tick, 2, bytes([0x90 | self.channel, pitch, velocity])))
        self.events.append((tick + max(1, length), 1, bytes([0x80 | self.channel, pitch, 0])))


def compose(t):
    """The MIDI file of one track: its progression `passes` times, the lead from `lead_from`
    on, all of it three times over."""
    rng = random.Random(t["seed"])
    step = TICKS // 4
    bar = TICKS * 4
    scale = [t["key"] + s for s in SCALES[t["scale"]]]
    drums = Part(DRUMS, volume=110)
    bass = Part(0, t["programs"]["bass"], 105)
    chords = Part(1, t["programs"]["chords"], 70, 44)
    comp = Part(2, t["programs"]["comp"], 72, 88)
    lead = Part(3, t["programs"]["lead"], 92)
    # One melody per chord slot, drawn once, played on every pass from `lead_from` on.
    melody = []
    last = t["key"] + 12
    for root, quality in t["chords"]:
        tones = [t["key"] + 12 + root + i for i in CHORDS[quality]]
        cells = []
        pos = 0
        while pos < 16 * t["bars"]:
            length = rng.choice((2, 2, 2, 4, 4, 1, 1, 6) if pos % 4 == 0 else (2, 2, 1, 4))
            length = min(length, 16 * t["bars"] - pos)
            if rng.random() < 0.2 and pos:
                cells.append((pos, length, None))  # a rest
            else:
                pool = tones if pos % 4 == 0 else tones + [p + 12 for p in scale]
                near = sorted(pool, key=lambda p: abs(p - last))[:3]
                last = rng.choice(near)
                cells.append((pos, length, last))
            pos += length
        melody.append(cells)
    per_pass = len(t["chords"]) * t["bars"]
    loop_bars = per_pass * t["passes"]
    for copy in range(3):
        for p in range(t["passes"]):
            for c, (root, quality) in enumerate(t["chords"]):
                start = (copy * loop_bars + p * per_pass + c * t["bars"]) * bar
                base = t["key"] + root
                for b in range(t["bars"]):
                    at = start + b * bar
                    for voice, pattern in t["drums"].items():
                        for i, hit in enumerate(pattern):
                            if hit != ".":
                                drums.note(at + i * step, step, KIT[voice],
                                           112 if hit == "x" else 70)
                    for i, hit in enumerate(t["bass"]):
                        if hit == "x":
                            octave = 12 if (i % 8 == 7 and rng.random() < 0.5) else 0
                            bass.note(at + i * step, step * 2 - 20, base - 24 + octave, 100)
                    for i in (0, 6, 10):
                        for n in CHORDS[quality]:
                            comp.note(at + i * step, step - 10, base + n, 84)
                for n in CHORDS[quality]:
                    chords.note(start, t["bars"] * bar - 30, base + n, 66)
                if p >= t["lead_from"] or t["passes"] == 1:
                    for pos, length, pitch in melody[c]:
                        if pitch is not None:
                            lead.note(start + pos * step, length * step - 30, pitch, 96)
    tempo = 60_000_000 // t["bpm"]
    meta = [(0, 0, b"\xff\x51\x03" + tempo.to_bytes(3, "big")),
            (0, 0, b"\xff\x58\x04\x04\x02\x18\x08")]
    tracks = [meta] + [x.events for x in (drums, bass, chords, comp, lead)]
    header = b"MThd" + struct.pack(">I", 6) + struct.pack(">HHH", 1, len(tracks), TICKS)
    return header + b"".join(track_chunk(e) for e in tracks), loop_bars * 4 * 60.0 / t["bpm"]


def render(name, t, tmp, keep_midi=None):
    midi, loop_seconds = compose(t)
    mid = keep_midi or os.path.join(tmp, name + ".mid")
    with open(mid, "wb") as f:
        f.write(midi)
    wav = os.path.join(tmp, name + ".wav")
    subprocess.run(["fluidsynth", "-n", "-i", "-q", "-R", "1", "-C", "0", "-g", "0.5",
                    "-r", str(RATE), "-O", "float", "-T", "wav", "-F", wav, SOUNDFONT, mid],
                   check=True, stdout=subprocess.DEVNULL)
    loop = int(round(loop_seconds * RATE))
    out = os.path.join(OUT, name + ".ogg")
    sox(wav, "-b", "16", "-C", str(QUALITY), out, "trim", "%ds" % loop, "%ds" % loop, "gain", "-n",
        "-2")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--only", help="comma-separated names to write")
    ap.add_argument("--midi", help="also keep the MIDI file here (with --only and one name)")
    args = ap.parse_args()
    require("music", ("fluidsynth", "sox"), (SOUNDFONT,))
    write_each("music", TRACKS, args.only, OUT,
               lambda name, track, tmp: render(name, track, tmp, args.midi))


if __name__ == "__main__":
    main()
