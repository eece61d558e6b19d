#!/usr/bin/env python3
"""Rebuilds the fuzz targets' seed corpora in tests/fuzz/corpus/ from the shipped content and
scripts, plus a few hand-made inputs. Ogg and JPEG seeds need oggenc (vorbis-tools) and cjpeg
(libjpeg-turbo-progs); without them the committed ones are kept."""
import os
import shutil
import struct
import subprocess
import tempfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
CONTENT = os.path.join(ROOT, "content")
CORPUS = os.path.join(HERE, "corpus")


def out(target, name, data):
    os.makedirs(os.path.join(CORPUS, target), exist_ok=True)
    if isinstance(data, str):
        data = data.encode()
    with open(os.path.join(CORPUS, target, name), "wb") as f:
        f.write(data)


def shipped(*parts):
    with open(os.path.join(ROOT, *parts), "rb") as f:
        return f.read()


def reset(target, keep=()):
    d = os.path.join(CORPUS, target)
    if os.path.isdir(d):
        for name in os.listdir(d):
            if not name.endswith(keep):
                os.remove(os.path.join(d, name))


SCENES = ["Boot", "temp_scene", "temp_scene_menu", "mission8", "Level_9_uh1", "Level_12_oh6"]
TEMPLATES = ["AS_Bullet", "bingo_note", "explosion", "gear_smoke", "missile", "vehicle_wreck", "aircraft_uh1",
             "pause_menu"]
HAND_SCENES = {
    "template_overrides": """{"objects": [
  {"template": "missile", "name": "m1", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
  {"name": "holder", "tag": "Respawn", "layer": 3, "active": false, "keep_across_scenes": true,
   "rotation": [0, 0, 0, 1], "children": [{"template": "explosion", "name": "boom"}, {"name": "empty"}]}
]}""",
    "empty": '{"objects": []}',
    "references": """{"objects": [
  {"name": "a", "children": [{"name": "b"}]},
  {"name": "c", "components": [{"type": "Transform"}, {"type": "BoxCollider", "enabled": false}]}
]}""",
}
JSON_TEXTS = {
    "escapes": r'{"s": "tab\t nl\n quote\" back\\ slash\/ \u00e9 \ud83d\ude00 \u0000", "e": ""}',
    "numbers": '[0, -0, 1.5e3, -2E-2, 123456789012345678901234567890, 1e308, 18446744073709551615, -9223372036854775808]',
    "nested": '{"a": [[[{"b": [true, false, null]}]]], "c": {}}',
    "utf8_bom": '\ufeff{"name": "\u00fcber \u2713"}',
    "bad_trailing_comma": '{"a": 1,}',
    "bad_duplicate": '{"a": 1, "a": 2}',
    "bad_utf8": b'{"a": "\xc3\x28"}',
}


def content_seeds():
    for target in ("content_json", "content_scene"):
        reset(target)
        for s in SCENES:
            out(target, "scene_" + s + ".json", shipped("content", "scenes", s + ".json"))
        for name, text in HAND_SCENES.items():
            out(target, "hand_" + name + ".json", text)
    for t in TEMPLATES:
        out("content_json", "template_" + t + ".json", shipped("content", "templates", t + ".json"))
    out("content_json", "material_sky.json", shipped("content", "materials", "sky.json"))
    for name, text in JSON_TEXTS.items():
        out("content_json", "hand_" + name + ".json", text)
    out("content_scene", "hand_bad_component.json", '{"objects": [{"name": "x", "components": [{"type": "Nope"}]}]}')


