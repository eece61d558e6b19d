#!/usr/bin/env python3
"""Writes the game's placeholder assets: small PNG pictures (buttons, lever parts, HUD pieces) drawn
from a table of shapes and colours, and short WAV sounds (engine hums, clicks, explosions) made from
tones and noise, so every screen is legible and every source has something to play.

    python3 src/tools/make_placeholder_assets.py [CONTENT_DIR]

Only the standard library is used; the output is deterministic, so regenerating changes nothing.
"""
import json
import math
import os
import struct
import sys
import zlib

sys.dont_write_bytecode = True  # no __pycache__ beside the sources
import extras_menus  # noqa: E402
import game_data  # noqa: E402

# name: (width, height, shape, fill rgba, outline rgba)
ART = {
    "engine_on": (128, 128, "power", (40, 160, 60, 255), (230, 255, 230, 255)),
    "engine_off": (128, 128, "power", (170, 40, 40, 255), (255, 230, 230, 255)),
    "camera_btn": (128, 128, "eye", (40, 90, 170, 255), (220, 235, 255, 255)),
    "lever_knob": (128, 64, "box", (220, 220, 220, 255), (60, 60, 60, 255)),
    "lever_back": (64, 512, "box", (50, 50, 50, 200), (200, 200, 200, 255)),
    "lever_fill": (64, 512, "box", (90, 160, 90, 200), (200, 200, 200, 0)),
    "rotor_bar": (64, 512, "box", (30, 30, 30, 160), (160, 160, 160, 255)),
    "gun_camera_btn": (128, 128, "eye", (120, 90, 40, 255), (255, 240, 210, 255)),
    "fly_btn": (256, 96, "box", (40, 150, 60, 255), (220, 255, 220, 255)),
    "tutorial_btn": (256, 96, "box", (60, 110, 170, 255), (220, 235, 255, 255)),
    "missions_btn": (256, 96, "box", (150, 110, 40, 255), (255, 240, 210, 255)),
    "back_btn": (160, 96, "box", (90, 90, 90, 255), (230, 230, 230, 255)),
    "help_btn": (96, 96, "circle", (70, 70, 150, 255), (230, 230, 255, 255)),
    "pause_btn": (96, 96, "pause", (60, 60, 60, 220), (240, 240, 240, 255)),
    "resume_btn": (320, 96, "box", (40, 140, 60, 255), (220, 255, 220, 255)),
    "quit_btn": (320, 96, "box", (150, 40, 40, 255), (255, 220, 220, 255)),
    "loading_screen": (256, 192, "box", (25, 30, 40, 255), (70, 80, 100, 255)),
    "progress_fill": (256, 32, "box", (220, 180, 40, 255), (255, 240, 180, 255)),
    "progress_back": (256, 32, "box", (40, 40, 40, 255), (160, 160, 160, 255)),
    "page_icon_on": (16, 16, "circle", (240, 240, 240, 255), (255, 255, 255, 255)),
    "page_icon_off": (16, 16, "circle", (90, 90, 90, 255), (140, 140, 140, 255)),
    "carousel_page": (512, 256, "box", (35, 45, 60, 230), (120, 140, 170, 255)),
    "menu_background": (256, 192, "box", (30, 40, 55, 255), (30, 40, 55, 255)),
    "lock_btn": (128, 128, "circle", (200, 120, 30, 255), (255, 230, 200, 255)),
    "laser_btn": (128, 128, "circle", (170, 30, 30, 255), (255, 210, 210, 255)),
    # The lock state beside the lock button: "lock_icon" while nothing is locked (an open padlock),
    # "unlock_icon" while a target is locked and a press would free it (a closed one).
    "lock_icon": (64, 64, "padlock_open", (40, 180, 60, 255), (220, 255, 220, 255)),
    "unlock_icon": (64, 64, "padlock", (180, 40, 40, 255), (255, 220, 220, 255)),
    "hellfire_btn": (128, 128, "box", (60, 150, 60, 255), (220, 255, 220, 255)),
    "hellfire_none": (128, 128, "box", (80, 80, 80, 200), (150, 150, 150, 255)),
    "artillery_btn": (128, 128, "box", (50, 90, 170, 255), (220, 235, 255, 255)),
    "artillery_btn_none": (128, 128, "box", (70, 70, 90, 200), (150, 150, 170, 255)),
    "lock_box_green": (64, 64, "frame", (0, 0, 0, 0), (0, 255, 0, 255)),
    "lock_box_red": (64, 64, "frame", (0, 0, 0, 0), (255, 0, 0, 255)),
    "lock_box_sensor": (64, 64, "frame", (0, 0, 0, 0), (255, 255, 255, 255)),
    "crosshair": (64, 64, "cross", (255, 255, 255, 255), (255, 255, 255, 255)),
    "lock_indicator": (128, 48, "box", (30, 120, 40, 220), (180, 255, 180, 255)),
    "mission_complete_banner": (512, 256, "box", (30, 130, 50, 230), (210, 255, 210, 255)),
    "mission_failed_banner": (512, 256, "box", (150, 35, 35, 230), (255, 210, 210, 255)),
    "game_over": (512, 256, "box", (60, 20, 20, 235), (230, 120, 120, 255)),
    "objective": (512, 256, "box", (30, 40, 70, 220), (180, 190, 255, 255)),
    "gun_btn": (128, 128, "circle", (150, 40, 30, 255), (255, 220, 200, 255)),
    "door_gun_btn": (128, 128, "circle", (150, 40, 30, 255), (255, 220, 200, 255)),
    "refuel_btn": (200, 96, "box", (200, 200, 200, 255), (255, 255, 255, 255)),
    "low_fuel": (320, 80, "box", (200, 140, 20, 230), (255, 230, 150, 255)),
    # Light, so that the pedals' held (grey) and wheel-brake (dark red) tints read on them.
    "pedal_right": (128, 128, "arrow_right", (225, 225, 225, 230), (255, 255, 255, 255)),
    "pedal_left": (128, 128, "arrow_left", (225, 225, 225, 230), (255, 255, 255, 255)),
    "hover_on": (128, 64, "box", (40, 160, 60, 240), (220, 255, 220, 255)),
    "hover_off": (128, 64, "box", (70, 70, 70, 200), (190, 190, 190, 255)),
    "calibrate_btn": (96, 48, "box", (60, 60, 90, 200), (200, 200, 240, 255)),
    # The sensor view's mode buttons and labels.
    "dtv_btn": (128, 128, "box", (60, 60, 60, 200), (230, 230, 230, 255)),
    "polarity_btn": (128, 128, "box", (60, 60, 60, 200), (230, 230, 230, 255)),
    "zoom_btn": (128, 128, "box", (60, 60, 60, 200), (230, 230, 230, 255)),
    "center_btn": (128, 128, "box", (60, 60, 60, 200), (230, 230, 230, 255)),
    "scope_btn": (128, 128, "box", (60, 60, 60, 200), (230, 230, 230, 255)),
    "dtv_label": (128, 48, "box", (0, 0, 0, 120), (0, 0, 0, 0)),
    "whot_label": (128, 48, "box", (0, 0, 0, 120), (0, 0, 0, 0)),
    "bhot_label": (128, 48, "box", (0, 0, 0, 120), (0, 0, 0, 0)),
    "polarity_old_w": (96, 96, "circle", (230, 230, 230, 220), (40, 40, 40, 255)),
    "polarity_old_b": (96, 96, "circle", (30, 30, 30, 220), (230, 230, 230, 255)),
    # The rocket and flare buttons, and the rocket button's look in the sensor view, where it does nothing.
    "rockets_btn": (128, 128, "box", (150, 70, 30, 255), (255, 225, 200, 255)),
    "rockets_none": (128, 128, "box", (80, 80, 80, 200), (150, 150, 150, 255)),
    "flares_btn": (128, 128, "circle", (190, 150, 30, 255), (255, 245, 200, 255)),
    # The incoming-missile warning, the screen radar's disc (range ring and cross) and blips, and the
    # free-flight marker over the refuel pad (a green ring round a dot, dark and see-through between).
    "missile_warning": (256, 64, "box", (190, 25, 25, 220), (255, 220, 220, 255)),
    "radar_disc": (128, 128, "radar", (10, 40, 15, 170), (90, 230, 110, 255)),
    "radar_blip_enemy": (8, 8, "box", (255, 40, 40, 255), (255, 40, 40, 255)),
    "radar_blip_friendly": (8, 8, "box", (60, 160, 255, 255), (60, 160, 255, 255)),
    "radar_blip_own": (8, 8, "box", (255, 255, 255, 255), (255, 255, 255, 255)),
    "refuel_marker": (64, 64, "ring_dot", (0, 80, 0, 70), (0, 255, 0, 255)),
    # The map button, its zoom buttons and the arrow the map cameras draw on the aircraft.
    "map_btn": (96, 64, "box", (40, 110, 90, 220), (210, 255, 235, 255)),
    "map_zoom_in_btn": (64, 64, "box", (40, 110, 90, 220), (210, 255, 235, 255)),
    "map_zoom_out_btn": (64, 64, "box", (40, 110, 90, 220), (210, 255, 235, 255)),
    "map_arrow": (64, 64, "arrow_right", (0, 0, 0, 0), (255, 220, 0, 255)),
    # The cockpit's attitude and heading drums, the pitch tape and the screen attitude indicator.
    "attitude_drum": (256, 256, "box", (70, 120, 190, 255), (150, 100, 50, 255)),
    "heading_drum": (512, 64, "box", (20, 20, 20, 255), (200, 200, 200, 255)),
    "heading_drum_flir": (512, 64, "box", (40, 40, 40, 255), (255, 255, 255, 255)),
    "pitch_tape": (64, 256, "box", (70, 120, 190, 255), (150, 100, 50, 255)),
    "attitude_frame": (96, 96, "box", (20, 20, 20, 160), (230, 230, 230, 255)),
    "attitude_fg": (96, 96, "circle", (70, 120, 190, 255), (240, 240, 240, 255)),
}

