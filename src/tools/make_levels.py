#!/usr/bin/env python3
"""Generates the free-flight content: one aircraft template per aircraft, one location template per
free-flight location, and every free-flight level the launcher can name ("Level_<n>_<aircraft>" for
the six locations and 17 aircraft, and their "LO_" twins for every aircraft but the comanche and the
skycrane, and the tutorial flights "Level_11_<aircraft>_tutorial" with their twins), each level made of a location, an aircraft on the location's pad, the flight controls and the pause
screen (its template comes from make_menus.py).

    python3 src/tools/make_levels.py [CONTENT_DIR]

Deterministic: running it again writes the same files. Edit the tables here, not the output.
"""
import json
import math
import os
import sys

# Aircraft: body size (w, h, l) in metres, main-rotor span, rotor layout, cockpit position along
# the body (fraction of the length from the centre). Flight physics is the same for every aircraft
# (the flight model's per-aircraft flags come from the "vehicle" preference); the body decides the
# colliders and the looks.
AIRCRAFT = {
    "uh60": ((2.2, 2.0, 8.5), 16.4, "single", 0.30),
    "mi8": ((2.5, 2.6, 12.0), 21.3, "single", 0.38),
    "apache": ((1.6, 2.2, 9.0), 14.6, "single", 0.22),
    "uh1": ((2.0, 2.0, 8.5), 14.6, "single", 0.30),
    "oh6": ((1.4, 1.6, 4.5), 8.3, "single", 0.25),
    "mi24": ((2.0, 2.5, 12.0), 17.3, "single", 0.35),
    "ka50": ((1.6, 2.3, 8.5), 14.5, "coaxial", 0.30),
    "cobra": ((1.0, 2.0, 8.5), 14.6, "single", 0.22),
    "chinook": ((3.0, 3.0, 15.0), 18.3, "tandem", 0.40),
    "ch53": ((2.8, 3.0, 13.0), 24.1, "single", 0.38),
    "kiowa": ((1.5, 1.8, 6.5), 10.7, "single", 0.28),
    "tiger": ((1.4, 1.9, 7.5), 13.0, "single", 0.22),
    "stealthhawk": ((2.0, 2.0, 9.0), 16.4, "single", 0.30),
    "v22": ((3.0, 3.0, 13.0), 11.6, "tiltrotor", 0.40),
    "pavehawk": ((2.2, 2.0, 8.5), 16.4, "single", 0.30),
    "comanche": ((1.4, 1.8, 9.0), 12.0, "single", 0.25),
    "skycrane": ((2.0, 2.5, 13.0), 22.0, "single", 0.40),
}
NO_LO = {"comanche", "skycrane"}
# Aircraft with a tutorial level of their own (the others fly the uh60's); tutorials are flown over
# location 11 and every one has its "LO_" twin.
TUTORIALS = ["uh60", "apache", "mi24", "ka50", "cobra", "chinook", "kiowa", "tiger", "stealthhawk", "v22", "pavehawk"]
TUTORIAL_LOCATION = 11
# Aircraft that carry laser-guided missiles: their levels get the sight, the weapon controls and, over
# location 9, the target range.
ARMED = {"apache", "mi24", "ka50", "cobra", "kiowa", "tiger", "comanche"}
RANGE_LOCATION = 9

# Mission levels: aircraft, location, and the targets the completion rule lists under "enemy"
# (position; they stand in line with the nose so the cockpit sight re-locks on the next one).
MISSIONS = {
    8: ("ka50", 10, [(0, 150), (0, 190), (0, 230)]),
}