def script_seeds():
    reset("input_script")
    flights = os.path.join(ROOT, "scripts", "flights")
    for name in sorted(os.listdir(flights)):
        if not name.startswith("prefs_"):
            out("input_script", name, shipped("scripts", "flights", name))
    out("input_script", "hand_every_event.json", """{"events": [
  {"at": 0, "tilt": [0, 0.2, -1]}, {"at": 0.02, "press": "Fly"}, {"at": 0.02, "release": "Fly"},
  {"at": 0.5, "click": "Pause_btn"}, {"at": 1, "slider": "Volume", "value": 0.5},
  {"at": 1.5, "touch": {"id": 2, "phase": "stationary", "x": 10, "y": 20}},
  {"at": 2, "key_down": "Space"}, {"at": 2.04, "key_up": "Space"},
  {"at": 3, "tap_screen_texture": "Help"}, {"at": 4, "app_pause": true}, {"at": 1e9, "app_pause": false}
]}""")
    out("input_script", "hand_bad_event.json", '{"events": [{"at": -1, "press": 3}, {"at": 1}]}')
    out("input_script", "pilot_legs.json", """{
  "description": "A test pilot: out to a beacon, a hover, a landing on the pad, then a one-shot tap.",
  "events": [
    {"at": 0.5, "slider": "Paka", "value": 0.4},
    {"at": 2.0, "pilot": [
        {"fly_to": "Beacon_1", "height": 40, "speed": 30, "within": 20, "time": 120},
        {"hover": "Beacon_1", "height": 15, "for": 5, "speed": 12, "time": 60},
        {"land": "Refuel", "speed": 25, "time": 150},
        {"wait": 4},
        {"press": "Pedal_left"},
        {"release": "Pedal_left"},
        {"touch": {"id": 0, "phase": "began", "x": 10, "y": 20}},
        {"tilt": [0, 0, -1]},
        {"key_down": "Space"},
        {"app_pause": false},
        {"tap_screen_texture": "Mission_complete"}
    ]},
    {"at": 400, "pilot": [{"wait": 1}]}
  ]
}
""")
    out("input_script", "pilot_aim_face.json", """{
  "description": "A test pilot: a hover at a map point facing a building, a landing facing a vehicle, then the sensor view, an aim, the lock and a missile.",
  "events": [
    {"at": 0.5, "pilot": [
        {"hover": [30, -20], "height": 12, "for": 2, "face": "Enemy_building", "time": 60},
        {"land": "Refuel", "face": "Enemy_vehicle_2", "speed": 10, "time": 90},
        {"fly_to": [-20.5, 40], "within": 25},
        {"hover": [-20.5, 40], "height": 15, "for": 1},
        {"click": "Camera_button"}, {"wait": 0.1}, {"click": "Camera_button"}, {"wait": 0.1},
        {"aim": "Target_range/Enemy_vehicle_2", "within": 0.5, "time": 20},
        {"click": "Lock_button"}, {"wait": 0.5},
        {"click": "Hellfire"}
    ]}
  ]
}
""")
    out("input_script", "pilot_bad_leg.json", """{"events": [
  {"at": 1, "pilot": [
    {"fly_to": "Beacon_1", "height": -3},
    {"loop": "Beacon_1"},
    {"at": 2, "tilt": [0, 0, -1]},
    {"pilot": []}
  ]}
]}
""")


def trace_seeds():
    reset("trace_fields")
    lists = {
        "scene": "scene",
        "menu_path": "scene,Fly_control.chopper,Mission1.location,Menu_controls.temp_load,Pause_script.pauseValue",
        "flight": "scene,helicopter_script.rotor_Velocity,Dashboard_Gauges_Script.vyskaInt,"
                  "Dashboard_Gauges_Script.rychlostInt,player_Helicopter.position,helicopter_script.crashedHelicopter,"
                  "helicopter_script.gearDestroyed",
        "mission": "scene,Complete_mission_8.complete",
        "objects": "crate.position,crate.velocity,lamp.local_position,beacon.rotation,beacon.active",
        "bad": "scene,,nosuch.static,a.b.c,.position",
    }
    for name, text in lists.items():
        out("trace_fields", name + ".txt", text)


def prefs_seeds():
    reset("prefs")
    out("prefs", "vehicle.json", shipped("scripts", "flights", "prefs_uh60.json"))
    out("prefs", "every_section.json",
        '{"int": {"lives": 3, "min": -2147483648, "max": 2147483647}, "float": {"volume": 0.8, "tiny": 1e-45, '
        '"big": 3.4028234e38}, "string": {"pilot": "Ana \\u00e9", "empty": ""}}\n')
    out("prefs", "empty_object.json", "{}")
    out("prefs", "empty_file.json", "")
    out("prefs", "bad_syntax.json", '{"int": {"lives": 3,}}')
    out("prefs", "bad_type.json", '{"int": {"lives": "three"}}')
    out("prefs", "bad_range.json", '{"int": {"lives": 4294967296}, "float": {"x": 1e39}}')
    out("prefs", "bad_both_sections.json", '{"int": {"k": 1}, "string": {"k": "1"}}')
    out("prefs", "bad_section.json", '{"bool": {"k": true}}')
    out("prefs", "bad_root.json", '[1, 2]')


def terrain(header, heights=b""):
    return header.encode() + b"\0" + heights


def terrain_seeds():
    reset("terrain")
    out("terrain", "demo_hills.bin", terrain(shipped("content", "terrains", "demo_hills.terrain.json").decode(),
                                            shipped("content", "terrains", "demo_hills.heights.r16")))
    ramp = b"".join(struct.pack("<H", (r * 3 + c) * 7000 % 65536) for r in range(3) for c in range(3))
    out("terrain", "every_part.bin", terrain(
        '{"resolution": 3, "size": [10, 5, 10], "heights": "fuzz.heights.r16", "alphamap_resolution": 2, '
        '"layers": 2, "alphamaps": [1, 0, 0.5, 0.5, 0, 1, 0.25, 0.75], "detail_resolution": 2, '
        '"detail_layers": [[0, 1, 2, 3]], "trees": [{"position": [0.5, 0, 0.5], "prototype": 0, '
        '"width_scale": 1.5, "height_scale": 2}]}', ramp))
    out("terrain", "short_heights.bin", terrain('{"resolution": 5, "size": [1, 1, 1]}', b"\x01\x02\x03"))
    out("terrain", "bad_header.bin", terrain('{"resolution": 1, "size": [1, 1]}'))