# Ramps of the grayscale pass: name: (width, dark end rgb, bright end rgb), left to right for dark to
# bright luminance.
RAMPS = {
    "flir_ramp": (256, (8, 10, 12), (250, 252, 255)),
}


# Captions baked into a few pictures, so buttons and banners read without a font at run time: a 5 x 7
# pixel font of the capitals the captions use, drawn scaled up.
GLYPHS = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "B": ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
    "C": ["01110", "10001", "10000", "10000", "10000", "10001", "01110"],
    "D": ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "F": ["11111", "10000", "10000", "11110", "10000", "10000", "10000"],
    "G": ["01110", "10001", "10000", "10111", "10001", "10001", "01111"],
    "H": ["10001", "10001", "10001", "11111", "10001", "10001", "10001"],
    "I": ["01110", "00100", "00100", "00100", "00100", "00100", "01110"],
    "J": ["00111", "00010", "00010", "00010", "00010", "10010", "01100"],
    "K": ["10001", "10010", "10100", "11000", "10100", "10010", "10001"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "M": ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "P": ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    "Q": ["01110", "10001", "10001", "10001", "10101", "10010", "01101"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "U": ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
    "V": ["10001", "10001", "10001", "10001", "10001", "01010", "00100"],
    "W": ["10001", "10001", "10001", "10101", "10101", "10101", "01010"],
    "X": ["10001", "10001", "01010", "00100", "01010", "10001", "10001"],
    "Y": ["10001", "10001", "01010", "00100", "00100", "00100", "00100"],
    "Z": ["11111", "00001", "00010", "00100", "01000", "10000", "11111"],
    "0": ["01110", "10001", "10011", "10101", "11001", "10001", "01110"],
    "1": ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
    "2": ["01110", "10001", "00001", "00010", "00100", "01000", "11111"],
    "3": ["11110", "00001", "00001", "01110", "00001", "00001", "11110"],
    "4": ["00010", "00110", "01010", "10010", "11111", "00010", "00010"],
    "5": ["11111", "10000", "11110", "00001", "00001", "10001", "01110"],
    "6": ["00110", "01000", "10000", "11110", "10001", "10001", "01110"],
    "7": ["11111", "00001", "00010", "00100", "01000", "01000", "01000"],
    "8": ["01110", "10001", "10001", "01110", "10001", "10001", "01110"],
    "9": ["01110", "10001", "10001", "01111", "00001", "00010", "01100"],
    "+": ["00000", "00100", "00100", "11111", "00100", "00100", "00000"],
    "-": ["00000", "00000", "00000", "11111", "00000", "00000", "00000"],
    " ": ["00000"] * 7,
}
# name: caption (lines split by "\n"), or (caption, rgba) where white does not stand out from the fill.
DARK = (25, 25, 25, 255)
DIMMED = (175, 175, 175, 255)  # on the pictures of a button that cannot fire yet
CAPTIONS = {
    "mission_complete_banner": "MISSION COMPLETE",
    "mission_failed_banner": "MISSION FAILED",
    "game_over": "GAME OVER",
    "resume_btn": "RESUME",
    "quit_btn": "QUIT",
    "low_fuel": "LOW FUEL",
    # Light grey, tinted green or red and see-through by the refuel button: a dark caption reads on both.
    "refuel_btn": ("REFUEL", DARK),
    "objective": "OBJECTIVE",
    "lock_btn": "LOCK",
    "laser_btn": "LASER\nMARK",
    "hellfire_btn": "DIRECT\nMISSILE",
    "hellfire_none": ("DIRECT\nMISSILE", DIMMED),
    "artillery_btn": "LOFTED\nMISSILE",
    "artillery_btn_none": ("LOFTED\nMISSILE", DIMMED),
    "lock_indicator": "LOCKED",
    "hover_on": "HOVER",
    "hover_off": ("HOVER", DIMMED),
    "calibrate_btn": "CAL",
    "dtv_btn": "DTV",
    "polarity_btn": "WHOT\nBHOT",
    "zoom_btn": "ZOOM",
    "center_btn": "CENTRE",
    "scope_btn": "SCOPE",
    "dtv_label": "DTV",
    "whot_label": "WHOT",
    "bhot_label": "BHOT",
    "polarity_old_w": ("WH", DARK),
    "polarity_old_b": "BH",
    "rockets_btn": "ROCKETS",
    "rockets_none": ("ROCKETS", DIMMED),
    "flares_btn": "FLARES",
    "gun_btn": "GUN",
    "door_gun_btn": "DOOR\nGUN",
    "missile_warning": "MISSILE",
    "map_btn": "MAP",
    "map_zoom_in_btn": "+",
    "map_zoom_out_btn": "-",
    "heading_drum": "N  E  S  W",
    "heading_drum_flir": "N  E  S  W",
    "attitude_drum": "HOR",
    "pitch_tape": "P",
    "attitude_fg": "ATT",
    "attitude_frame": "-V-",  # the fixed aircraft mark over the tilting picture
}


def caption_mask(text, w, h):
    """Which pixels of a w x h picture the caption covers, each line centred, as large as fits."""
    lines = text.split("\n")
    cols = max(len(line) for line in lines) * 6 - 1
    rows = len(lines) * 9 - 2  # 7 rows a line and 2 between lines
    scale = max(1, min((w * 8 // 10) // cols, (h * 5 // 10) // rows))
    y0 = (h - rows * scale) // 2
    on = set()
    for n, line in enumerate(lines):
        x0 = (w - (len(line) * 6 - 1) * scale) // 2
        for i, ch in enumerate(line):
            glyph = GLYPHS[ch]
            for gy, row in enumerate(glyph):
                for gx, bit in enumerate(row):
                    if bit == "1":
                        for dy in range(scale):
                            for dx in range(scale):
                                on.add((x0 + (i * 6 + gx) * scale + dx, y0 + (n * 9 + gy) * scale + dy))
    return on



def inside(shape, x, y, w, h):
    """Fill (1), outline (2) or nothing (0) at pixel (x, y)."""
    u, v = (x + 0.5) / w * 2 - 1, (y + 0.5) / h * 2 - 1
    border = 6.0 / min(w, h)
    if shape == "box":
        edge = max(abs(u), abs(v))
        return 2 if edge > 1 - border else 1
    if shape == "frame":  # a hollow square, for boxes drawn over targets
        return 2 if max(abs(u), abs(v)) > 1 - border * 1.5 else 0
    if shape == "cross":  # a crosshair: two thin bars with a gap in the middle
        thin = border * 0.8
        return 1 if (abs(u) < thin or abs(v) < thin) and max(abs(u), abs(v)) > 0.25 else 0
    if shape in ("arrow_right", "arrow_left"):  # a shaft and a head pointing to the side
        s = u if shape == "arrow_right" else -u

        def arrow(m):
            head = s >= -0.05 + m and abs(v) <= 0.75 * (0.85 - s) / 0.85 - m
            shaft = -0.8 + m <= s <= 0 and abs(v) <= 0.25 - m
            return head or shaft

        return 1 if arrow(border) else 2 if arrow(0) else 0
    r = math.hypot(u, v)
    if r > 1:
        return 0
    if r > 1 - border:
        return 2
    if shape == "radar":  # a range ring at half the radius and a cross through the middle
        if abs(r - 0.5) < border / 2 or abs(u) < border / 3 or abs(v) < border / 3:
            return 2
    if shape == "ring_dot":  # a thick ring round a dot
        return 2 if r > 1 - 2.5 * border or r < 0.18 else 1
    if shape == "power":  # a ring open at the top with a bar through it
        if abs(u) < 0.08 and v < 0.1:
            return 2
        if 0.45 < r < 0.6 and not (v < -0.2 and abs(u) < 0.3):
            return 2
    if shape == "pause":  # two upright bars
        if abs(abs(u) - 0.2) < 0.09 and abs(v) < 0.38:
            return 2
    if shape in ("padlock", "padlock_open"):  # a body with a keyhole and a shackle, closed or lifted open
        if abs(u) < 0.4 and 0.0 <= v < 0.48:
            return 1 if math.hypot(u, v - 0.2) < 0.08 or (abs(u) < 0.035 and 0.2 < v < 0.34) else 2
        lift = 0.16 if shape == "padlock_open" else 0.0
        top = -0.06 - lift  # the shackle's arc centre
        arc = math.hypot(u, v - top)
        if v <= top and 0.2 < arc < 0.32:
            return 2
        reaches = 0.0 if shape == "padlock" or u < 0 else top + 0.06
        if top < v < max(reaches, top) + 0.001 and 0.2 < abs(u) < 0.32:
            return 2
    if shape == "eye":  # an eye: a lens and a pupil
        if abs(v) < 0.45 * math.sqrt(max(0.0, 1 - u * u)) and (0.55 * abs(v) + abs(u) * 0.2) > 0 and r > 0.25:
            return 2 if r > 0.9 - border else 1
        if r < 0.22:
            return 2
    return 1


def png(width, height, rows):
    raw = b"".join(b"\x00" + bytes(row) for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def draw(w, h, shape, fill, outline, caption=None):
    caption, ink = caption if isinstance(caption, tuple) else (caption, (255, 255, 255, 255))
    text = caption_mask(caption, w, h) if caption else set()
    rows = []
    for y in range(h):
        row = []
        for x in range(w):
            k = inside(shape, x, y, w, h)
            if (x, y) in text:
                row.extend(ink)
                continue
            row.extend((0, 0, 0, 0) if k == 0 else (fill if k == 1 else outline))
        rows.append(row)
    return png(w, h, rows)


def ramp(w, dark, bright):
    """A w x 4 picture shading evenly from `dark` at the left to `bright` at the right."""
    row = []
    for x in range(w):
        t = x / (w - 1)
        row.extend([round(a + (b - a) * t) for a, b in zip(dark, bright)] + [255])
    return png(w, 4, [row] * 4)


# The cockpit HUD's pictures, drawn as line art on a see-through ground: the HUD frame in green and in
# red, the boresight, the flight path marker, the colour button, and the two tapes that the HUD
# scrolls. The tapes' marks sit where the scrolling puts them (the HUD's scroll speeds in
# make_levels.py): a heading H shows in the middle of the tape at u = ((H + 198) mod 360) / 360, a
# pitch T (degrees, nose up) in the middle of the ladder at v = 0.501 + T * 0.799 / 360 (v up).
HUD_DIGITS = {
    "0": ["01110", "10001", "10011", "10101", "11001", "10001", "01110"],
    "1": ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
    "2": ["01110", "10001", "00001", "00010", "00100", "01000", "11111"],
    "3": ["11110", "00001", "00001", "01110", "00001", "00001", "11110"],
    "4": ["00010", "00110", "01010", "10010", "11111", "00010", "00010"],
    "5": ["11111", "10000", "11110", "00001", "00001", "10001", "01110"],
    "6": ["00110", "01000", "10000", "11110", "10001", "10001", "01110"],
    "7": ["11111", "00001", "00010", "00100", "01000", "01000", "01000"],
    "8": ["01110", "10001", "10001", "01110", "10001", "10001", "01110"],
    "9": ["01110", "10001", "10001", "01111", "00001", "00010", "01100"],
    "-": ["00000", "00000", "00000", "11111", "00000", "00000", "00000"],
}
HUD_INK = (255, 255, 255, 255)  # white, tinted by the symbol colour


class Canvas:
    """An RGBA picture drawn in pixels with y up (row 0 at the bottom), written top row first."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[(0, 0, 0, 0)] * w for _ in range(h)]

    def dot(self, x, y, ink=HUD_INK):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = ink

    def rect(self, x0, y0, x1, y1, ink=HUD_INK):
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                self.px[y][x] = ink

    def text(self, s, cx, cy, scale, ink=HUD_INK):
        """Centred on (cx, cy)."""
        x0, y0 = cx - (len(s) * 6 - 1) * scale // 2, cy - 7 * scale // 2
        for i, ch in enumerate(s):
            glyph = HUD_DIGITS.get(ch) or GLYPHS[ch]
            for gy, row in enumerate(glyph):
                for gx, bit in enumerate(row):
                    if bit == "1":
                        x, y = x0 + (i * 6 + gx) * scale, y0 + (6 - gy) * scale
                        self.rect(x, y, x + scale, y + scale, ink)

    def png(self):
        return png(self.w, self.h, [[c for p in row for c in p] for row in reversed(self.px)])


def hud_frame(rgba):
    """The HUD picture: corner brackets round the HUD and a small cross at the middle."""
    c = Canvas(480, 360)
    t, arm = 4, 60
    for x0, y0, dx, dy in ((0, 0, 1, 1), (480, 0, -1, 1), (0, 360, 1, -1), (480, 360, -1, -1)):
        xs = sorted((x0, x0 + dx * arm))
        ys = sorted((y0, y0 + dy * t))
        c.rect(xs[0], ys[0], xs[1], ys[1], rgba)
        xs = sorted((x0, x0 + dx * t))
        ys = sorted((y0, y0 + dy * arm))
        c.rect(xs[0], ys[0], xs[1], ys[1], rgba)
    # The middle cross is edged in a dark shade, so it reads against a bright sky.
    edge = tuple(v // 4 for v in rgba[:3]) + (200,)
    c.rect(226, 176, 254, 184, edge)
    c.rect(236, 166, 244, 194, edge)
    c.rect(228, 178, 252, 182, rgba)
    c.rect(238, 168, 242, 192, rgba)
    return c.png()


def heading_tape():
    c = Canvas(4096, 64)  # a tenth of it shows, about as wide for its height as the tape
    for deg in range(0, 360, 5):
        x = round(((deg + 198) % 360) / 360 * c.w)
        tall = 22 if deg % 10 == 0 else 12
        for xx in (x, x - c.w):  # a mark on the seam shows on both ends
            c.rect(xx - 1, 0, xx + 2, tall)
        if deg % 30 == 0:
            label = {0: "N", 90: "E", 180: "S", 270: "W"}.get(deg, str(deg // 10))
            c.text(label, x, 44, 3)
    return c.png()


def pitch_ladder():
    c = Canvas(256, 2048)
    for t in range(-90, 91, 10):
        y = round((0.501 + t * 0.799 / 360) * c.h)
        if t == 0:
            c.rect(8, y - 2, 248, y + 2)
            continue
        for x0, x1 in ((40, 100), (156, 216)):
            if t > 0:
                c.rect(x0, y - 1, x1, y + 2)
            else:  # dashed below the horizon
                for x in range(x0, x1, 16):
                    c.rect(x, y - 1, x + 9, y + 2)
        tick = -14 if t > 0 else 14  # the ends point toward the horizon
        c.rect(40, min(y, y + tick), 43, max(y, y + tick))
        c.rect(213, min(y, y + tick), 216, max(y, y + tick))
        c.text(str(abs(t)), 20, y, 2)
        c.text(str(abs(t)), 236, y, 2)
    return c.png()


def flight_path_marker():
    c = Canvas(128, 128)
    for y in range(128):
        for x in range(128):
            r = math.hypot(x - 63.5, y - 63.5)
            if 16 <= r <= 21:
                c.dot(x, y)
    c.rect(6, 62, 43, 66)
    c.rect(85, 62, 122, 66)
    c.rect(62, 85, 66, 104)
    return c.png()


def boresight():
    """A screen picture, so drawn in the HUD's green."""
    c, ink, edge = Canvas(64, 64), (0, 255, 0, 255), (0, 64, 0, 200)
    for grow, colour in ((1, edge), (0, ink)):  # edged in a dark shade, as the HUD frame's cross
        for x0, y0, x1, y1 in ((4, 30, 24, 34), (40, 30, 60, 34), (22, 22, 26, 34), (38, 22, 42, 34), (30, 30, 34, 34)):
            c.rect(x0 - grow, y0 - grow, x1 + grow, y1 + grow, colour)
    return c.png()


def flight_path_tape():
    """Ticks every 1/16 of the height, a long one every quarter."""
    c = Canvas(32, 512)
    for y in range(0, 512, 32):
        c.rect(0 if y % 128 == 0 else 14, y, 32, y + 4)
    return c.png()


def color_button():
    """Three stripes of the HUD colours under the caption "HUD"."""
    c = Canvas(128, 128)
    c.rect(0, 0, 128, 128, (30, 30, 30, 200))
    for i, ink in enumerate(((0, 255, 0, 255), (255, 0, 0, 255), (255, 235, 4, 255))):
        c.rect(14 + i * 34, 16, 46 + i * 34, 40, ink)
    c.text("HUD", 64, 82, 5)
    for x0, y0, x1, y1 in ((0, 0, 128, 4), (0, 124, 128, 128), (0, 0, 4, 128), (124, 0, 128, 128)):
        c.rect(x0, y0, x1, y1, (230, 230, 230, 255))
    return c.png()


HUD_PICTURES = {
    "hud_green": lambda: hud_frame((0, 255, 0, 255)),
    "hud_red": lambda: hud_frame((255, 0, 0, 255)),
    "hud_heading_tape": heading_tape,
    "hud_pitch_ladder": pitch_ladder,
    "hud_fpm": flight_path_marker,
    "hud_boresight": boresight,
    "hud_flight_path_tape": flight_path_tape,
    "hud_color_btn": color_button,
}


def tiltrotor_art():
    """The tilt-rotor's mode panel: the mode buttons (bright when selected, dimmed otherwise), the
    light lamps that the content tints green and the game red, the lever parts and the plane-mode
    toggle, all captioned (the panel and the lever's fill are plain coloured rectangles)."""
    art, captions = {}, {}
    grey = (60, 60, 60, 220)
    for key, label in (("verti", "VERTI"), ("to", "TO"), ("flight", "FLIGHT")):
        art[f"v22_{key}_on"] = (152, 112, "box", (40, 120, 170, 255), (220, 240, 255, 255))
        art[f"v22_{key}_off"] = (152, 112, "box", grey, (190, 190, 190, 255))
        art[f"v22_lamp_{key}"] = (152, 52, "box", (235, 235, 235, 255), (255, 255, 255, 255))
        captions[f"v22_{key}_on"], captions[f"v22_{key}_off"] = label, (label, DIMMED)
        captions[f"v22_lamp_{key}"] = (label, DARK)
    art["v22_lever_back"] = (172, 44, "box", (45, 45, 45, 200), (200, 200, 200, 255))
    art["v22_lever_knob"] = (64, 44, "box", (220, 220, 220, 255), (60, 60, 60, 255))
    art["plane_mode_on"] = (128, 128, "box", (40, 150, 60, 240), (220, 255, 220, 255))
    art["plane_mode_off"] = (128, 128, "box", grey, (190, 190, 190, 255))
    captions.update({"v22_lever_back": "TILT",
                     "v22_lever_knob": ("TILT", DARK), "plane_mode_on": "PLANE",
                     "plane_mode_off": ("PLANE", DIMMED)})
    return art, captions


ART.update(tiltrotor_art()[0])
CAPTIONS.update(tiltrotor_art()[1])


# The sensor view's overlays: the sight marks and the heading tape with its frames, each mark white
# (or dark, for the day-TV picture) edged in the opposite shade so it reads on any picture.
SENSOR_INK, SENSOR_EDGE = (255, 255, 255, 255), (20, 20, 20, 200)


def edged(c, boxes, ink=SENSOR_INK, edge=SENSOR_EDGE):
    """Rectangles (x0, y0, x1, y1) in `ink`, each with a one-pixel edge in `edge`."""
    for grow, colour in ((1, edge), (0, ink)):
        for x0, y0, x1, y1 in boxes:
            c.rect(x0 - grow, y0 - grow, x1 + grow, y1 + grow, colour)


def sensor_cross(ink, edge):
    """Four bars with a gap round the middle."""
    c, n, t = Canvas(128, 128), 128, 2
    mid, gap = n // 2, 20
    edged(c, ((4, mid - t, mid - gap, mid + t), (mid + gap, mid - t, n - 4, mid + t),
              (mid - t, 4, mid + t, mid - gap), (mid - t, mid + gap, mid + t, n - 4)), ink, edge)
    return c.png()


def sensor_lock_mark():
    """Corner brackets round a locked target and a dot at its middle."""
    c, n, arm, t = Canvas(96, 96), 96, 22, 3
    boxes = []
    for x0, y0, dx, dy in ((2, 2, 1, 1), (n - 2, 2, -1, 1), (2, n - 2, 1, -1), (n - 2, n - 2, -1, -1)):
        xs, ys = sorted((x0, x0 + dx * arm)), sorted((y0, y0 + dy * t))
        boxes.append((xs[0], ys[0], xs[1], ys[1]))
        xs, ys = sorted((x0, x0 + dx * t)), sorted((y0, y0 + dy * arm))
        boxes.append((xs[0], ys[0], xs[1], ys[1]))
    boxes.append((n // 2 - 3, n // 2 - 3, n // 2 + 3, n // 2 + 3))
    edged(c, boxes)
    return c.png()


def sensor_center_mark():
    """A small square dot for the sight's middle while nothing is locked."""
    c = Canvas(32, 32)
    edged(c, ((13, 13, 19, 19),))
    return c.png()


def heading_frame(w, h, corners):
    """A frame round the heading tape with the centre line (the sensor's bearing) through it:
    corner brackets, or a full thin border."""
    c, t = Canvas(w, h), 2
    if corners:
        arm = w // 8
        boxes = []
        for x0, y0, dx, dy in ((1, 1, 1, 1), (w - 1, 1, -1, 1), (1, h - 1, 1, -1), (w - 1, h - 1, -1, -1)):
            xs, ys = sorted((x0, x0 + dx * arm)), sorted((y0, y0 + dy * t))
            boxes.append((xs[0], ys[0], xs[1], ys[1]))
            xs, ys = sorted((x0, x0 + dx * t)), sorted((y0, y0 + dy * (h // 3)))
            boxes.append((xs[0], ys[0], xs[1], ys[1]))
    else:
        boxes = [(1, 1, w - 1, 1 + t), (1, h - 1 - t, w - 1, h - 1), (1, 1, 1 + t, h - 1), (w - 1 - t, 1, w - 1, h - 1)]
    boxes.append((w // 2 - 1, 2, w // 2 + 1, h - 2))
    edged(c, boxes)
    return c.png()


def flir_heading_tape():
    """The sensor's bearing from the nose, -180 to 180 degrees, two pixels a degree, six times round
    the heading cylinder (which turns a sixth of the sensor's yaw), so the seam shows nothing: 0 sits
    in the middle of each sixth. Ticks hang from the top, every 10 degrees long; labels in tens of
    degrees every 30 below them."""
    c = Canvas(4320, 64)
    c.rect(0, 0, c.w, c.h, (20, 24, 28, 255))
    for k in range(6):
        for b in range(-180, 180, 5):
            x = 720 * k + (360 + 2 * b) % 720
            tall = 22 if b % 10 == 0 else 11
            c.rect(x - 1, c.h - tall, x + 1, c.h)
            if b % 30 == 0:
                c.text(str((b % 360) // 10), x, 18, 2)
    return c.png()


HUD_PICTURES.update({
    "sensor_cross": lambda: sensor_cross(SENSOR_INK, SENSOR_EDGE),
    "sensor_cross_dtv": lambda: sensor_cross((20, 20, 20, 255), (235, 235, 235, 200)),
    "sensor_lock_mark": sensor_lock_mark,
    "sensor_center_mark": sensor_center_mark,
    "flir_heading_frame": lambda: heading_frame(400, 140, True),
    "flir_tape_border": lambda: heading_frame(256, 64, False),
    "flir_heading_tape": flir_heading_tape,
})


def scope_crosshair():
    """The rifle scope's picture, stretched over a square 1.8 screen heights wide: black round a clear
    disc half its width (just inside the screen's height), a thin red reticle across the disc with a
    gap at the aim point, and red range marks below it."""
    n, red, black = 512, (200, 20, 20, 255), (0, 0, 0, 255)
    c, mid, radius = Canvas(n, n), n // 2, n // 4
    for y in range(n):
        for x in range(n):
            if math.hypot(x + 0.5 - mid, y + 0.5 - mid) > radius:
                c.dot(x, y, black)
    gap = 8
    c.rect(mid - radius, mid - 1, mid - gap, mid + 1, red)
    c.rect(mid + gap, mid - 1, mid + radius, mid + 1, red)
    c.rect(mid - 1, mid - radius, mid + 1, mid - gap, red)
    c.rect(mid - 1, mid + gap, mid + 1, mid + radius, red)
    for k in range(1, 4):
        c.rect(mid - 12, mid - 16 * k - 2, mid + 12, mid - 16 * k + 2, red)
    return c.png()


def rifle_art():
    """The rifle's fire button and its icon outside the sensor view, captioned; the scope picture."""
    art = {"rifle_btn": (128, 128, "circle", (40, 90, 40, 255), (210, 255, 210, 255)),
           "rifle_icon": (120, 44, "box", (30, 60, 30, 200), (180, 230, 180, 255))}
    return art, {"rifle_btn": "RIFLE", "rifle_icon": "RIFLE"}, {"scope_crosshair": scope_crosshair}


ART.update(rifle_art()[0])
CAPTIONS.update(rifle_art()[1])
HUD_PICTURES.update(rifle_art()[2])


# name: (seconds, kind, base frequency in Hz)
SOUNDS = {
    "apache_engine_loop": (1.0, "hum", 110.0),
    "helicopter_engine": (1.0, "hum", 55.0),
    "click": (0.08, "click", 1800.0),
    "engine_start": (2.0, "rise", 60.0),
    "night_cue": (0.5, "tone", 660.0),
    "explosion": (1.5, "boom", 40.0),
    "missile_launch": (1.2, "boom", 180.0),
    "laser": (0.3, "tone", 1200.0),
    "mission_complete": (1.0, "rise", 330.0),
    "mission_failed": (1.2, "tone", 180.0),
    "bingo": (0.6, "tone", 880.0),
    "stall_horn": (0.5, "horn", 420.0),
    "rotor_warning": (0.8, "horn", 960.0),
    "bullet_impact": (0.08, "click", 2600.0),
    "cannon": (0.12, "boom", 90.0),
    "minigun": (0.07, "boom", 220.0),
    "m249": (0.08, "boom", 160.0),
    "enemy_gun": (0.09, "click", 700.0),
}
RATE = 22050


def wav(samples, rate=RATE):
    data = b"".join(struct.pack("<h", max(-32767, min(32767, int(s * 32767)))) for s in samples)
    fmt = struct.pack("<HHIIHH", 1, 1, rate, rate * 2, 2, 16)
    return (b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE" + b"fmt " + struct.pack("<I", 16) + fmt + b"data" +
            struct.pack("<I", len(data)) + data)


# The longer sounds (music, radio, battle) at half the rate: nothing in them lies above 4 kHz, and the
# files stay small.
LOW_RATE = 11025


class Noise:
    """The seeded noise of the shaped sounds, -1..1, the same on every run."""
    def __init__(self, seed):
        self.seed = seed

    def __call__(self):
        self.seed = (self.seed * 1103515245 + 12345) & 0x7FFFFFFF
        return self.seed / 0x3FFFFFFF - 1.0


def music(seconds, freq):
    """A gentle loop: a rising and falling arpeggio of soft plucked notes over a quiet drone, each note
    fading out within its own slot and the drone in whole periods, so the loop has no seam."""
    steps = [0, 4, 7, 12, 7, 4, 2, 5]  # semitones above `freq`
    slot = seconds / len(steps)
    n = int(seconds * LOW_RATE)
    drone = round(freq / 2 * seconds) / seconds
    out = []
    for i in range(n):
        t = i / LOW_RATE
        k = min(int(t / slot), len(steps) - 1)
        u = t - k * slot
        f = freq * 2 ** (steps[k] / 12)
        pluck = math.sin(2 * math.pi * f * u) * min(1.0, u * 60) * (1 - u / slot) ** 2
        pad = math.sin(2 * math.pi * drone * t)
        out.append(0.35 * pluck + 0.12 * pad)
    return wav(out, LOW_RATE)


def radio(seconds, seed):
    """A radio line: a squelch tick, then bursts of band-limited noise in syllables with short gaps,
    and a tick at the end; readable as a voice over a radio."""
    noise = Noise(int(seed))
    n = int(seconds * LOW_RATE)
    # Syllables: (start, length) in seconds, drawn from the seed, between the two ticks.
    syllables, t = [], 0.12
    while t < seconds - 0.25:
        length = 0.08 + 0.14 * (noise() + 1) / 2
        syllables.append((t, min(length, seconds - 0.2 - t)))
        t += length + (0.03 if noise() > -0.4 else 0.18)
    low = high = prev = 0.0
    out = []
    for i in range(n):
        t = i / LOW_RATE
        x = noise()
        low += 0.35 * (x - low)  # low-pass near 3 kHz
        high = 0.9 * (high + low - prev)  # high-pass near 300 Hz
        prev = low
        gate = 0.0
        for start, length in syllables:
            if start <= t < start + length:
                u = (t - start) / length
                gate = math.sin(math.pi * u) ** 0.5
                break
        tick = 0.5 * math.sin(2 * math.pi * 1400 * t) if t < 0.03 or t > seconds - 0.03 else 0.0
        out.append(0.9 * high * gate + 0.08 * high + tick)
    return wav(out, LOW_RATE)


def battle(seconds, freq):
    """A distant battle: machine-gun bursts and the odd low explosion over a rumble."""
    noise = Noise(4242)
    n = int(seconds * LOW_RATE)
    events = []  # (start, kind)
    t = 0.05
    while t < seconds - 0.3:
        if noise() > 0.4:
            events.append((t, "boom"))
            t += 0.6
        else:
            for k in range(4 + int(3 * (noise() + 1))):
                events.append((t + k * 0.09, "shot"))
            t += 0.9
    low = 0.0
    out = []
    for i in range(n):
        t = i / LOW_RATE
        x = noise()
        low += 0.05 * (x - low)
        s = 0.15 * low
        for start, kind in events:
            u = t - start
            if kind == "shot" and 0 <= u < 0.06:
                s += 0.5 * x * math.exp(-60 * u)
            elif kind == "boom" and 0 <= u < 0.8:
                s += (0.6 * low * 4 + 0.3 * math.sin(2 * math.pi * freq * u)) * math.exp(-5 * u)
        out.append(s * (1 - t / seconds) ** 0.25)
    return wav(out, LOW_RATE)


SHAPED = {"music": music, "radio": radio, "battle": battle}


def sound(seconds, kind, freq):
    if kind in SHAPED:
        return SHAPED[kind](seconds, freq)
    n = int(seconds * RATE)
    seed = 12345
    out = []
    for i in range(n):
        t = i / RATE
        seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
        noise = seed / 0x3FFFFFFF - 1.0
        if kind == "hum":  # whole periods, so the loop has no seam
            f = round(freq * seconds) / seconds
            s = 0.5 * math.sin(2 * math.pi * f * t) + 0.2 * math.sin(4 * math.pi * f * t) + 0.05 * noise
        elif kind == "click":
            s = math.sin(2 * math.pi * freq * t) * (1 - t / seconds)
        elif kind == "rise":
            s = 0.5 * math.sin(2 * math.pi * freq * (1 + t) * t) * min(1.0, t * 2)
        elif kind == "horn":  # steady, harsh: a square-ish wave with a fifth above
            s = 0.35 * math.copysign(1.0, math.sin(2 * math.pi * freq * t)) + 0.15 * math.sin(3 * math.pi * freq * t)
        elif kind == "boom":
            s = (0.7 * noise + 0.3 * math.sin(2 * math.pi * freq * t)) * math.exp(-3 * t)
        else:
            s = 0.5 * math.sin(2 * math.pi * freq * t) * (1 - t / seconds)
        out.append(s)
    return wav(out)


def add_gear_assets():
    """The gear, ramp and wheel-brake buttons (bright while the part is down or the brake on) and the
    gear's sounds."""
    for name, caption, on in (("gear", "GEAR", True), ("gear", "GEAR", False), ("ramp", "RAMP", True),
                              ("ramp", "RAMP", False), ("wheel_brake", "BRAKE", True), ("wheel_brake", "BRAKE", False)):
        key = f"{name}_{'on' if on else 'off'}"
        ART[key] = (128, 64, "box", (50, 120, 60, 230) if on else (70, 70, 70, 200),
                    (220, 255, 220, 255) if on else (190, 190, 190, 255))
        CAPTIONS[key] = caption if on else (caption, DIMMED)
    SOUNDS.update({"gear_up": (1.2, "rise", 90.0), "gear_down": (1.2, "tone", 140.0),
                   "gear_touchdown": (0.25, "boom", 70.0)})


def add_mission_assets():
    """The objective marker in the three HUD colours, and each described mission's own pictures: the
    objective shown while paused and the two return-to-base banners, captioned from missions.json."""
    for colour, ink in (("green", (0, 255, 0, 255)), ("red", (255, 40, 40, 255)), ("yellow", (255, 235, 4, 255))):
        ART[f"objective_marker_{colour}"] = (64, 64, "ring_dot", (0, 0, 0, 60), ink)
    SOUNDS["return_to_base"] = (0.8, "rise", 440.0)
    ART["drop_water_btn"] = (128, 128, "box", (60, 120, 210, 230), (230, 240, 255, 255))
    CAPTIONS["drop_water_btn"] = "DROP\nWATER"
    # The zones' sounds: a soldier boarding or leaving, the landing recorded, the hoist's winch and the
    # fast-rope's slide; the achievement award and a hard contact.
    SOUNDS.update({"troop_step": (0.25, "click", 300.0), "zone_landed": (0.8, "rise", 520.0),
                   "hoist": (1.5, "hum", 95.0), "fast_rope": (1.0, "hum", 170.0),
                   "achievement": (1.0, "rise", 660.0), "hard_touch": (0.3, "boom", 60.0)})
    data = game_data.load_or_exit("make_placeholder_assets")
    for row in data.mission_levels():
        n, level = row.scene_number, row.level
        ART[f"objective_mission{n}"] = (512, 256, "box", (30, 40, 70, 220), (180, 190, 255, 255))
        CAPTIONS[f"objective_mission{n}"] = level.objective or "OBJECTIVE"
        banners = list(level.banners) or ["RETURN TO BASE"]
        for stage in (1, 2):
            name = f"return_to_base_mission{n}_{stage}"
            ART[name] = (512, 128, "box", (40, 70, 120, 230), (210, 225, 255, 255))
            CAPTIONS[name] = banners[min(stage, len(banners)) - 1]


# The tutorial hints: a dark panel with two short lines, drawn large and shown smaller, so that the
# wording reads on a phone. Lesson pictures are 1024 x 200 (shown at 440 x 85), the weapons chain's
# 720 x 204 (300 x 85), the start-pause note's 1024 x 280.
HINT_WORDS = {
    "note_calibrate": "HOLD THE DEVICE LEVEL\nTHEN TAP CAL",
    "note_collective": "SLIDE THE LEVER UP\nTO LIFT OFF",
    "note_hover": "TAP HOVER TO HOLD\nA STEADY HOVER",
    "note_views": "TAP THE EYE BUTTON\nTO CHANGE THE VIEW",
    "note_accel": "TILTING THE DEVICE\nFLIES THE AIRCRAFT",
    "note_tilt": "TILT THE DEVICE\nTO FLY FORWARD",
    "note_tilt_side": "TILT IT SIDEWAYS\nTO BANK AND TURN",
    "note_pedals": "HOLD THE ARROWS\nTO TURN ON THE SPOT",
    "note_waypoint": "FLY BACK TO THE PAD\nAND LAND TO REFUEL",
    "note_map_chain": "TAP MAP TO SEE\nTHE WHOLE AREA",
    "note_cockpit": "TAP THE EYE AGAIN\nFOR THE COCKPIT",
    "note_engine_start": "TAP THE POWER BUTTON\nTO START THE ENGINE",
    "note_engine_off": "ON THE PAD - TAP POWER\nTO STOP THE ENGINE",
}
WEAPON_WORDS = {
    "note_target_view": "TAP THE EYE FOR\nTHE TARGET VIEW",
    "note_target": "TAP LOCK TO LOCK\nON A TARGET",
    "note_fov": "TAP ZOOM TO\nSEE FURTHER",
    "note_weapons": "PICK A WEAPON\nAND FIRE",
}
HINT_FILL, HINT_EDGE = (20, 35, 60, 215), (235, 240, 255, 255)
WEAPON_FILL, WEAPON_EDGE = (70, 30, 20, 215), (255, 230, 210, 255)
HELP_WORDS = ("HOW TO FLY\n\nTILT THE DEVICE TO FLY\nTHE LEVER ON THE RIGHT LIFTS\n"
              "THE ARROWS TURN ON THE SPOT\nTAP HOVER TO HOLD STILL\nTAP CAL WITH THE DEVICE LEVEL\n\n"
              "THE TUTORIAL SHOWS YOU MORE")
MAP_WORDS = ("ABOVE 50 M - TAP MAP", "FOR THE AREA BELOW")


def map_note(panel_w, panel_h, panel_y, scale):
    """The map note: its picture is shown at 512 x 256 whatever the level gives, so all of it is
    see-through but a panel (`panel_w` x `panel_h`, centred across, its bottom `panel_y` up) with the
    wording, which the level places where it has room."""
    c = Canvas(512, 256)
    x0 = (512 - panel_w) // 2
    c.rect(x0, panel_y, x0 + panel_w, panel_y + panel_h, HINT_EDGE)
    c.rect(x0 + 3, panel_y + 3, x0 + panel_w - 3, panel_y + panel_h - 3, HINT_FILL)
    mid, gap = panel_y + panel_h // 2, 5 * scale
    c.text(MAP_WORDS[0], 256, mid + gap, scale)
    c.text(MAP_WORDS[1], 256, mid - gap, scale)
    return c.png()


def add_hint_assets():
    """The tutorial hints' pictures, the hint toggle's two looks and the menu's help overlay."""
    for name, words in HINT_WORDS.items():
        ART[name] = (1024, 200, "box", HINT_FILL, HINT_EDGE)
        CAPTIONS[name] = words
    for name, words in WEAPON_WORDS.items():
        ART[name] = (720, 204, "box", WEAPON_FILL, WEAPON_EDGE)
        CAPTIONS[name] = words
    ART["note_pause"] = (1024, 280, "box", (20, 60, 30, 225), (220, 255, 220, 255))
    CAPTIONS["note_pause"] = "GET READY\nTAP THE SCREEN TO START"
    ART["hints_on"] = (128, 64, "box", (40, 120, 170, 230), (220, 240, 255, 255))
    CAPTIONS["hints_on"] = "HINTS\nON"
    ART["hints_off"] = (128, 64, "box", (70, 70, 70, 200), (190, 190, 190, 255))
    CAPTIONS["hints_off"] = ("HINTS\nOFF", DIMMED)
    ART["help_overlay"] = (768, 576, "box", (20, 20, 40, 235), (200, 200, 255, 255))
    CAPTIONS["help_overlay"] = HELP_WORDS
    # The fading lesson's panel, under its wording (a text that takes the panel's colour), and the
    # pictures of the fading notes without a text.
    ART["fading_panel"] = (512, 100, "box", HINT_FILL, HINT_EDGE)
    ART["fading_control"] = (1024, 200, "box", HINT_FILL, HINT_EDGE)
    CAPTIONS["fading_control"] = "TILT THE DEVICE FORWARD\nAND PICK UP SPEED"
    ART["fading_pan"] = (1024, 200, "box", HINT_FILL, HINT_EDGE)
    CAPTIONS["fading_pan"] = "TILT THE DEVICE TO\nTURN THE SENSOR"
    ART["fading_sensor"] = (1024, 200, "box", HINT_FILL, HINT_EDGE)
    CAPTIONS["fading_sensor"] = "THE SENSOR SEES HEAT\nTAP HERE TO CLOSE"
    ART["help_close_btn"] = (240, 72, "box", (70, 70, 150, 255), (230, 230, 255, 255))
    CAPTIONS["help_close_btn"] = "CLOSE"
    HUD_PICTURES["note_map"] = lambda: map_note(440, 85, 86, 3)
    HUD_PICTURES["note_map_lo"] = lambda: map_note(290, 46, 98, 2)


def shore_wave():
    """The shore waves' foam: white crests across the picture, each thinning to see-through behind it,
    so a strip slid and stretched along its length reads as waves running up a bank."""
    w, h = 64, 128
    c = Canvas(w, h)
    for y in range(h):
        phase = (y % 32) / 32  # four crests up the picture
        alpha = round(230 * max(0.0, 1 - phase * 1.6))
        for x in range(w):
            ripple = 0.5 + 0.5 * math.sin(x / w * 4 * math.pi + y / 8)
            c.dot(x, y, (235, 245, 255, round(alpha * (0.7 + 0.3 * ripple))))
    return c.png()


def shore_wave_cutout():
    """The waves' cut-out: opaque in the middle of a strip, see-through toward both ends, so the
    waves fade where they run onto the ground and where they leave the open water."""
    w, h = 16, 64
    c = Canvas(w, h)
    for y in range(h):
        a = round(255 * math.sin(math.pi * (y + 0.5) / h))
        c.rect(0, y, w, y + 1, (255, 255, 255, a))
    return c.png()


def add_water_assets():
    """The shore waves' pictures and the sound heard under water: a low, slow rumble that loops."""
    HUD_PICTURES.update({"shore_wave": shore_wave, "shore_wave_cutout": shore_wave_cutout})
    SOUNDS["underwater"] = (2.0, "hum", 38.0)


def white_hot():
    """The world objects' white-hot picture in the sensor view: a hot white core fading to light grey
    at the edges, so a vehicle's faces still part."""
    w = h = 64
    c = Canvas(w, h)
    for y in range(h):
        for x in range(w):
            r = min(1.0, math.hypot(x - w / 2 + 0.5, y - h / 2 + 0.5) / (w / 2))
            v = round(255 - 70 * r * r)
            c.dot(x, y, (v, v, v, 255))
    return c.png()


def speckle(seed):
    """A deterministic stream of values in 0..1 (a small linear congruential generator)."""
    state = seed
    while True:
        state = (state * 1103515245 + 12345) % 2 ** 31
        yield state / 2 ** 31


def road_asphalt():
    """The laid road's surface: speckled dark asphalt across u, white edge lines near both sides and
    a centre line dashed along v (half the picture dashed), so the strip reads as a two-lane road."""
    w, h = 64, 128
    c = Canvas(w, h)
    noise = speckle(7)
    for y in range(h):
        for x in range(w):
            v = round(58 + 22 * next(noise))
            c.dot(x, y, (v, v, v + 4, 255))
    c.rect(3, 0, 6, h, (225, 225, 220, 255))
    c.rect(w - 6, 0, w - 3, h, (225, 225, 220, 255))
    c.rect(w // 2 - 1, 0, w // 2 + 2, h // 2, (235, 220, 120, 255))
    return c.png()


def track_gravel():
    """The laid track's surface: packed brown gravel with lighter stones, darker ruts along v."""
    w = h = 64
    c = Canvas(w, h)
    noise = speckle(11)
    for y in range(h):
        for x in range(w):
            n = next(noise)
            rut = 0.8 if abs(x - w * 0.3) < 4 or abs(x - w * 0.7) < 4 else 1.0
            stone = 1.25 if n > 0.93 else 1.0
            k = (0.8 + 0.25 * n) * rut * stone
            c.dot(x, y, (min(255, round(112 * k)), min(255, round(98 * k)), min(255, round(82 * k)), 255))
    return c.png()


def add_road_assets():
    HUD_PICTURES.update({"road_asphalt": road_asphalt, "track_gravel": track_gravel})


def add_sound_assets():
    """The menu music, the levels' radio chatter (the base of `radio` is its seed) and the battle sound."""
    SOUNDS.update({"menu_music": (3.2, "music", 392.0), "radio_chatter_1": (2.4, "radio", 101.0),
                   "radio_chatter_2": (2.0, "radio", 202.0), "radio_chatter_3": (1.6, "radio", 303.0),
                   "battle": (4.0, "battle", 45.0)})


def add_look_assets():
    HUD_PICTURES["white_hot"] = white_hot


# Materials that the level-building tools give what they build, by resource name: the terrain path
# tool's strip takes "Material/Asphalt_01" the first time it is built.
MATERIALS = {
    "Material/Asphalt_01": {"shader": "Standard", "color": [0.22, 0.22, 0.24, 1]},
}


def add_menu_assets():
    """The menus' extras (extras_menus.py): the older carousels' pictures, captioned with the
    aircraft's, location's or mission's name, their arrows and dots; the link buttons, the promotion
    panel and its apps, the web-page button in its two looks, the thank-you picture and the badge."""
    data = game_data.load_or_exit("make_placeholder_assets")
    sizes = {"swipe_chopper_": extras_menus.SWIPE_CHOPPER, "swipe_location_": extras_menus.SWIPE_LOCATION,
             "swipe_mission_": extras_menus.SWIPE_MISSION}
    fills = {"swipe_chopper_": [(55, 75, 50, 255), (45, 65, 85, 255)],
             "swipe_location_": [(70, 60, 40, 255), (40, 70, 60, 255)],
             "swipe_mission_": [(50, 50, 80, 255), (75, 45, 45, 255)]}
    for i, (name, caption) in enumerate(extras_menus.picture_captions(data).items()):
        prefix = next(p for p in sizes if name.startswith(p))
        w, h = sizes[prefix]
        ART[name] = (w, h, "box", fills[prefix][i % 2], (220, 230, 240, 255))
        CAPTIONS[name] = caption
    ART["swipe_arrow_left"] = (64, 128, "arrow_left", (120, 120, 130, 230), (235, 235, 235, 255))
    ART["swipe_arrow_right"] = (64, 128, "arrow_right", (120, 120, 130, 230), (235, 235, 235, 255))
    ART["swipe_dot_off"] = (16, 16, "circle", (90, 90, 90, 255), (140, 140, 140, 255))
    ART["swipe_dot_on"] = (16, 16, "circle", (240, 240, 240, 255), (255, 255, 255, 255))
    for name, (caption, rgb) in extras_menus.LINK_PICTURES.items():
        ART[name] = (192, 96, "box", rgb + (255,), (235, 235, 235, 255))
        CAPTIONS[name] = caption
    ART["promo_panel"] = (512, 352, "box", (20, 30, 50, 255), (200, 210, 255, 255))
    ART["promo_valtrin"] = (300, 220, "box", (40, 100, 150, 255), (220, 240, 255, 255))
    CAPTIONS["promo_valtrin"] = "VALTRIN\nFLIGHT SIM"
    ART["promo_morvane"] = (300, 220, "box", (120, 70, 40, 255), (255, 235, 215, 255))
    CAPTIONS["promo_morvane"] = "MORVANE\nSHIP SIM"
    w, h = extras_menus.WEB_BUTTON
    ART["web_page_btn"] = (w * 2, h * 2, "box", (50, 50, 60, 230), (210, 210, 230, 255))
    CAPTIONS["web_page_btn"] = "OUR WEB SITE"
    ART["web_page_btn_tapped"] = (w * 2, h * 2, "box", (210, 210, 230, 255), (50, 50, 60, 255))
    CAPTIONS["web_page_btn_tapped"] = ("OUR WEB SITE", DARK)
    ART["thank_you"] = (512, 128, "box", (30, 110, 60, 235), (210, 255, 220, 255))
    CAPTIONS["thank_you"] = "THANK YOU"
    w, h = extras_menus.NARROW_HELP[1]
    ART["help_overlay_lo"] = (w, h, "box", (20, 20, 40, 235), (200, 200, 255, 255))
    CAPTIONS["help_overlay_lo"] = extras_menus.NARROW_HELP_WORDS
    ART["completed_badge"] = (260, 70, "box", (30, 140, 60, 255), (220, 255, 220, 255))
    CAPTIONS["completed_badge"] = "COMPLETED"


def main():
    add_menu_assets()
    add_hint_assets()
    add_look_assets()
    add_road_assets()
    add_water_assets()
    add_gear_assets()
    add_mission_assets()
    add_sound_assets()
    root = game_data.content_root("make_placeholder_assets", __doc__, os.path.join(os.path.dirname(__file__), "..", "..", "content"))
    textures, sounds = os.path.join(root, "textures"), os.path.join(root, "sounds")
    os.makedirs(textures, exist_ok=True)
    os.makedirs(sounds, exist_ok=True)
    for name, (w, h, shape, fill, outline) in sorted(ART.items()):
        with open(os.path.join(textures, name + ".png"), "wb") as f:
            f.write(draw(w, h, shape, fill, outline, CAPTIONS.get(name)))
    for name, picture in sorted(HUD_PICTURES.items()):
        with open(os.path.join(textures, name + ".png"), "wb") as f:
            f.write(picture())
    for name, (w, dark, bright) in sorted(RAMPS.items()):
        with open(os.path.join(textures, name + ".png"), "wb") as f:
            f.write(ramp(w, dark, bright))
    for name, (seconds, kind, freq) in sorted(SOUNDS.items()):
        with open(os.path.join(sounds, name + ".wav"), "wb") as f:
            f.write(sound(seconds, kind, freq))
    for name, material in sorted(MATERIALS.items()):
        path = os.path.join(root, "materials", *name.split("/")) + ".json"
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(json.dumps(material, indent=2) + "\n")
    print(f"placeholder assets: {len(ART) + len(RAMPS) + len(HUD_PICTURES)} pictures, {len(SOUNDS)} sounds, {len(MATERIALS)} materials in {os.path.normpath(root)}")


if __name__ == "__main__":
    main()
