#!/usr/bin/env python3
"""Synthesises every sound clip of Quorvex into data/sounds/ as 16-bit mono WAV at 22050 Hz.

Only the standard library is used, and every random choice comes from a generator seeded from the
clip's own name, so running the script again writes the same bytes and changing one clip leaves the
others as they were.

    python3 tools/make_sounds.py            # writes data/sounds/*.wav
    python3 tools/make_sounds.py --out DIR  # writes somewhere else (for a look before replacing)
"""

import argparse
import math
import os
import random
import struct
import wave

RATE = 22050
PEAK = 0.89  # about -1 dBFS, so the mixer has a little headroom
MUSIC_PEAK = 0.6  # music sits under the effects
FADE_IN = 0.003  # short enough to keep an attack crisp, long enough to avoid a click
FADE_OUT = 0.02
ROOM_TAIL = 0.28  # seconds of room an effect gets after its sound
LONGEST_EFFECT = 2.0  # seconds an effect may last, its room included

TWO_PI = 2.0 * math.pi


# ----------------------------------------------------------------------------------------------------
# Small building blocks. A "buffer" is a plain list of floats in -1..1 (before normalising).


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def note_hz(name):
    """'A4' -> 440.0; sharps as 'C#5'."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semis += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        semis -= 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2.0 ** ((semis + 12 * (octave - 4)) / 12.0)


def rng_for(name):
    # A fixed seed per clip: the same clip comes out the same on every run and every machine.
    seed = 7919
    for ch in name:
        seed = (seed * 31 + ord(ch)) % 2147483647
    return random.Random(seed)


def mix_into(buf, part, at_seconds, gain=1.0, wrap=False):
    """Adds part into buf starting at at_seconds; with wrap, the tail that runs past the end comes
    round to the start (how the music loops stay seamless)."""
    start = int(round(at_seconds * RATE))
    n = len(buf)
    for i, v in enumerate(part):
        j = start + i
        if j >= n:
            if not wrap:
                break
            j %= n
        buf[j] += v * gain


def tone(freq, seconds, shape="sine", freq_end=None, vibrato=0.0, vib_rate=5.0, phase=0.0):
    """An oscillator whose pitch may glide exponentially from freq to freq_end."""
    n = int(round(seconds * RATE))
    out = [0.0] * n
    f_end = freq if freq_end is None else freq_end
    for i in range(n):
        t = i / RATE
        frac = i / max(1, n - 1)
        f = freq * (f_end / freq) ** frac
        if vibrato:
            f *= 1.0 + vibrato * math.sin(TWO_PI * vib_rate * t)
        phase += TWO_PI * f / RATE
        out[i] = wave_shape(shape, phase)
    return out


def wave_shape(shape, phase):
    if shape == "sine":
        return math.sin(phase)
    p = (phase / TWO_PI) % 1.0
    if shape == "triangle":
        return 4.0 * abs(p - 0.5) - 1.0
    if shape == "saw":
        return 2.0 * p - 1.0
    if shape == "square":
        return 1.0 if p < 0.5 else -1.0
    raise ValueError(shape)


def noise(seconds, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(int(round(seconds * RATE)))]


def envelope(buf, attack, decay, sustain=0.0, release=0.0, curve=1.0):
    """Attack-decay-sustain-release shaped over the whole buffer; curve > 1 makes the decay steeper."""
    n = len(buf)
    a = max(1, int(attack * RATE))
    d = max(1, int(decay * RATE))
    r = int(release * RATE)
    out = [0.0] * n
    for i in range(n):
        if i < a:
            g = i / a
        elif i < a + d:
            g = 1.0 - (1.0 - sustain) * ((i - a) / d) ** (1.0 / curve)
        else:
            g = sustain
        if r and i >= n - r:
            g *= (n - i) / r
        out[i] = buf[i] * g
    return out


def exp_decay(buf, half_life):
    k = math.log(0.5) / (half_life * RATE)
    return [v * math.exp(k * i) for i, v in enumerate(buf)]


def lowpass(buf, cutoff, cutoff_end=None):
    """One-pole low-pass; the cutoff may glide (for sweeps)."""
    out = [0.0] * len(buf)
    y = 0.0
    n = len(buf)
    c_end = cutoff if cutoff_end is None else cutoff_end
    for i, x in enumerate(buf):
        c = cutoff * (c_end / cutoff) ** (i / max(1, n - 1))
        alpha = 1.0 - math.exp(-TWO_PI * c / RATE)
        y += alpha * (x - y)
        out[i] = y
    return out


def highpass(buf, cutoff, cutoff_end=None):
    low = lowpass(buf, cutoff, cutoff_end)
    return [x - l for x, l in zip(buf, low)]


def bandpass(buf, low_cut, high_cut, low_end=None, high_end=None):
    return lowpass(highpass(buf, low_cut, low_end), high_cut, high_end)


def add(*bufs):
    n = max(len(b) for b in bufs)
    out = [0.0] * n
    for b in bufs:
        for i, v in enumerate(b):
            out[i] += v
    return out


def scale(buf, g):
    return [v * g for v in buf]


def bell(freq, seconds, brightness=0.5, half_life=0.12):
    """A struck, bell-like note: a few inharmonic partials that fade at different speeds."""
    parts = [(1.0, 1.0, 1.0), (2.0, 0.5 * brightness, 0.6), (3.01, 0.3 * brightness, 0.4), (4.2, 0.15 * brightness, 0.25)]
    out = silence(seconds)
    for ratio, amp, life in parts:
        p = exp_decay(tone(freq * ratio, seconds), half_life * life)
        mix_into(out, p, 0, amp)
    # the release fades out whatever ring is left, so a cut-off note never clicks
    return envelope(out, 0.002, 0.01, 1.0, release=0.03)


def pluck(freq, seconds, half_life=0.18, shape="triangle", cutoff=3000):
    p = exp_decay(tone(freq, seconds, shape), half_life)
    return envelope(lowpass(p, cutoff), 0.004, 0.01, 1.0, release=0.03)


def room(buf, seconds=0.28, wet=0.18, wrap=False):
    """A small room around a sound: a few short feedback echoes at unrelated delays, darkened a little, so a
    dry tone gets a body and a tail. With wrap the tail comes round to the start (for loops)."""
    tail = int(round(seconds * RATE))
    out = list(buf) + ([] if wrap else [0.0] * tail)
    n = len(out)
    for delay_ms, feedback in ((29.7, 0.62), (37.1, 0.58), (41.1, 0.55), (43.7, 0.52)):
        d = max(1, int(delay_ms * RATE / 1000.0))
        line = [0.0] * n
        for i in range(n):
            back = line[i - d] if (i >= d or wrap) else 0.0
            line[i] = (buf[i] if i < len(buf) else 0.0) + feedback * back
        mix_into(out, lowpass(line, 4500), 0, wet / 4.0, wrap=wrap)
    return out


def echo(buf, delay, feedback=0.35, repeats=3):
    """A few repeats of a part, each quieter (the melody's echo in the music)."""
    out = list(buf) + [0.0] * int(round(delay * repeats * RATE))
    gain = 1.0
    for k in range(1, repeats + 1):
        gain *= feedback
        mix_into(out, lowpass(buf, 3000), delay * k, gain)
    return out


# ----------------------------------------------------------------------------------------------------
# Finishing and writing.


def finish(buf, peak=PEAK, fade_in=FADE_IN, fade_out=FADE_OUT):
    """Removes any DC offset, fades both ends so playback never clicks, and normalises the peak."""
    if not buf:
        raise ValueError("empty clip")
    mean = sum(buf) / len(buf)
    buf = [v - mean for v in buf]
    n = len(buf)
    fi = max(1, int(fade_in * RATE))
    fo = max(1, int(fade_out * RATE))
    for i in range(min(fi, n)):
        buf[i] *= i / fi
    for i in range(min(fo, n)):
        buf[n - 1 - i] *= i / fo
    top = max(abs(v) for v in buf)
    if top <= 0.0:
        raise ValueError("silent clip")
    return [v * peak / top for v in buf]


def finish_loop(buf, peak=MUSIC_PEAK):
    """A loop is not faded (its end runs into its start); it only loses its DC offset and is normalised.
    The buffer was mixed with wrap-around, so the last sample leads smoothly into the first."""
    mean = sum(buf) / len(buf)
    buf = [v - mean for v in buf]
    top = max(abs(v) for v in buf)
    return [v * peak / top for v in buf]


def write_wav(path, buf):
    frames = struct.pack("<%dh" % len(buf), *(max(-32767, min(32767, int(round(v * 32767)))) for v in buf))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


# ----------------------------------------------------------------------------------------------------
# The clips. Each returns an unfinished buffer; CLIPS below says how each is finished.


def clip_click(rng):
    body = exp_decay(tone(1900, 0.05), 0.008)
    tick = exp_decay(highpass(noise(0.05, rng), 2500), 0.004)
    return add(body, scale(tick, 0.5))


def clip_combo(step):
    """combo1..combo6: the same bright chime a step higher each time, with more sparkle as it climbs."""
    scale_notes = ["C5", "D5", "E5", "G5", "A5", "C6"]

    def make(rng):
        base = note_hz(scale_notes[step - 1])
        out = silence(0.55)
        mix_into(out, bell(base, 0.5, brightness=0.6, half_life=0.16), 0.0)
        mix_into(out, bell(base * 1.5, 0.45, brightness=0.4, half_life=0.12), 0.06, 0.6)
        for k in range(step - 1):
            mix_into(out, bell(base * 2.0 * (1 + 0.12 * k), 0.2, brightness=0.3, half_life=0.04), 0.1 + 0.04 * k, 0.25)
        return out

    return make


def clip_swish_up(rng):
    n = noise(0.32, rng)
    s = bandpass(n, 300, 900, low_end=2500, high_end=7000)
    return envelope(s, 0.08, 0.24, 0.0, curve=0.8)


def clip_swish_down(rng):
    n = noise(0.32, rng)
    s = bandpass(n, 2500, 7000, low_end=300, high_end=1000)
    return envelope(s, 0.05, 0.27, 0.0, curve=0.8)


def clip_bug(rng):
    # A cartoon "boing": a falling pitch with a wobble.
    b = tone(520, 0.32, "triangle", freq_end=240, vibrato=0.08, vib_rate=18)
    return envelope(b, 0.005, 0.3, 0.0)


def clip_bug_disappear(rng):
    poof = envelope(lowpass(noise(0.25, rng), 1200), 0.01, 0.22, 0.0)
    whistle = envelope(tone(600, 0.45, "sine", freq_end=1800), 0.05, 0.4, 0.0)
    out = silence(0.5)
    mix_into(out, poof, 0.0, 0.8)
    mix_into(out, whistle, 0.05, 0.5)
    return out


def clip_pops(rng):
    pop = exp_decay(tone(950, 0.12, "sine", freq_end=260), 0.03)
    snap = exp_decay(highpass(noise(0.12, rng), 1500), 0.005)
    return add(pop, scale(snap, 0.4))


def clip_hit(rng):
    crack = exp_decay(bandpass(noise(0.3, rng), 800, 6000), 0.03)
    thump = exp_decay(tone(140, 0.3, "sine", freq_end=60), 0.06)
    out = add(crack, scale(thump, 0.8))
    # a couple of crackles trailing off
    for _ in range(5):
        mix_into(out, exp_decay(highpass(noise(0.03, rng), 3000), 0.004), rng.uniform(0.05, 0.22), 0.3)
    return out


def clip_spark(rng):
    n = int(0.42 * RATE)
    out = [0.0] * n
    phase = 0.0
    for i in range(n):
        f = 1400 + 900 * rng.uniform(-1, 1)
        phase += TWO_PI * f / RATE
        out[i] = 0.6 * (1.0 if math.sin(phase) > 0 else -1.0) + 0.4 * rng.uniform(-1, 1)
    out = bandpass(out, 900, 6000)
    return envelope(out, 0.003, 0.4, 0.0, curve=1.5)


def clip_black_hole(rng):
    sweep = tone(700, 0.9, "sine", freq_end=55)
    rumble = lowpass(noise(0.9, rng), 900, 120)
    out = add(scale(sweep, 0.7), scale(rumble, 2.0))
    return envelope(out, 0.06, 0.84, 0.0, curve=0.7)


def clip_win(rng):
    out = silence(2.0)
    for k, name in enumerate(["C5", "E5", "G5", "C6"]):
        mix_into(out, pluck(note_hz(name), 0.5, half_life=0.2, shape="square", cutoff=2500), 0.12 * k, 0.5)
    for name in ["C5", "E5", "G5", "C6"]:
        chord = envelope(tone(note_hz(name), 1.4, "triangle", vibrato=0.004), 0.02, 0.3, 0.6, release=0.6)
        mix_into(out, chord, 0.55, 0.35)
    for k in range(6):
        mix_into(out, bell(note_hz("C7") * (1 + 0.06 * k), 0.3, brightness=0.2, half_life=0.05), 0.6 + 0.13 * k, 0.15)
    return out


def clip_applause(rng):
    out = silence(2.0)
    # Claps come thick in the middle and thin out at the end.
    t = 0.0
    while t < 1.9:
        density = 0.25 + 0.75 * math.sin(math.pi * min(1.0, t / 1.9))
        clap = exp_decay(bandpass(noise(0.06, rng), rng.uniform(600, 1100), rng.uniform(2500, 4500)), 0.008)
        mix_into(out, clap, t, rng.uniform(0.4, 1.0) * density)
        t += rng.uniform(0.006, 0.03) / density
    return envelope(out, 0.05, 0.1, 1.0, release=0.5)


def clip_out_of_moves(rng):
    out = silence(0.9)
    mix_into(out, envelope(tone(note_hz("G4"), 0.4, "triangle", vibrato=0.01), 0.01, 0.1, 0.7, release=0.15), 0.0, 0.6)
    mix_into(out, envelope(tone(note_hz("D4"), 0.5, "triangle", freq_end=note_hz("C4"), vibrato=0.015), 0.01, 0.1, 0.7, release=0.3), 0.38, 0.6)
    return lowpass(out, 2500)


def clip_game_over(rng):
    out = silence(1.5)
    for k, name in enumerate(["G4", "F4", "Eb4", "C4"]):
        length = 0.35 if k < 3 else 0.75
        n = envelope(tone(note_hz(name), length, "triangle", vibrato=0.006), 0.01, 0.1, 0.7, release=length * 0.6)
        mix_into(out, n, 0.3 * k, 0.6)
    mix_into(out, envelope(tone(note_hz("C3"), 0.8, "sine"), 0.02, 0.2, 0.6, release=0.5), 0.9, 0.5)
    return lowpass(out, 2200)


def clip_alert(rng):
    out = silence(0.5)
    beep = envelope(tone(1320, 0.12, "square"), 0.005, 0.02, 0.8, release=0.03)
    beep = lowpass(beep, 3500)
    mix_into(out, beep, 0.02)
    mix_into(out, beep, 0.22)
    return out


def clip_coins(rng):
    out = silence(0.45)
    mix_into(out, bell(note_hz("B5"), 0.3, brightness=0.9, half_life=0.06), 0.0)
    mix_into(out, bell(note_hz("E6"), 0.38, brightness=0.9, half_life=0.09), 0.07)
    return out


def clip_praise(notes, spacing, tail):
    def make(rng):
        out = silence(spacing * len(notes) + tail)
        for k, name in enumerate(notes):
            mix_into(out, bell(note_hz(name), tail, brightness=0.5, half_life=0.12), spacing * k, 0.6)
            mix_into(out, pluck(note_hz(name) / 2, tail, half_life=0.15), spacing * k, 0.3)
        return out

    return make


def clip_boiling(rng):
    out = silence(1.0)
    t = 0.0
    while t < 0.95:
        f = rng.uniform(180, 420)
        blip = exp_decay(tone(f, 0.06, "sine", freq_end=f * 1.8), 0.012)
        mix_into(out, blip, t, rng.uniform(0.3, 0.9))
        t += rng.uniform(0.02, 0.08)
    hiss = lowpass(noise(1.0, rng), 600)
    return envelope(add(out, scale(hiss, 0.8)), 0.05, 0.1, 1.0, release=0.2)


def clip_creak(rng):
    n = int(0.6 * RATE)
    out = [0.0] * n
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = 95 + 40 * math.sin(TWO_PI * 1.6 * t) + rng.uniform(-6, 6)
        phase += TWO_PI * f / RATE
        out[i] = wave_shape("saw", phase)
    out = bandpass(out, 300, 2200)
    return envelope(out, 0.04, 0.1, 0.8, release=0.2)


def clip_scoring_star(rng):
    out = silence(0.65)
    mix_into(out, bell(note_hz("E6"), 0.6, brightness=0.7, half_life=0.15), 0.0)
    for k in range(7):
        mix_into(out, bell(note_hz("B6") * (1 + 0.05 * rng.uniform(-1, 1)), 0.15, brightness=0.2, half_life=0.03), 0.05 + 0.06 * k, 0.2)
    return out


def clip_scoring(rng):
    out = silence(0.5)
    for k in range(10):
        tick = exp_decay(tone(2200 + 60 * k, 0.03, "square"), 0.006)
        mix_into(out, lowpass(tick, 5000), 0.045 * k, 0.5)
    return out


def clip_boom(rng):
    body = lowpass(noise(0.9, rng), 1500, 200)
    thump = tone(90, 0.9, "sine", freq_end=35)
    out = add(scale(body, 2.2), thump)
    return envelope(out, 0.004, 0.85, 0.0, curve=2.0)


# ----------------------------------------------------------------------------------------------------
# Music: loops of half a minute or so, mixed with wrap-around so the tail of the last bar sounds over the first.


def render_loop(seconds, bpm, chords, melody, swing_seed, drums_from_bar=0):
    """chords: one list of note names per bar; melody: (beat, note, beats) in the loop's beats. The pad is
    doubled a few cents apart (a chorus), the bass and arpeggio pluck, a soft kick and brush keep time from
    `drums_from_bar` on (so the loop opens gently each time round), and the melody rings with an echo; the
    whole loop sits in a small room, mixed with wrap-around so it joins without a seam."""
    rng = rng_for(swing_seed)
    out = silence(seconds)
    beat = 60.0 / bpm
    bar = 4 * beat
    for b, chord in enumerate(chords):
        start = b * bar
        # soft pad: the chord held for the bar, slow in and out, twice and a little apart
        for name in chord:
            for detune, shape, gain in ((1.0, "sine", 0.10), (1.004, "triangle", 0.04)):
                pad = envelope(tone(note_hz(name) * detune, bar * 1.05, shape, vibrato=0.003, vib_rate=4.5),
                               bar * 0.25, bar * 0.3, 0.7, release=bar * 0.4)
                mix_into(out, pad, start, gain, wrap=True)
        # bass on beats 1 and 3, an octave under the root, with a passing fifth on the last bar of four
        root = note_hz(chord[0]) / 2
        for k in (0, 2):
            f = root * (1.5 if (b % 4 == 3 and k == 2) else 1.0)
            mix_into(out, pluck(f, beat * 1.8, half_life=0.35, shape="triangle", cutoff=700), start + k * beat, 0.45, wrap=True)
        # gentle arpeggio of eighths, climbing in the even bars and falling in the odd ones
        pattern = [0, 1, 2, 1] if b % 2 == 0 else [2, 1, 0, 1]
        for k in range(8):
            name = chord[pattern[k % 4]]
            f = note_hz(name) * 2
            mix_into(out, pluck(f, beat, half_life=0.09, shape="triangle", cutoff=2200), start + k * beat / 2, 0.11, wrap=True)
        # a light shaker on the off-beats
        for k in range(4):
            sh = exp_decay(highpass(noise(0.08, rng), 5000), 0.015)
            mix_into(out, sh, start + k * beat + beat / 2, 0.05, wrap=True)
        if b >= drums_from_bar:
            for k in (0, 2):  # a soft kick: a sine that drops in pitch
                kick = envelope(tone(110, 0.25, "sine", freq_end=45), 0.002, 0.22, 0.0, curve=2.0)
                mix_into(out, kick, start + k * beat, 0.35, wrap=True)
            for k in (1, 3):  # a brush on the back beats
                brush = exp_decay(bandpass(noise(0.2, rng), 1500, 6000), 0.05)
                mix_into(out, brush, start + k * beat, 0.08, wrap=True)
    for at_beat, name, beats in melody:
        note = bell(note_hz(name), beats * beat + 0.4, brightness=0.35, half_life=0.22)
        mix_into(out, echo(note, beat * 0.75, feedback=0.3, repeats=2), at_beat * beat, 0.3, wrap=True)
    return room(out, wet=0.12, wrap=True)


def clip_music_game(rng):
    # 90 beats per minute, twelve bars of four = 32 s exactly: a first strain, an answer in the minor and a
    # return, so the loop comes round only every half minute.
    a = [["C4", "E4", "G4"], ["A3", "C4", "E4"], ["F3", "A3", "C4"], ["G3", "B3", "D4"]]
    b = [["A3", "C4", "E4"], ["E3", "G3", "B3"], ["F3", "A3", "C4"], ["G3", "B3", "D4"]]
    chords = a + b + [["F3", "A3", "C4"], ["G3", "B3", "D4"], ["E3", "G3", "C4"], ["G3", "B3", "D4"]]
    first = [(0, "E5", 1), (1, "G5", 1), (2, "A5", 1.5), (3.5, "G5", 0.5),
             (4, "E5", 1), (5, "C5", 1), (6, "D5", 2),
             (8, "C5", 1), (9, "F5", 1), (10, "A5", 1.5), (11.5, "G5", 0.5),
             (12, "G5", 1), (13, "D5", 1), (14, "B4", 2)]
    answer = [(16, "C5", 1.5), (17.5, "B4", 0.5), (18, "A4", 2),
              (20, "G4", 1), (21, "B4", 1), (22, "E5", 2),
              (24, "F5", 1), (25, "E5", 1), (26, "C5", 2),
              (28, "D5", 1), (29, "G5", 1), (30, "F5", 2)]
    home = [(32, "A4", 1), (33, "C5", 1), (34, "F5", 2),
            (36, "D5", 1), (37, "B4", 1), (38, "G4", 2),
            (40, "E5", 1), (41, "G5", 1), (42, "C6", 2),
            (44, "B5", 1), (45, "G5", 1), (46, "D5", 2)]
    return render_loop(32.0, 90, chords, first + answer + home, "music_game", drums_from_bar=1)


def clip_music_menu(rng):
    # 80 beats per minute, eight bars of four = 24 s exactly: the tune, then the same chords with a second
    # tune above them.
    chords = [["F3", "A3", "C4"], ["C4", "E4", "G4"], ["D4", "F4", "A4"], ["A#3", "D4", "F4"]] * 2
    melody = [(0, "C5", 2), (2, "A4", 1), (3, "C5", 1),
              (4, "G5", 2), (6, "E5", 2),
              (8, "F5", 1.5), (9.5, "E5", 0.5), (10, "D5", 2),
              (12, "F5", 2), (14, "D5", 1), (15, "C5", 1),
              (16, "A5", 1), (17, "G5", 1), (18, "F5", 2),
              (20, "E5", 1), (21, "G5", 1), (22, "C6", 2),
              (24, "D6", 1.5), (25.5, "C6", 0.5), (26, "A5", 2),
              (28, "A#5", 1), (29, "A5", 1), (30, "F5", 2)]
    return render_loop(24.0, 80, chords, melody, "music_menu", drums_from_bar=4)


# name -> (maker, kind); kind "loop" is left unfaded.
CLIPS = {
    "click": (clip_click, "clip"),
    "combo1": (clip_combo(1), "clip"),
    "combo2": (clip_combo(2), "clip"),
    "combo3": (clip_combo(3), "clip"),
    "combo4": (clip_combo(4), "clip"),
    "combo5": (clip_combo(5), "clip"),
    "combo6": (clip_combo(6), "clip"),
    "swish1": (clip_swish_up, "clip"),
    "swish2": (clip_swish_down, "clip"),
    "bug": (clip_bug, "clip"),
    "bugDissapier": (clip_bug_disappear, "clip"),
    "pops": (clip_pops, "clip"),
    "hit": (clip_hit, "clip"),
    "spark": (clip_spark, "clip"),
    "black_hole": (clip_black_hole, "clip"),
    "winSound": (clip_win, "clip"),
    "aplauds": (clip_applause, "clip"),
    "OutOfMoves": (clip_out_of_moves, "clip"),
    "gameOver": (clip_game_over, "clip"),
    "alert": (clip_alert, "clip"),
    "coins": (clip_coins, "clip"),
    "GoodSound": (clip_praise(["C5", "E5", "G5"], 0.08, 0.35), "clip"),
    "PerfectSound": (clip_praise(["C5", "E5", "G5", "C6"], 0.08, 0.4), "clip"),
    "WonderfulSound": (clip_praise(["C5", "E5", "G5", "C6", "E6", "G6"], 0.07, 0.5), "clip"),
    "boiling": (clip_boiling, "clip"),
    "kreakWheel": (clip_creak, "clip"),
    "scoringStar": (clip_scoring_star, "clip"),
    "scoring": (clip_scoring, "clip"),
    "Boom": (clip_boom, "clip"),
    "music_game": (clip_music_game, "loop"),
    "music_menu": (clip_music_menu, "loop"),
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "data", "sounds"))
    parser.add_argument("names", nargs="*", help="only these clips (default: all)")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name in args.names or CLIPS:
        if name not in CLIPS:
            parser.error("unknown clip: %s" % name)
        maker, kind = CLIPS[name]
        raw = maker(rng_for(name))
        # Effects get a small room around them: a body and a short tail instead of a bare tone (none for the
        # clips already near the longest an effect may be).
        tail = max(0.0, min(ROOM_TAIL, LONGEST_EFFECT - len(raw) / RATE))
        buf = finish_loop(raw) if kind == "loop" else finish(room(raw, seconds=tail) if tail > 0 else raw)
        path = os.path.join(args.out, name + ".wav")
        write_wav(path, buf)
        print("%-16s %5.2f s  %7d bytes" % (name, len(buf) / RATE, os.path.getsize(path)))


if __name__ == "__main__":
    main()