# Locations: level number, key, ground material colour, terrain relief (m) and roughness, and the
# base: on the ground, or on a carrier's deck at sea.
LOCATIONS = {
    9: ("mountains", (0.35, 0.45, 0.25), 200, 3.0, "ground"),
    10: ("desert", (0.78, 0.68, 0.45), 60, 2.0, "ground"),
    11: ("tropical", (0.25, 0.55, 0.25), 90, 2.5, "ground"),
    12: ("carrier", (0.12, 0.25, 0.42), 0, 0.0, "carrier"),
    13: ("afghanistan", (0.62, 0.52, 0.38), 260, 3.5, "ground"),
    14: ("vietnam", (0.18, 0.42, 0.18), 120, 4.0, "ground"),
}
DECK_HEIGHT = 18.0  # carrier deck above the sea
RESOLUTION = 33
SIZE = 4000.0


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=2)
        f.write("\n")


def visual(name, mesh, material, position=(0, 0, 0), rotation=(0, 0, 0), scale=(1, 1, 1), layer=2):
    return {"name": name, "layer": layer, "position": list(position), "rotation": list(rotation), "scale": list(scale),
            "components": [{"type": "MeshFilter", "mesh": mesh}, {"type": "MeshRenderer", "materials": [material]}]}


def sky(name, size):
    return visual(name, "Sphere", "sky", scale=(size, size, size))


def aircraft(key):
    (w, h, l), span, rotors, cockpit = AIRCRAFT[key]
    top = h / 2 + 0.5
    cockpit_z = l * cockpit
    main_rotor = {"name": "main_Rotor", "layer": 2, "position": [0, top, 0 if rotors != "tandem" else l * 0.38],
                  "children": [visual("main_Rotor_disc", "Cylinder", "rotor", scale=(span, 0.02, span))]}
    if rotors == "coaxial":
        main_rotor["children"].append(visual("main_Rotor_disc_upper", "Cylinder", "rotor", position=(0, 0.8, 0),
                                             scale=(span, 0.02, span)))
    if rotors == "tiltrotor":
        main_rotor["position"] = [0, top, 0]
        main_rotor["children"] = [
            visual("main_Rotor_disc_left", "Cylinder", "rotor", position=(-7, 0, 0), scale=(span, 0.02, span)),
            visual("main_Rotor_disc_right", "Cylinder", "rotor", position=(7, 0, 0), scale=(span, 0.02, span)),
            visual("wing", "Cube", "fuselage", position=(0, -0.3, 0), scale=(14, 0.3, 2.5)),
        ]
    if rotors == "tandem":
        tail = {"name": "rotor_down", "layer": 2, "position": [0, top + 0.8, -l * 0.38],
                "children": [visual("tail_Rotor_pivot", "Cylinder", "rotor", scale=(span, 0.02, span))]}
    elif rotors == "coaxial":
        tail = {"name": "rotor_down", "layer": 2, "position": [0, top - 0.2, 0],
                "children": [visual("tail_Rotor_pivot", "Cylinder", "rotor", scale=(span, 0.02, span))]}
    else:
        tail = {"name": "rotor_down", "layer": 2, "position": [w / 2 * 0.3, h * 0.45, -l * 0.85],
                "children": [visual("tail_Rotor_pivot", "Cylinder", "rotor", rotation=(0, 0, 90),
                                    scale=(span * 0.16, 0.02, span * 0.16))]}
    children = [
        {"name": "Collider", "layer": 2,
         "components": [{"type": "BoxCollider", "size": [w, h + 0.6, l + 1], "center": [0, 0, 0]}]},
        visual("body", "Cube", "fuselage", scale=(w, h, l)),
        main_rotor,
        tail,
        {"name": "main_Camera", "tag": "MainCamera", "position": [0, 4.5, -(l + 10)], "rotation": [12, 0, 0],
         "components": [{"type": "Camera", "field_of_view": 60, "far_clip_plane": 3000}, {"type": "AudioListener"}],
         "children": [sky("mainCamera_sky", 2500)]},
        {"name": "Cockpit_camera", "position": [0, h * 0.35, cockpit_z],
         "components": [{"type": "Camera", "field_of_view": 70, "near_clip_plane": 0.05, "far_clip_plane": 3000}],
         "children": [sky("cockpitCamera_sky", 2500), sky("cockpitCamera_sky_GUI", 2400)]},
        visual("Cockpit_camera_model", "Cube", "glass", position=(0, h * 0.15, cockpit_z + 0.6), scale=(w * 0.75, 0.5, 0.2)),
        {"name": "Flir_camera", "position": [0, -h * 0.55, l * 0.45], "rotation": [8, 0, 0],
         "components": [{"type": "Camera", "field_of_view": 30, "far_clip_plane": 3000}, {"type": "Grayscale"}]},
        {"name": "Text_camera", "position": [0, h * 0.35, cockpit_z]},
        {"name": "Camera_activator", "components": [{"type": "Camera_activator",
                                                     "mainCamera_sky": "main_Camera/mainCamera_sky",
                                                     "cockpitCamera_sky": "Cockpit_camera/cockpitCamera_sky",
                                                     "cockpitCamera_sky_GUI": "Cockpit_camera/cockpitCamera_sky_GUI"}]},
    ]
    heli = {
        "name": "player_Helicopter",
        "tag": "Player",
        "layer": 2,
        "components": [
            # Lift is max_Rotor_Force x rotor speed: 1360 kg hovers at a lever of about 0.6.
            {"type": "Rigidbody", "mass": 1360, "drag": 0.15, "angular_drag": 3, "inertia_tensor": [16000, 12000, 9000]},
            {"type": "AudioSource", "clip": "helicopter_engine", "loop": True},
            {"type": "helicopter_script", "main_Rotor_GameObject": "main_Rotor", "tail_Rotor_GameObject": "rotor_down",
             "explosion_Prefab": "explosion", "gearSmoke_prefab": "gear_smoke", "low_Vrak_explosion": "wreck_explosion",
             "engineSound": "."},
        ],
        "children": children,
    }
    return {"description": f"The player's aircraft \"{key}\": body collider, rotors, the three view cameras and the "
                           "flight model. Generated by src/tools/make_levels.py.", "object": heli}