def wav(channels, bits, frames, extensible=False, extra=b"", odd=False):
    align = channels * bits // 8
    if bits == 8:
        data = bytes((128 + (i * 37) % 100) & 0xFF for i in range(frames * channels))
    else:
        data = b"".join(struct.pack("<h", (i * 997) % 30000 - 15000) for i in range(frames * channels))
    if extensible:
        fmt = struct.pack("<HHIIHHHHI", 0xFFFE, channels, 8000, 8000 * align, align, bits, 22, bits, 0)
        fmt += struct.pack("<H", 1) + b"\x00\x00\x00\x00\x10\x00\x80\x00\x00\xaa\x00\x38\x9b\x71"
    else:
        fmt = struct.pack("<HHIIHH", 1, channels, 8000, 8000 * align, align, bits)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + extra
    if odd:
        body += b"LIST" + struct.pack("<I", 3) + b"abc\0"
    body += b"data" + struct.pack("<I", len(data)) + data
    return b"RIFF" + struct.pack("<I", len(body)) + body


def wav_seeds():
    reset("wav")
    for name in ("click.wav", "laser.wav"):
        out("wav", name, shipped("content", "sounds", name))
    out("wav", "mono8.wav", wav(1, 8, 16))
    out("wav", "stereo16.wav", wav(2, 16, 16))
    out("wav", "extensible.wav", wav(2, 16, 8, extensible=True))
    out("wav", "odd_chunk.wav", wav(1, 16, 8, odd=True))
    streamed = bytearray(wav(1, 16, 8))
    streamed[-16 - 4:-16] = b"\xff\xff\xff\xff"  # a stream that never wrote its data size
    out("wav", "unsized_data.wav", bytes(streamed))
    out("wav", "bad_no_fmt.wav", b"RIFF\x0c\x00\x00\x00WAVEdata\x00\x00\x00\x00")


def ogg_seeds():
    if not shutil.which("oggenc"):
        print("make_seeds: no oggenc; keeping the committed Ogg seeds")
        return
    reset("ogg")
    with tempfile.TemporaryDirectory() as tmp:
        for name, channels, frames in (("mono", 1, 400), ("stereo", 2, 300)):
            src = os.path.join(tmp, name + ".wav")
            with open(src, "wb") as f:
                f.write(wav(channels, 16, frames))
            dst = os.path.join(tmp, name + ".ogg")
            subprocess.run(["oggenc", "-Q", "-q", "-1", "-o", dst, src], check=True)
            with open(dst, "rb") as f:
                out("ogg", name + ".ogg", f.read())


def png(width, height, color_type, rows, interlace=0, palette=None):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\0" + row for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, color_type, 0, 0, interlace)
    plte = chunk(b"PLTE", palette) if palette else b""
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + plte + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def png_seeds():
    reset("png", keep=(".jpg",))
    for name in ("lock_box_red.png", "back_btn.png", "fly_btn.png", "game_over.png"):
        out("png", name, shipped("content", "textures", name))
    out("png", "gray_1x1.png", png(1, 1, 0, [b"\x80"]))
    out("png", "rgb_3x2.png", png(3, 2, 2, [bytes(range(9)), bytes(range(9, 18))]))
    out("png", "palette_2x2.png", png(2, 2, 3, [b"\x00\x01", b"\x01\x00"], palette=b"\xff\x00\x00\x00\x00\xff"))
    out("png", "rgba_interlaced_4x4.png", png(4, 4, 6, [bytes(range(16))] * 4, interlace=1))
    if shutil.which("cjpeg"):
        with tempfile.TemporaryDirectory() as tmp:
            ppm = os.path.join(tmp, "p.ppm")
            with open(ppm, "wb") as f:
                f.write(b"P6 8 8 255\n" + bytes((x * 32, y * 32, 128) [c] for y in range(8) for x in range(8)
                                                for c in range(3)))
            for name, args in (("baseline_8x8.jpg", []), ("progressive_8x8.jpg", ["-progressive"])):
                res = subprocess.run(["cjpeg", "-quality", "50", *args, ppm], check=True, capture_output=True)
                out("png", name, res.stdout)
    else:
        print("make_seeds: no cjpeg; keeping the committed JPEG seeds")


if __name__ == "__main__":
    content_seeds()
    script_seeds()
    trace_seeds()
    prefs_seeds()
    terrain_seeds()
    wav_seeds()
    ogg_seeds()
    png_seeds()