def sight():
    """The target lock's sight: rays from the aircraft's cockpit and sensor cameras, the lock box, and
    the lock indicator at the top-left corner (a screen texture is placed by its object's position)."""
    return {"name": "Sight", "position": [0, 1, 0], "components": [
        {"type": "ScreenTexture", "texture": "lock_indicator", "pixel_inset": [20, -70, 128, 48]},
        {"type": "target_helfires", "aTexture": "lock_box_green", "bTexture": "lock_box_red", "cTexture": "lock_box_sensor",
         "CockpitCamera": "player_Helicopter/Cockpit_camera", "FlirCockpitCamera": "player_Helicopter/Cockpit_camera",
         "FlirCamera": "player_Helicopter/Flir_camera", "xOffset": -15, "yOffset": 15}]}


def height(loc, x, z):
    """Normalised terrain height at (x, z) in 0..1 of the grid: a flat valley round the base, relief outside."""
    _, _, relief, rough, base = LOCATIONS[loc]
    if relief == 0:
        return 0.0
    u, v = x / (RESOLUTION - 1) * 2 - 1, z / (RESOLUTION - 1) * 2 - 1
    r = math.hypot(u, v)
    bumps = (math.sin(u * rough * 3.1 + loc) * math.cos(v * rough * 2.3 - loc) + 1) / 2
    ramp = max(0.0, min(1.0, (r - 0.12) / 0.6))
    return round(ramp * ramp * (0.35 + 0.65 * bumps), 4)


def location(loc):
    key, colour, relief, _, base = LOCATIONS[loc]
    children = []
    if base == "carrier":
        children += [
            {"name": "Sea", "tag": "water", "position": [0, -1, 0],
             "components": [{"type": "BoxCollider", "size": [SIZE, 2, SIZE]}]},
            visual("Sea_surface", "Plane", f"ground_{loc}", scale=(SIZE / 10, 1, SIZE / 10), layer=4),
            {"name": "Carrier", "position": [0, DECK_HEIGHT / 2, 0],
             "components": [{"type": "BoxCollider", "size": [60, DECK_HEIGHT, 320]}],
             "children": [visual("Carrier_hull", "Cube", "deck", scale=(60, DECK_HEIGHT, 320), layer=0)]},
        ]
        pad_y = DECK_HEIGHT
    else:
        heights = [height(loc, x, z) for z in range(RESOLUTION) for x in range(RESOLUTION)]
        children += [
            {"name": "Terrain", "tag": "teren", "position": [-SIZE / 2, 0, -SIZE / 2],
             "components": [{"type": "TerrainCollider", "resolution": RESOLUTION, "size": [SIZE, max(relief, 1), SIZE],
                             "heights": heights}]},
            visual("Ground", "Plane", f"ground_{loc}", position=(0, -0.5, 0), scale=(SIZE / 10, 1, SIZE / 10), layer=0),
        ]
        pad_y = 0.0
    children += [
        {"name": "Sun", "rotation": [50, -30, 0],
         "components": [{"type": "Light", "light_type": "directional", "intensity": 1.1, "color": [1, 0.96, 0.9, 1]}]},
    ]
    tmpl = {"description": f"Location {loc} ({key}): terrain, the base refuel pad, the sun and the sky. "
                           "Generated by src/tools/make_levels.py.",
            "object": {"name": f"location_{loc}",
                       "components": [{"type": "RenderSettings", "ambient_light": [0.45, 0.48, 0.55, 1], "fog": True,
                                       "fog_color": [0.7, 0.75, 0.8, 1], "fog_density": 0.0006}],
                       "children": children}}
    return tmpl, pad_y


def refuel_pad(pad_y):
    """The base refuel pad. A level object rather than part of the location, since it names the
    aircraft's body collider, the only thing that counts as being on the pad. Its volume is on layer 2
    so the ground ray of the flight data passes through it."""
    return {"name": "Refuel", "layer": 2, "position": [0, pad_y + 0.1, 0],
            "components": [{"type": "BoxCollider", "is_trigger": True, "size": [16, 6, 16], "center": [0, 3, 0]},
                           {"type": "Refuel_Script", "body_Collider": "player_Helicopter/Collider"}],
            "children": [{"name": "Refuel_pad", "scale": [16, 0.2, 16],
                          "components": [{"type": "MeshFilter", "mesh": "Cube"},
                                         {"type": "MeshRenderer", "materials": ["pad"]}, {"type": "BoxCollider"}]}]}


def game_over():
    """The game-over picture, shown 2 s after a crash; a tap on it flies the level again."""
    return {"name": "Game_over", "position": [0.5, 0.5, 2], "components": [
        {"type": "ScreenTexture", "texture": "game_over", "pixel_inset": [-256, -128, 512, 256]},
        {"type": "GUI_GameOver", "gameOverTexture": "game_over"}]}


def level(loc, key, pad_y, lo, tutorial=False):
    (w, h, l), _, _, _ = AIRCRAFT[key]
    name = f"{'LO_' if lo else ''}Level_{loc}_{key}{'_tutorial' if tutorial else ''}"
    what = "The tutorial flight" if tutorial else "Free flight"
    return name, {
        "description": f"{what} over location {loc} ({LOCATIONS[loc][0]}) in the {key}, starting on the base pad"
                       f"{' (narrow-screen twin)' if lo else ''}. Generated by src/tools/make_levels.py.",
        "objects": [
            {"template": f"location_{loc}"},
            refuel_pad(pad_y),
            # The collider's lower face rests on the pad.
            {"template": f"aircraft_{key}", "position": [0, round(pad_y + 0.2 + (h + 0.6) / 2, 3), 0]},
            {"template": "flight_controls"},
            # After the controls: in the first level of a run its set-up must see GUI_rotor.simLevel.
            game_over(),
            *([{"template": "weapon_controls"}, sight()] if key in ARMED else []),
            *([{"template": "target_range"}] if key in ARMED and loc == RANGE_LOCATION else []),
            {"template": "pause_menu"},
        ],
    }


def banner(name, cls, field, texture, sound):
    """A result banner: a screen-space picture in the middle of the screen with its sound."""
    return {"name": name, "position": [0.5, 0.5, 1], "components": [
        {"type": "ScreenTexture", "texture": texture, "pixel_inset": [-256, -128, 512, 256]},
        {"type": "AudioSource", "clip": sound, "play_on_start": False},
        {"type": cls, field: texture}]}


def mission(number, lo):
    key, loc, targets = MISSIONS[number]
    _, pad_y = location(loc)
    name, scene = level(loc, key, pad_y, lo)
    name = f"{'LO_' if lo else ''}mission{number}"
    objects = scene["objects"]
    # The objective cursor rides on the aircraft.
    for o in objects:
        if o.get("template") == f"aircraft_{key}":
            o["components"] = [{"type": "target_waypoint"}]
    enemies = []
    for i, (x, z) in enumerate(targets):
        enemies.append({"name": f"enemy_{i + 1}", "tag": "Enemy", "position": [x, 1.5, z], "scale": [3, 3, 6],
                        "components": [{"type": "MeshFilter", "mesh": "Cube"},
                                       {"type": "MeshRenderer", "materials": ["vehicle"]}, {"type": "BoxCollider"},
                                       {"type": "Rigidbody", "mass": 12000, "is_kinematic": True},
                                       {"type": "Destruct", "explosion_Prefab": "explosion", "vrak_Prefab": "vehicle_wreck"}]})
    objects += [
        {"name": "Targets", "children": enemies},
        {"name": "mission_GO"},
        {"name": "Mission_rules", "components": [
            {"type": f"Complete_mission_{number}", "enemy": [f"Targets/enemy_{i + 1}" for i in range(len(targets))]}]},
        banner("Mission_complete", "Mission_complete", "guiComplete", "mission_complete_banner", "mission_complete"),
        banner("Mission_failed", "Mission_failed", "GUI_missionFailed", "mission_failed_banner", "mission_failed"),
        {"name": "Objective", "position": [0.5, 0.5, 0], "components": [
            {"type": "ScreenTexture", "texture": "objective", "pixel_inset": [-256, 120, 512, 256]},
            {"type": "GUI_objective", "objective": "objective"}]},
    ]
    scene["description"] = (f"Mission {number}: the {key} over location {loc} ({LOCATIONS[loc][0]}); destroy the "
                            f"{len(targets)} vehicles in front of the base and land back on the pad"
                            f"{' (narrow-screen twin)' if lo else ''}. Generated by src/tools/make_levels.py.")
    return name, scene


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content")
    count = 0
    for key in AIRCRAFT:
        write(os.path.join(root, "templates", f"aircraft_{key}.json"), aircraft(key))
    for loc, (key, colour, *_rest) in LOCATIONS.items():
        write(os.path.join(root, "materials", f"ground_{loc}.json"), {"shader": "Standard", "color": list(colour) + [1]})
        tmpl, pad_y = location(loc)
        write(os.path.join(root, "templates", f"location_{loc}.json"), tmpl)
        for key in AIRCRAFT:
            for lo in (False, True):
                if lo and key in NO_LO:
                    continue
                name, scene = level(loc, key, pad_y, lo)
                write(os.path.join(root, "scenes", f"{name}.json"), scene)
                count += 1
    _, pad_y = location(TUTORIAL_LOCATION)
    for key in TUTORIALS:
        for lo in (False, True):
            name, scene = level(TUTORIAL_LOCATION, key, pad_y, lo, tutorial=True)
            write(os.path.join(root, "scenes", f"{name}.json"), scene)
            count += 1
    for number in MISSIONS:
        for lo in (False, True):
            name, scene = mission(number, lo)
            write(os.path.join(root, "scenes", f"{name}.json"), scene)
            count += 1
    print(f"make_levels: {len(AIRCRAFT)} aircraft, {len(LOCATIONS)} locations, {count} levels in {os.path.normpath(root)}")


if __name__ == "__main__":
    main()
