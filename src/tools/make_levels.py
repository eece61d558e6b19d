#!/usr/bin/env python3
"""Generates the free-flight content: one aircraft template per aircraft, one location template per
free-flight location, every free-flight level the launcher can name ("Level_<n>_<aircraft>" for
every location and aircraft, with their "LO_" twins for the aircraft that have them), the tutorial
flights "Level_<n>_<aircraft>_tutorial" over the tutorial location with their twins, and every
mission level described ("mission<n>", with its twin where the mission has one). A level is made of
a location, an aircraft on the location's pad, the flight controls and the pause screen (its template
comes from make_menus.py).

    python3 src/tools/make_levels.py [CONTENT_DIR]

The aircraft, locations and missions come from src/tools/data/ (see game_data.py); edit those, not
the output. Deterministic: running it again writes the same files.
"""
import json
import math
import os
import sys
import types

sys.dont_write_bytecode = True  # no __pycache__ beside the sources
import game_data  # noqa: E402
import look_levels  # noqa: E402
import scenery_levels  # noqa: E402
import sound_levels  # noqa: E402
import tutorial_levels  # noqa: E402

DECK_HEIGHT = 18.0  # carrier deck above the sea
RESOLUTION = 33
SIZE = 4000.0
BEYOND = 10 * SIZE  # the plain or the sea around the terrain, out to where the fog hides everything
# The water volumes' layer, the rotor volumes' own: the flight data's height ray and the player's shots
# pass through it and the zones (layer 2) never meet it, so the aircraft's spray volume and the river
# change nothing but the spray.
WATER_LAYER = 29
SPRAY_REACH = 5.0  # metres under the belly: hovering lower than this over the river lifts spray
DUST_PUFF = "rotor_dust"
RIVER_SPRAY = "river_spray"
BUBBLE = "bubble"
UNDERWATER_FOG = [0.05, 0.22, 0.3, 1]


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


# Gun mounts by aircraft, as the game's behaviours name them: door guns on both sides of the utility
# helicopters, the chinook's ramp gun (minigun, or the M249 for the gunner seat), the apache's gun
# point that turns with the sensor, and the tilt-rotor's belly gun, which turns all round with its
# downward-looking sensor.
GUN_MOUNTS = {"uh60": "door", "pavehawk": "door", "chinook": "ramp", "apache": "sensor", "v22": "belly"}
# The mounts whose gun is the door gun's (its button, count and readout).
DOOR_GUN_MOUNTS = ("door", "ramp", "belly")

# The guns the aircraft carry: the cannon of the armed aircraft with its least time between shots in
# seconds (each type's own rate of fire), the oh6's twin gun, and the door guns (the pavehawk's fires
# from its left point in the sensor view).
CANNON_DELAYS = {"apache": 0.1, "mi24": 0.12, "ka50": 0.12, "cobra": 0.09, "kiowa": 0.1, "tiger": 0.12,
                 "comanche": 0.08}


def gunner_seat(craft):
    """Whether the aircraft has a gunner seat, and so the gunner-seat and sensor-change buttons."""
    return GUN_MOUNTS.get(craft.key) in ("door", "ramp")


def gun_mounts(craft, children):
    """Adds the aircraft's gun mounts to its template's children: the door-gun camera points (the
    sensor camera moves to the left one, or to the right one for the gunner seat), the chinook's two
    ramp-gun models, or the apache's sensor-aligned gun point."""
    (w, h, l), mount = craft.body, GUN_MOUNTS.get(craft.key)
    if mount == "door":
        side, door_z = w / 2 + 0.4, round(l * 0.15, 3)
        children += [
            {"name": "minigunPointL", "position": [-side, round(h * 0.1, 3), door_z]},
            {"name": "minigunPointR", "position": [side, round(h * 0.1, 3), door_z]},
            {"name": "Minigun_camera_origin"},
        ]
        flir = next(c for c in children if c["name"] == "Flir_camera")
        flir["components"].append({"type": "Minigun_camera_script_HH60", "origPosition": "Minigun_camera_origin",
                                   "minigunPointL": "minigunPointL", "minigunPointR": "minigunPointR"})
    elif mount == "ramp":
        ramp = (0, round(-h * 0.2, 3), round(-l / 2 - 0.3, 3))
        children += [
            visual("Minigun", "Cylinder", "fuselage", position=ramp, rotation=(90, 0, 0), scale=(0.15, 0.6, 0.15)),
            visual("M249", "Cube", "fuselage", position=ramp, scale=(0.12, 0.12, 0.9)),
            {"name": "Gun_switch", "components": [{"type": "Chinook_gun_switch", "Minigun_GO": "Minigun",
                                                   "M249_GO": "M249"}]},
        ]
    elif mount == "sensor":
        children += [
            {"name": "Gun_spawnPoint_origin"},
            {"name": "Gun_spawnPoint", "components": [{"type": "Apache_spawnPoint_rotation_gun",
                                                       "origPosition": "Gun_spawnPoint_origin", "helicopter": "."}]},
        ]
    guns(craft, children)


def guns(craft, children):
    """The aircraft's gun, its muzzle points and sounds: the cannon under the nose of the armed aircraft
    (the apache's slaved to the sensor, with a sensor-view barrel and the fixed one outside it, the comanche's in the pod that
    lowers above 5 m), the oh6's twin gun with its left and right points, the door gun at the left door
    (the chinook's at the ramp, beside its M249's sound) whose barrel shows and spins in the sensor view."""
    key, (w, h, l) = craft.key, craft.body
    nose_y, nose_z = round(-h * 0.3, 3), round(l * 0.5 + 0.8, 3)
    if key in CANNON_DELAYS:
        children += [
            {"name": "Cannon", "position": [0, nose_y, round(l * 0.4, 3)], "components": [
                {"type": "AudioSource", "clip": "cannon", "play_on_start": False},
                {"type": "apache_gun", "bulletPrefab": "machine_gun_bullet", "machine_gun_effect": "gun_muzzle_flash",
                 "weapon_Fire_Delay": CANNON_DELAYS[key]}]},
            # The sensor view's and the cockpit view's muzzles sit just ahead of the nose, the outside
            # view's at the barrel's end, where the flash shows.
            {"name": "spawnPoint", "position": [0, nose_y - 0.3, nose_z]},
            {"name": "spawnPoint_Cockpit", "position": [0, nose_y - 0.3, nose_z]},
            {"name": "spawnPointOutFlir", "position": [0, nose_y - 0.2, round(l * 0.4 + 1.2, 3)]},
        ]
        if key == "apache":
            # The cannon turns with the sensor: its push follows the gun point that the sensor aligns.
            cannon = next(c for c in children if c["name"] == "Cannon")
            children.remove(cannon)
            cannon.pop("position")
            next(c for c in children if c["name"] == "Gun_spawnPoint").setdefault("children", []).append(cannon)
            children += [
                visual("Gun_model", "Cylinder", "fuselage", position=(0, nose_y - 0.1, round(l * 0.4 + 0.5, 3)),
                       rotation=(90, 0, 0), scale=(0.12, 0.6, 0.12)),
                # In the lower right of the sensor picture.
                visual("Gun_model_sensor", "Cylinder", "fuselage", position=(0.35, round(-h * 0.55 - 0.35, 3),
                                                                            round(l * 0.45 + 1.2, 3)),
                       rotation=(90, 0, 0), scale=(0.06, 0.5, 0.06)),
                {"name": "Gun_views", "components": [{"type": "gun_Flir", "gun": "Gun_model_sensor"},
                                                     {"type": "gun_Pevny", "gun": "Gun_model"}]},
            ]
        if key == "comanche":
            # The turret rests in the bay and lowers by the "gau17_down" clip.
            children.append({"name": "Gau17_pod", "position": [0, nose_y + 0.2, round(l * 0.35, 3)], "components": [
                {"type": "Animator", "controller": "gau17"},
                {"type": "Animation", "clips": ["gau17_down"], "play_automatically": False},
                {"type": "gau17", "anim": "Gau17_pod"}],
                "children": [visual("Gau17_turret", "Cube", "fuselage", scale=(0.4, 0.3, 1.0))]})
    elif key == "oh6":
        side, gun_y, gun_z = round(w / 2 + 0.3, 3), round(-h * 0.2, 3), round(l * 0.25, 3)
        children += [
            {"name": "Twin_gun", "position": [0, gun_y, gun_z], "components": [
                {"type": "AudioSource", "clip": "minigun", "play_on_start": False},
                {"type": "oh6_gun", "bulletPrefab": "machine_gun_bullet", "machine_gun_effect": "gun_muzzle_flash",
                 "gunSound": "Twin_gun", "rocket_spawnPointL": "rocket_spawnPointL",
                 "rocket_spawnPointR": "rocket_spawnPointR", "rocket_spawnPointL_Cockpit": "rocket_spawnPointL_Cockpit",
                 "rocket_spawnPointR_Cockpit": "rocket_spawnPointR_Cockpit"}]},
            {"name": "rocket_spawnPointL", "position": [-side, gun_y, round(gun_z + 1.2, 3)]},
            {"name": "rocket_spawnPointR", "position": [side, gun_y, round(gun_z + 1.2, 3)]},
            # Nearer the middle, where the cockpit view sees them.
            {"name": "rocket_spawnPointL_Cockpit", "position": [round(-side * 0.6, 3), gun_y, round(l * 0.5 + 0.5, 3)]},
            {"name": "rocket_spawnPointR_Cockpit", "position": [round(side * 0.6, 3), gun_y, round(l * 0.5 + 0.5, 3)]},
        ]
    elif GUN_MOUNTS.get(key) == "belly":
        # The gun hangs under the sensor and turns with it, so it fires where the sensor looks; its
        # barrel shows in the lower right of the sensor picture. It fires in the sensor view only: outside it the
        # sensor's object, and so the gun, is off.
        flir = next(c for c in children if c["name"] == "Flir_camera")
        barrel = {"name": "Door_gun_barrel", "position": [0.22, -0.2, 1.2], "components": [{"type": "Gun_rotation"}],
                  "children": [visual("Door_gun_barrel_model", "Cylinder", "fuselage", rotation=(90, 0, 0),
                                      scale=(0.06, 0.5, 0.06))]}
        flir.setdefault("children", []).extend([
            {"name": "Door_gun", "components": [
                {"type": "AudioSource", "clip": "minigun", "play_on_start": False},
                {"type": "uh60_gun", "bulletPrefab": "machine_gun_bullet_UH60", "machine_gun_effect": "gun_muzzle_flash"}],
             "children": [barrel]},
            # On the sight's centre line, ahead of the lens: the stream runs where the sight points.
            {"name": "spawnPoint", "position": [0, 0, 1.5]},
            {"name": "spawnPointOutFlir", "position": [0, 0, 1.5]},
        ])
    elif GUN_MOUNTS.get(key) in ("door", "ramp"):
        ramp = GUN_MOUNTS[key] == "ramp"
        # Out of the left door, or back out of the ramp.
        at = [0, round(-h * 0.2, 3), round(-l / 2 - 0.3, 3)] if ramp else [round(-w / 2 - 0.4, 3), round(h * 0.1, 3),
                                                                           round(l * 0.15, 3)]
        turn = [0, 180, 0] if ramp else [0, -90, 0]
        muzzle = [at[0], at[1], round(at[2] - 1.2, 3)] if ramp else [round(at[0] - 1.2, 3), at[1], at[2]]
        barrel = {"name": "Door_gun_barrel", "position": [0, 0, 0.6], "components": [{"type": "Gun_rotation"}],
                  "children": [visual("Door_gun_barrel_model", "Cylinder", "fuselage", rotation=(90, 0, 0),
                                      scale=(0.1, 0.5, 0.1))]}
        gun = {"type": "hh60_gun" if key == "pavehawk" else "uh60_gun", "bulletPrefab": "machine_gun_bullet_UH60",
               "machine_gun_effect": "gun_muzzle_flash"}
        children += [
            {"name": "Door_gun", "position": at, "rotation": turn, "components": [
                {"type": "AudioSource", "clip": "minigun", "play_on_start": False}, gun], "children": [barrel]},
            {"name": "spawnPoint_L" if key == "pavehawk" else "spawnPoint", "position": muzzle, "rotation": turn},
            {"name": "spawnPointOutFlir", "position": muzzle, "rotation": turn},
        ]
        if ramp:
            children.append({"name": "m249", "position": at,
                             "components": [{"type": "AudioSource", "clip": "m249", "play_on_start": False}]})


def gun_shake(craft, children):
    """The apache's sensor picture shakes while its cannon fires: the sensor camera's clip, keyed about
    the camera's place on the apache (content/animations/shake_animation.json)."""
    if craft.key == "apache":
        flir = next(c for c in children if c["name"] == "Flir_camera")
        animation = next(c for c in flir["components"] if c["type"] == "Animation")
        animation.update({"clips": ["shake_animation"], "play_automatically": False})


def fire_buttons(craft):
    """The hold-to-fire button of the aircraft's gun, above the right pedal where the right thumb rests
    (below the camera and gunner buttons): the cannon's and twin gun's, or the door gun's."""
    place = {"type": "RectTransform", "anchor_min": [1, 0], "anchor_max": [1, 0], "pivot": [1, 0],
             "anchored_position": [-206, 290], "size_delta": [130, 130]}
    if craft.key in CANNON_DELAYS or craft.key == "oh6":
        target = "Gun_controls/Gun_fire"
        return [{"name": "Gun_controls", "components": [{"type": "Canvas", "sort_order": 1}], "children": [
            {"name": "Gun_fire", "components": [{"type": "GUI_gun", "gun_BTN": "Gun_controls/Gun_button"}]},
            {"name": "Gun_button", "components": [
                place, {"type": "Image", "sprite": "gun_btn"},
                {"type": "Button", "on_pointer_down": [{"target": target, "method": "GunStart"}],
                 "on_pointer_up": [{"target": target, "method": "GunStop"}]}]}]}]
    if GUN_MOUNTS.get(craft.key) in DOOR_GUN_MOUNTS:
        return [{"name": "Door_gun_controls", "components": [{"type": "Canvas", "sort_order": 1}], "children": [
            {"name": "Door_gun_button", "components": [
                place, {"type": "Image"},
                {"type": "Button", "on_pointer_down": [{"method": "GunStart"}], "on_pointer_up": [{"method": "GunStop"}]},
                {"type": "GUI_gun_UH60", "tex": "door_gun_btn"}]}]}]
    return []


def add_looks(children):
    """The cockpit look on the cockpit camera and the sensor look on the sensor camera; the sensor
    look takes its yaw limits from the chosen aircraft and keeps these pitch limits; its Animation is
    where the gun's shake would play."""
    for child in children:
        if child["name"] == "Cockpit_camera":
            child["components"].append({"type": "Cockpit_Look", "minimumY": -60, "maximumY": 60})
        elif child["name"] == "Flir_camera":
            child["components"] += [{"type": "Animation"}, {"type": "MouseLook", "minimumY": -60, "maximumY": 60}]


def cameras_and_seats(craft, children):
    """The pinch zoom of the outside and sensor cameras (the gun variant on the sensor camera of the
    door-gun aircraft, whose sensor view is the door gun's sight), the apache's cockpit seat switch
    between the pilot's and the gunner's eye point with its seat button (cockpit view, under the radar,
    over the flares button), the chinook's sensor camera switch to its ramp-gun point, and
    the door-gun camera rig of the door-gun aircraft."""
    (w, h, l), mount = craft.body, GUN_MOUNTS.get(craft.key)
    by_name = {c["name"]: c for c in children}
    by_name["main_Camera"]["components"].append({"type": "CameraZoomPinch", "selectedCamera": "main_Camera"})
    sensor_zoom = "CameraZoomPinch_GUN" if mount == "door" else "CameraZoomPinch_FLIR"
    by_name["Flir_camera"]["components"].append({"type": sensor_zoom, "selectedCamera": "Flir_camera"})
    if craft.key == "apache":
        cockpit_z = l * craft.cockpit
        # The gunner sits ahead of and below the pilot, behind the cockpit glass.
        children += [{"name": "Cockpit_pilot_point"},
                     {"name": "Cockpit_gunner_point", "position": [0, round(h * 0.35 - 0.25, 3), round(cockpit_z + 0.4, 3)]},
                     {"name": "Seat_canvas", "components": [{"type": "Canvas", "sort_order": 1}], "children": [
                         {"name": "Seat_button", "components": [
                             {"type": "RectTransform", "anchor_min": [1, 1], "anchor_max": [1, 1], "pivot": [1, 1],
                              "anchored_position": [-230, -165], "size_delta": [90, 90]},
                             {"type": "Image", "sprite": "gun_camera_btn", "enabled": False},
                             {"type": "Button", "on_click": [{"method": "ChangePilot"}]},
                             {"type": "GUI_pilot_change", "pilot_change_tex": "gun_camera_btn"}]}]}]
        by_name["Cockpit_camera"]["components"].append(
            {"type": "Apache_cockpitCam", "origPosition": "Cockpit_pilot_point", "gun_cam_point": "Cockpit_gunner_point"})
    if mount == "ramp":
        # Beside the ramp guns, a little above them.
        children += [{"name": "Flir_camera_origin"},
                     {"name": "Flir_gun_point", "position": [0, round(h * 0.1, 3), round(-l / 2 - 0.2, 3)]}]
        by_name["Flir_camera"]["components"].append(
            {"type": "Chinook_changeCam", "origPosition": "Flir_camera_origin", "gun_cam_point": "Flir_gun_point"})
    if mount == "door":
        children += [{"name": "Door_gun_camera_rig_origin"},
                     {"name": "Door_gun_camera_rig", "components": [
                         {"type": "Minigun_camera_script", "origPosition": "Door_gun_camera_rig_origin",
                          "helicopter": "."}]}]


def gun_readout(craft):
    """The screen readout class of the aircraft's gun count: the cannon's, the oh6 twin gun's or the
    door gun's; None without a gun."""
    if craft.key in CANNON_DELAYS:
        return "Text_gun"
    if craft.key == "oh6":
        return "Text_gun_oh6"
    if GUN_MOUNTS.get(craft.key) in DOOR_GUN_MOUNTS:
        return "Text_gun_uh60"
    return None


def screen_readouts(craft):
    """The level's numeric readouts over the picture: speed and altitude on a dark backing left of the
    pause button and fuel right of it, along the top strip clear of the calibrate button and of the
    radar and view button in the top right corner; the gun count left of the gun button, the rocket
    count left of the rocket and flare row, the missile count right of the missile buttons (a line
    higher, so that the two stay apart on a narrow screen) and the
    lofted missile's time to impact under the sight. Their scripts sit on the canvas, because a
    readout hides its text's object while paused."""
    def text(name, anchor, pivot, position, size, alignment, font=26):
        return {"name": name, "components": [
            {"type": "RectTransform", "anchor_min": anchor, "anchor_max": anchor, "pivot": pivot,
             "anchored_position": position, "size_delta": size},
            {"type": "Text", "font_size": font, "alignment": alignment, "raycast_target": False}]}

    top, bottom_right, bottom_left = [0.5, 1], [1, 0], [0, 0]
    children = [
        {"name": "Readout_panel", "components": [
            {"type": "RectTransform", "anchor_min": top, "anchor_max": top, "pivot": [1, 1],
             "anchored_position": [-62, -40], "size_delta": [216, 78]},
            {"type": "Image", "color": [0, 0, 0, 0.45], "raycast_target": False}]},
        text("Text_rychlost", top, [1, 1], [-70, -44], [200, 36], "middle_right"),
        text("Text_vyska", top, [1, 1], [-70, -80], [200, 36], "middle_right"),
        text("Text_fuel", top, [0, 1], [70, -44], [200, 36], "middle_left"),
    ]
    scripts = [{"type": "Text_rychlost", "rychlostText": "Screen_readouts/Text_rychlost"},
               {"type": "Text_vyska", "vyskaText": "Screen_readouts/Text_vyska", "panel": "Screen_readouts/Readout_panel"},
               {"type": "Text_fuel", "fuelText": "Screen_readouts/Text_fuel"}]
    gun = gun_readout(craft)
    if gun:
        children.append(text("Text_gun", bottom_right, [1, 0.5], [-346, 355], [220, 36], "middle_right"))
        scripts.append({"type": gun, "gunText": "Screen_readouts/Text_gun"})
    if craft.armed:
        children += [text("Text_rockets", bottom_right, [1, 0.5], [-452, 440], [220, 36], "middle_right"),
                     text("Text_hellfire", bottom_left, [0, 0.5], [332, 490], [240, 36], "middle_left"),
                     text("Text_laser", [0.5, 0.5], [0.5, 1], [0, -44], [160, 36], "upper_center")]
        scripts += [{"type": "Text_rockets", "rocketText": "Screen_readouts/Text_rockets"},
                    {"type": "Text_hellfire", "hellText": "Screen_readouts/Text_hellfire"},
                    {"type": "Text_laser", "hellText": "Screen_readouts/Text_laser"}]
    return [{"name": "Screen_readouts", "components": [{"type": "Canvas", "sort_order": 1}, *scripts],
             "children": children}]


HUD_LABEL_LAYER = 5  # seen by the cockpit camera only


def readout_texts(craft, children):
    """The HUD labels under the cockpit camera, left (speed) and right (altitude) of the centre where
    the HUD's tapes stand, the rotor speed under the speed and the rocket count under the altitude;
    and the cockpit readouts in front of the glass panel, below the view where the flight controls leave
    room even on a narrow screen: flight data on the upper row, ammunition on the lower. Each 3D text is drawn by its own object's renderer."""
    def label(name, script, position, alignment, size, extra=None, layer=HUD_LABEL_LAYER):
        return {"name": name, "layer": layer, "position": position, "components": [
            {"type": "TextMesh", "font_size": 1, "character_size": size, "alignment": alignment,
             "anchor": f"middle_{alignment}"},
            {"type": "MeshRenderer"},
            {"type": script, **(extra or {})}]}

    (w, h, l), cockpit_z = craft.body, craft.body[2] * craft.cockpit
    hud = [label("Speed_label", "Text_rychlost_napis", [-0.35, 0, 3], "right", 1.0,
                 {"Text": "Cockpit_camera/HUD_labels/Speed_label"}),
           label("Altitude_label", "Text_vyska_napis", [0.35, 0, 3], "left", 1.0,
                 {"Text": "Cockpit_camera/HUD_labels/Altitude_label"}),
           label("Rpm_label", "Text_rpm", [-0.35, -0.3, 3], "right", 1.0)]
    # The rotor label sets no colour of its own: the HUD green.
    hud[-1]["components"][0]["color"] = [0, 1, 0, 1]
    if craft.armed:
        hud.append(label("Rockets_label", "Text_rockets_uh1", [0.35, -0.3, 3], "left", 1.0,
                         {"Text": "Cockpit_camera/HUD_labels/Rockets_label"}))
    camera = next(c for c in children if c["name"] == "Cockpit_camera")
    camera["children"].append({"name": "HUD_labels", "children": hud})
    # The labels float ahead of the cockpit camera: the outside and sensor cameras must not see them.
    for other in children:
        if other["name"] in ("main_Camera", "Flir_camera"):
            lens = next(c for c in other["components"] if c["type"] == "Camera")
            lens["culling_mask"] = lens.get("culling_mask", -1) & ~(1 << HUD_LABEL_LAYER)

    def readout(name, script, x, y):
        return label(name, script, [x, y, 0], "left", 0.16, layer=2)

    rows = [readout("Speed_readout", "text_rychlost_cockpit", -0.22, 0),
            readout("Altitude_readout", "text_vyska_cockpit", -0.08, 0),
            readout("Fuel_readout", "text_fuel_cockpit", 0.04, 0)]
    if craft.key in CANNON_DELAYS:
        rows.append(readout("Gun_readout", "text_gun_cockpit", -0.22, -0.03))
    if craft.armed:
        rows += [readout("Hellfire_readout", "text_hellfire_cockpit", -0.1, -0.03),
                 readout("Rockets_readout", "text_rockets_cockpit", 0, -0.03),
                 readout("Laser_readout", "text_laser_cockpit", 0.1, -0.03)]
    children.append({"name": "Cockpit_readouts", "layer": 2,
                     "position": [0, round(h * 0.35 - 0.1, 3), round(cockpit_z + 0.48, 3)], "children": rows})


# The aircraft that carry a weapon of any kind, and so flares: the armed ones and these.
FLARE_CARRIERS = ("oh6", "uh60", "pavehawk", "chinook", "v22")


def rocket_pods(craft, children):
    """Adds the rocket pods of an armed aircraft: their launch points hang under the stub wings, a
    little outside the body and ahead of its middle; the rockets take the pods' (the body's) rotation."""
    if not craft.armed:
        return
    (w, h, l) = craft.body
    side, y, z = round(w / 2 + 0.6, 3), round(-h * 0.15, 3), round(l * 0.1, 3)
    children.append({"name": "Rocket_pods", "components": [
        {"type": "apache_rockets", "bulletPrefab": "hydra", "weapon_Fire_Delay": 0.4,
         "rocket_spawnPointL": "Rocket_pods/rocket_spawnPointL", "rocket_spawnPointR": "Rocket_pods/rocket_spawnPointR"}],
        "children": [{"name": "rocket_spawnPointL", "position": [-side, y, z]},
                     {"name": "rocket_spawnPointR", "position": [side, y, z]},
                     visual("rocket_pod_left", "Cylinder", "fuselage", position=(-side, y, z), rotation=(90, 0, 0),
                            scale=(0.35, 0.8, 0.35)),
                     visual("rocket_pod_right", "Cylinder", "fuselage", position=(side, y, z), rotation=(90, 0, 0),
                            scale=(0.35, 0.8, 0.35))]})


def rocket_buttons(craft):
    """The rocket and flare buttons of a level: on the right, above the gun button and left of
    the lever and rotor bar, where the right thumb reaches them; rockets on the armed aircraft, flares
    on every aircraft that carries a weapon. Both act on a tap."""
    if not (craft.armed or craft.key in FLARE_CARRIERS):
        return []

    def button(name, x, sprite, method, script):
        return {"name": name, "components": [
            {"type": "RectTransform", "anchor_min": [1, 0], "anchor_max": [1, 0], "pivot": [1, 0],
             "anchored_position": [x, 430], "size_delta": [110, 110]},
            {"type": "Image", "sprite": sprite},
            {"type": "Button", "on_click": [{"method": method}]},
            script]}

    buttons = [button("Flares_button", -330, "flares_btn", "FlareStart",
                      {"type": "Flare_script", "flare_prefab_right": "flare_right", "flare_prefab_left": "flare_left"})]
    if craft.armed:
        buttons.append(button("Rockets_button", -210, "rockets_btn", "RocketsStart",
                              {"type": "GUI_rockets", "rockets_tex": "rockets_btn", "rockets_none": "rockets_none"}))
    return [{"name": "Rocket_controls", "components": [{"type": "Canvas", "sort_order": 1}], "children": buttons}]


def aircraft(craft):
    """The aircraft's template: its body and rotors, the view cameras, the flight model and the landing
    judge with its two thuds. The type's
    mass, inertia, rotor gains and damping come from its data row (the flight model's per-aircraft
    flags from the "vehicle" preference); the body decides the colliders and the looks."""
    key, (w, h, l), span, rotors, cockpit = craft.key, craft.body, craft.rotor_span, craft.rotors, craft.cockpit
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
        spray_volume(craft),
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
         "components": [{"type": "Camera", "field_of_view": 30, "far_clip_plane": 3000},
                        {"type": "Grayscale", "ramp_texture": "flir_ramp"}]},
        {"name": "Text_camera", "position": [0, h * 0.35, cockpit_z]},
        {"name": "Camera_activator", "components": [{"type": "Camera_activator",
                                                     "mainCamera_sky": "main_Camera/mainCamera_sky",
                                                     "cockpitCamera_sky": "Cockpit_camera/cockpitCamera_sky",
                                                     "cockpitCamera_sky_GUI": "Cockpit_camera/cockpitCamera_sky_GUI"}]},
    ]
    tilt_nacelles(craft, main_rotor)
    gun_mounts(craft, children)
    rifle(craft, children)
    rocket_pods(craft, children)
    pylon_missiles(craft, children)
    rotor_damage(craft, main_rotor, tail, children)
    animated_parts(craft, main_rotor, tail, children)
    add_looks(children)
    cameras_and_seats(craft, children)
    add_cockpit_hud(children)
    readout_texts(craft, children)
    gun_shake(craft, children)
    instruments(craft, children)
    map_layers(children)
    # The landing judge hears every contact of the rigid body; its thuds play from these two.
    children += [{"name": name, "components": [{"type": "AudioSource", "clip": "hard_touch", "play_on_start": False}]}
                 for name in ("hardTouch", "hardTouchGear")]
    heli = {
        "name": "player_Helicopter",
        "tag": "Player",
        "layer": 2,
        "components": [
            # Lift is max_Rotor_Force x rotor speed: each type hovers at a lever of 0.55 to 0.65 (game_data.py).
            {"type": "Rigidbody", "mass": craft.flight.mass, "drag": craft.flight.drag,
             "angular_drag": craft.flight.angular_drag, "inertia_tensor": list(craft.flight.inertia)},
            {"type": "Landing_hard"},
            {"type": "AudioSource", "clip": "helicopter_engine", "loop": True},
            {"type": "helicopter_script", "main_Rotor_GameObject": "main_Rotor", "tail_Rotor_GameObject": "rotor_down",
             "explosion_Prefab": "explosion", "gearSmoke_prefab": "gear_smoke", "low_Vrak_explosion": "wreck_explosion",
             "engineSound": ".", "max_Rotor_Force": craft.flight.rotor_force,
             "max_tail_Rotor_Force": craft.flight.tail_rotor_force,
             "forward_Rotor_Torque_Multiplier": craft.flight.pitch_gain,
             "sideways_Rotor_Torque_Multiplier": craft.flight.roll_gain},
            {"type": "Sand_Effect", "sandEffect": DUST_PUFF},
        ],
        "children": children,
    }
    landing_gear(craft, heli)
    scenery_levels.aircraft_hooks(heli, children)
    sound_levels.aircraft(heli)
    return {"description": f"The player's aircraft \"{key}\": body collider, rotors, the three view cameras and the "
                           "flight model. Generated by src/tools/make_levels.py.", "object": heli}


def spray_volume(craft):
    """The trigger volume under the aircraft that meets the river ("River02") and makes the rotor spray.
    Its top is above the point the dust ray starts from (1 m under the aircraft's middle), so that ray
    starts inside it and passes through."""
    h = craft.body[1]
    top, bottom = -0.9, -(h / 2 + SPRAY_REACH)
    return {"name": "Spray_volume", "layer": WATER_LAYER, "components": [
        {"type": "BoxCollider", "is_trigger": True, "size": [craft.body[0] + 2, round(top - bottom, 3), craft.body[2]],
         "center": [0, round((top + bottom) / 2, 3), 0]},
        {"type": "waterEffect_script", "waterEffect": RIVER_SPRAY}]}


def water_templates():
    """The rotor-wash dust puff, the river spray (its emitter named "waterEffect", which leaving the river
    destroys) and the underwater bubble; each removes itself."""
    dust = {"description": "A puff of dust blown up by the rotor wash where it meets the ground, made every frame "
                           "of a low hover; gone after 1.5 s. Generated by src/tools/make_levels.py.",
            "object": {"name": DUST_PUFF, "components": [
                {"type": "ParticleSystem", "looping": False, "duration": 0.2, "emission_rate": 30, "start_lifetime": 1.2,
                 "start_speed": 4, "start_size": 2.5, "start_color": [0.72, 0.63, 0.48, 0.45]},
                {"type": "Lifetime", "seconds": 1.5}]}}
    spray = {"description": "The spray the rotor lifts from the river while the aircraft hovers low over it; its "
                            "emitter \"waterEffect\" is destroyed when the aircraft leaves the river, and what is left "
                            "goes after a minute. Generated by src/tools/make_levels.py.",
             "object": {"name": RIVER_SPRAY, "components": [{"type": "Lifetime", "seconds": 60}], "children": [
                 {"name": "waterEffect", "position": [0, -1.5, 0], "components": [
                     {"type": "ParticleSystem", "looping": True, "duration": 1, "emission_rate": 90,
                      "start_lifetime": 1.5, "start_speed": 5, "start_size": 3, "start_color": [0.95, 0.98, 1, 0.85]}]}]}}
    bubble = {"description": "An air bubble rising to the sea's surface round the sunk aircraft, where it goes; "
                             "gone after 20 s in any case. Generated by src/tools/make_levels.py.",
              "object": {"name": BUBBLE, "scale": [0.06, 0.06, 0.06], "components": [
                  {"type": "MeshFilter", "mesh": "Sphere"}, {"type": "MeshRenderer", "materials": ["bubble"]},
                  {"type": "WaterBubbles", "updrift": 3, "remove_at_surface": True},
                  {"type": "Lifetime", "seconds": 20}]}}
    return {DUST_PUFF: dust, RIVER_SPRAY: spray, BUBBLE: bubble}


def water_materials():
    identity = [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1]
    return {"bubble": {"shader": "Unlit/Transparent", "color": [0.85, 0.95, 1, 0.6]},
            "shore_wave": {"shader": "Unlit/Transparent", "color": [1, 1, 1, 0.85],
                           "textures": {"_MainTex": {"texture": "shore_wave", "scale": [3, 1]},
                                        "_Cutout": "shore_wave_cutout"},
                           "matrices": {"_WavesBaseMatrix": identity}}}


def shore_wave(name, position, heading, length, width=5.0, offset=0.0):
    """A strip of shore waves lying on the water at `position`, `length` metres along the shore
    (local x) and `width` across it (local z, toward the land)."""
    strip = visual(name, "Plane", "shore_wave", position=[round(c, 2) for c in position], rotation=(0, round(heading, 2), 0),
                   scale=(round(length / 10, 3), 1, round(width / 10, 3)), layer=0)
    strip["components"].append({"type": "WaveAnimation", "index": 0, "offset": round(offset, 3)})
    return strip


def sea(place):
    """The sea round the carrier: solid, its surface at 0; touching it switches on the underwater look."""
    obj = {"name": "Sea", "tag": "water", "position": [0, -1, 0],
           "components": [{"type": "BoxCollider", "size": [BEYOND, 2, BEYOND]},
                          {"type": "more_collider", "player": "player_Helicopter/Collider"}],
           "children": [visual("Sea_surface", "Plane", f"ground_{place.number}", position=(0, 1, 0),
                               scale=(BEYOND / 10, 1, BEYOND / 10), layer=4)]}
    look_levels.sea(obj)
    return obj


def underwater():
    """On the aircraft: the underwater fog, sound and bubbles once it has touched the sea."""
    return {"name": "Underwater", "components": [
        {"type": "AudioSource", "clip": "underwater", "loop": True, "play_on_start": False},
        {"type": "Underwater_script",
         "gameObjects": {"mainCamera": "player_Helicopter/main_Camera", "bubble": BUBBLE, "waterPlanes": ["Sea/Sea_surface"]},
         "fogDensity": 0.08, "fogColor": UNDERWATER_FOG}]}


GEAR_ANIMATOR = {"v22": "body", "stealthhawk": "body", "ch53": "body", "ka50": "player_Helicopter",
                 "mi24": "player_Helicopter"}
RAMP_ANIMATOR = {"chinook": "player_Helicopter", "v22": "Ramp"}
GEAR_DOWN_LAYER, GEAR_UP_LAYER = 8, 9  # a raised gear's wheels meet nothing and no view camera draws them
WHEEL_RADIUS = 0.3


def component(obj, kind):
    """The object's component of that type, added when it has none."""
    found = next((c for c in obj.setdefault("components", []) if c["type"] == kind), None)
    if found is None:
        found = {"type": kind}
        obj["components"].append(found)
    return found


def show_on_flag(holder, pairs):
    """The holder's animator plays each clip of its Animation when the flag turns true."""
    component(holder, "Animator").setdefault("flag_clips", []).extend({"flag": f, "clip": c} for f, c in pairs)
    animation = component(holder, "Animation")
    animation["play_automatically"] = False
    animation.setdefault("clips", []).extend(c for _, c in pairs)


def landing_gear(craft, heli):
    """The wheels, struts, ramp and gear sounds of the aircraft that have them. The wheels carry the
    aircraft at rest with the body collider's lower face just on the ground; the main pair sits out at
    the sides and the nose pair off the centre line, clear of the height ray under the middle."""
    key, (w, h, l), children = craft.key, craft.body, heli["children"]
    for child in children:
        camera = next((c for c in child.get("components", []) if c["type"] == "Camera"), None)
        if camera is not None:
            camera["culling_mask"] = camera.get("culling_mask", -1) & ~(1 << GEAR_UP_LAYER)
    sounds = []
    if key in GEAR_ANIMATOR:
        on_body = GEAR_ANIMATOR[key] == "body"
        holder = next(c for c in children if c["name"] == "body") if on_body else heli
        at = "body/Gear/" if on_body else "Gear/"
        share = craft.flight.mass / 4
        rest = -(h + 0.6) / 2 + WHEEL_RADIUS + 0.15  # spring at its target point with the box on the ground
        parts = []
        for name, x, z in (("nose_left", -0.45, l * 0.3), ("nose_right", 0.45, l * 0.3),
                           ("main_left", -w / 2, -l * 0.15), ("main_right", w / 2, -l * 0.15)):
            wheel = f"wheel_{name}"
            parts.append({"name": wheel, "layer": GEAR_DOWN_LAYER, "position": [x, round(rest, 3), round(z, 3)],
                          "components": [
                              {"type": "WheelCollider", "radius": WHEEL_RADIUS, "suspension_distance": 0.3,
                               "spring": round(share * 100), "damper": round(share * 12), "target_position": 0.5},
                              {"type": "Gear_collision", "collid": at + wheel, "colls": at + wheel,
                               "wGraphics": at + wheel + "/tyre",
                               # Holds the weight on a slope while it brakes.
                               "brake": round(share * 9.81 * WHEEL_RADIUS)}],
                          "children": [visual("tyre", "Cylinder", "wreck", rotation=(0, 0, 90),
                                              scale=(WHEEL_RADIUS * 2, 0.25, WHEEL_RADIUS * 2))]})
            parts.append({"name": f"strut_{name}", "position": [x, round(rest, 3), round(z, 3)],
                          "components": [{"type": "Suspension_rotation", "suspension_GO": at + wheel}],
                          "children": [visual("strut_model", "Cube", "fuselage", position=(0, 0.5, 0),
                                              scale=(0.12, 1.0, 0.12))]})
        gear = {"name": "Gear", "children": parts}
        if on_body:
            gear["scale"] = [round(1 / w, 6), round(1 / h, 6), round(1 / l, 6)]  # the body's own scale undone
        holder.setdefault("children", []).append(gear)
        show_on_flag(holder, [("gearUp", "gear_up"), ("gearDown", "gear_down")])
        sounds = [("gearUp", "gear_up"), ("gearDown", "gear_down")]
    if key in RAMP_ANIMATOR:
        hinge = {"name": "Ramp_hinge", "rotation": [-20, 0, 0],
                 "children": [visual("Ramp_door", "Cube", "fuselage", position=(0, 0, -1.5), scale=(w * 0.8, 0.12, 3))]}
        ramp = {"name": "Ramp" if key == "v22" else "Rear_ramp", "position": [0, round(-h / 2 + 0.2, 3), round(-l / 2, 3)],
                "children": [hinge]}
        children.append(ramp)
        holder = ramp if RAMP_ANIMATOR[key] == "Ramp" else heli
        prefix = "" if holder is ramp else "chinook_"
        show_on_flag(holder, [("gateDown", prefix + "ramp_down"), ("gateUp", prefix + "ramp_up")])
        sounds = [("gearUp", "gear_up"), ("gearDown", "gear_down")]
    children += [{"name": name, "components": [{"type": "AudioSource", "clip": clip, "play_on_start": False}]}
                 for name, clip in sounds]
    if key in GEAR_ANIMATOR:
        children.append({"name": "Gear_touchdown", "components": [
            {"type": "AudioSource", "clip": "gear_touchdown", "play_on_start": False}]})
        heli["components"] += [{"type": "Gear_sound", "gearSoundSrc": "Gear_touchdown"}, {"type": "Gear_touch"}]


def gear_buttons(craft):
    """The gear and ramp toggles of the aircraft that have them in a row above the engine button and the
    left pedal, and the wheel brake over the row's left end, under the minimap. On the armed aircraft
    the lock and laser-mark buttons sit there: gear and brake go small into the gap above the left
    pedal, under the laser-mark button and left of the map button; on the tilt-rotor, whose mode panel
    holds that place, they go above the panel."""
    key = craft.key
    # x, y, width, height of the i-th toggle and of the brake
    if craft.rotors == "tiltrotor":
        # Above the mode panel, which holds the place over the engine button.
        place, size, brake = (lambda i: [20 + i * 86, 392]), [80, 44], [20, 444, 80, 44]
    elif craft.armed:
        place, size, brake = (lambda i: [222 + i * 72, 184]), [64, 44], [294, 184, 64, 44]
    else:
        place, size, brake = (lambda i: [60 + i * 100, 212]), [92, 46], [60, 266, 92, 46]
    buttons = []
    row = [("Gear_button", "gear", "GearBTN", "gear")] if key in GEAR_ANIMATOR else []
    # The tilt-rotor's ramp has its own button class (the troop drop-off reads its flag); one RAMP
    # button is what a player expects, so it does not carry the other one as well.
    if key == "v22":
        row.append(("Ramp_button_v22", "gate_v22", "Ramp_BTN", "ramp"))
    elif key in RAMP_ANIMATOR:
        row.append(("Ramp_button", "gate", "Ramp_BTN", "ramp"))
    for i, (name, cls, handler, picture) in enumerate(row):
        buttons.append({"name": name, "components": [
            {"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [0, 0], "pivot": [0, 0],
             "anchored_position": place(i), "size_delta": size},
            {"type": "Image", "sprite": f"{picture}_on"},
            {"type": "Button", "on_click": [{"method": handler}]},
            {"type": "AudioSource", "clip": "click", "play_on_start": False},
            {"type": cls, "gearOn": f"{picture}_on", "gearOff": f"{picture}_off"}]})
    objects = [{"name": "Gear_controls", "components": [{"type": "Canvas"}], "children": buttons}] if buttons else []
    if key in GEAR_ANIMATOR:
        objects.append({"name": "Wheel_brake", "position": [0, 0, 1], "components": [
            {"type": "ScreenTexture", "texture": "wheel_brake_on", "pixel_inset": brake,
             "enabled": False},
            {"type": "AudioSource", "clip": "click", "play_on_start": False},
            {"type": "WheelBrake", "texOn": "wheel_brake_on", "texOff": "wheel_brake_off"}]})
    return objects


MAP_LAYER = 30  # drawn by the map cameras only: the arrow marker and the map water
MAP_RECT = [0.03, 0.5, 0.2, 0.3]  # left, under the calibrate button, above the missile buttons


def map_layers(children):
    """Keeps the map's own layer out of the view cameras."""
    for child in children:
        camera = next((c for c in child.get("components", []) if c["type"] == "Camera"), None)
        if camera is not None:
            camera["culling_mask"] = camera.get("culling_mask", -1) & ~(1 << MAP_LAYER)


def instruments(craft, children):
    """The instrument panel low in the cockpit, fixed to the body: the attitude ball and heading drum,
    each before its bezel (the companion the drum shows and hides with itself), the small attitude
    indicator beside them (pitch tape and the two rolling horizon bars), and the line that follows the
    HUD's horizon line ahead of the pilot. Last of the aircraft's children: the heading drum switches
    the sensor camera off on its first frame, after the sensor's followers have found it."""
    (w, h, l) = craft.body
    y, z = round(h * 0.35 - 0.19, 3), round(l * craft.cockpit + 0.55, 3)

    def piece(name, mesh, material, position, scale, script):
        return {**visual(name, mesh, material, position=position, scale=scale),
                "components": visual("", mesh, material)["components"] + [script]}

    children.append({"name": "Instrument_panel", "layer": 2, "position": [0, y, z], "children": [
        visual("Ladder_compass", "Cube", "fuselage", position=(-0.2, 0, 0.05), scale=(0.15, 0.15, 0.01)),
        piece("Attitude_drum", "Sphere", "attitude_drum", (-0.2, 0, 0), (0.12, 0.12, 0.12),
              {"type": "horizont_cylinder", "hudTex": "attitude_drum"}),
        visual("Camera_compass", "Cube", "fuselage", position=(0, -0.02, 0.05), scale=(0.2, 0.07, 0.01)),
        piece("Heading_drum", "Cylinder", "heading_drum", (0, -0.02, 0), (0.16, 0.025, 0.16),
              {"type": "compass_cylinder", "hudTex": "heading_drum", "flirTex": "heading_drum_flir"}),
        piece("Pitch_tape", "Cube", "pitch_tape", (0.2, 0, 0), (0.06, 0.12, 0.005), {"type": "horizonPitch"}),
        piece("Horizon_bar", "Cube", "glass", (0.2, 0, -0.01), (0.12, 0.004, 0.002), {"type": "horizonLine"}),
        piece("Horizon_bar_inverted", "Cube", "rotor", (0.2, 0, -0.012), (0.08, 0.003, 0.002),
              {"type": "horizonLine_inverted"}),
        piece("HUD_horizon_follower", "Cube", "glass", (0, 0.19, 0.65), (0.5, 0.003, 0.001), {"type": "Horizont_line"}),
    ]})


def minimap(place):
    """The map of the outside view: its switch, the map and zoom buttons in the bottom middle above the
    refuel button (between the pedals on every screen), the "minimap" camera looking down on the aircraft
    into a viewport at the left under the calibrate button, the cockpit's map display in the same place, the arrow on the aircraft, the map water in the carrier location, and
    the screen attitude indicator under the pause button."""
    def button(name, x, w, sprite, method, script):
        return {"name": name, "components": [
            {"type": "RectTransform", "anchor_min": [0.5, 0], "anchor_max": [0.5, 0], "pivot": [0, 0],
             "anchored_position": [x, 172], "size_delta": [w, 64]},
            {"type": "Image", "sprite": sprite}, {"type": "Button", "on_click": [{"method": method}]}, script]}

    # Low enough that the fog leaves the ground readable from straight above.
    down = [90, 0, 0]
    objects = [
        {"name": "minimap", "position": [0, 400, 0], "rotation": down, "components": [
            {"type": "Camera", "orthographic": True, "orthographic_size": 1000, "far_clip_plane": 3000, "depth": 2,
             "rect": MAP_RECT, "culling_mask": (1 << 0) | (1 << 2) | (1 << 4) | (1 << MAP_LAYER)},
            {"type": "Map_camera_follow", "defaultLayer": 1 << 0, "myLayer": 1 << MAP_LAYER}]},
        {"name": "minimapMFD", "position": [0, 400, 0], "rotation": down,
         "components": [{"type": "Map_camera_follow"}],
         "children": [{"name": "MFD_map", "components": [
             {"type": "Camera", "orthographic": True, "orthographic_size": 1000, "far_clip_plane": 3000, "depth": 2,
              "rect": MAP_RECT, "culling_mask": (1 << 0) | (1 << 2) | (1 << 4) | (1 << MAP_LAYER)}]}]},
        {"name": "Map", "components": [{"type": "Map_script"},
                                       {"type": "Apache_MFD_map_enable", "mfd_map": "minimapMFD/MFD_map"}]},
        {"name": "Map_controls", "components": [{"type": "Canvas", "sort_order": 1}], "children": [
            button("Map_button", -112, 96, "map_btn", "Map_BTN", {"type": "Map_Icon", "mapIcon": "map_btn"}),
            button("Map_zoom_in", -8, 64, "map_zoom_in_btn", "Map_ZoomIn", {"type": "map_zoom_in"}),
            button("Map_zoom_out", 64, 64, "map_zoom_out_btn", "MapZoomOut", {"type": "map_zoom_out"})]},
        {**visual("Map_arrow", "Plane", "map_arrow", position=(0, 300, 0), scale=(15, 1, 15), layer=MAP_LAYER),
         "components": visual("", "Plane", "map_arrow")["components"] + [{"type": "Sipka"}]},
        # In the top left corner, where the foreground's roll pivot (42, 45) is its centre.
        {"name": "Attitude_indicator", "position": [0, 1, 2], "components": [
            {"type": "ScreenTexture", "texture": "attitude_frame", "pixel_inset": [0, -90, 90, 90]},
            {"type": "guiFrame", "frameTex": "attitude_frame"}]},
        {"name": "Attitude_indicator_fg", "position": [0, 1, 3], "components": [
            {"type": "ScreenTexture", "texture": "attitude_fg", "pixel_inset": [0, -87, 84, 84]},
            {"type": "guihorizon", "fgImage": "attitude_fg"}]},
    ]
    if place.base == "carrier":
        objects.append({**visual("Map_water", "Plane", "map_water", position=(0, 0.5, 0), scale=(400, 1, 400),
                                 layer=MAP_LAYER),
                        "components": visual("", "Plane", "map_water")["components"] + [
                            {"type": "Water_minimap_activator"},
                            {"type": "Sipka_camera_follow", "Target": "player_Helicopter"}]})
    return objects


ROTOR_LAYER = 29  # the rotor volumes: out of the ground ray, and code keeps them apart from layer 2


def rotor_damage(craft, main_rotor, tail, children):
    """The rotors' damage and strike volumes and what a damaged or destroyed rotor shows: the rotor
    objects on their own layer with a trigger each, the broken-rotor models, the damage smoke, the
    warning sound and the master-caution button; hull parts that turn to wreck after a crash."""
    span, rotors = craft.rotor_span, craft.rotors
    # Main volume: the disc (both discs of a tilt-rotor, the upper disc of a coaxial pair too).
    main_size, main_center = [span, 0.6, span], [0, 0, 0]
    if rotors == "tiltrotor":
        main_size = [14 + span, 0.6, span]
    if rotors == "coaxial":
        main_size, main_center = [span, 1.4, span], [0, 0.4, 0]
    tail_d = round(span * 0.16, 3)
    tail_size = [span, 0.6, span] if rotors in ("tandem", "coaxial") else [0.3, tail_d, tail_d]
    # The rotor script spins the main blades about their up axis and the rear ones about their right
    # axis (up for the tilt-rotor, the reverse for the "ka50" and "chinook" pairs); the blade objects are
    # turned so that axis is the rotor's own, and the volumes themselves never turn.
    main_blades = {"name": "main_Rotor_blades", "layer": 2,
                   "position": [-7, 0, 0] if rotors == "tiltrotor" else [0, 0, 0],
                   "children": [visual("main_Rotor_blade", "Cube", "rotor", scale=(span, 0.05, 0.35))],
                   # The start and off clips of the main rotor, on their layers; nothing plays them yet.
                   "components": [{"type": "Animation", "clips": ["rotorUp_start", "rotorUp_off"],
                                   "play_automatically": False},
                                  {"type": "rotor_animation"}]}
    if craft.key in ("ka50", "chinook"):
        rear_turn, rear_blade = (0, 0, 90), (0.05, span, 0.35)
    elif craft.key == "v22":
        rear_turn, rear_blade = (0, 0, 90), (tail_d, 0.05, 0.25)
    else:
        rear_turn, rear_blade = (0, 0, 0), (0.05, tail_d, 0.25)
    rear_blades = {"name": "rotor_down_blades", "layer": 2, "rotation": list(rear_turn),
                   "children": [visual("rotor_down_blade", "Cube", "rotor", scale=rear_blade)]}
    for rotor, name, size, center, blades in ((main_rotor, "MainRotor", main_size, main_center, main_blades),
                                              (tail, "DownRotor", tail_size, [0, 0, 0], rear_blades)):
        rotor["layer"] = ROTOR_LAYER
        rotor["children"].append(blades)
        rotor["components"] = [
            {"type": "BoxCollider", "is_trigger": True, "size": size, "center": center},
            {"type": "Rotor_Destruction_Script", "rotor_Name": name, "explosion_Prefab": "explosion",
             "smoke": "Rotor_smoke", "rotor_Main": "main_Rotor/main_Rotor_blades",
             "rotor_Rear": "rotor_down/rotor_down_blades", "bullet_impact_sound": "Rotor_impact_sound"}]
    broken_main = visual("main_Rotor_crashed", "Cube", "wreck", position=main_rotor["position"], rotation=(8, 30, -6),
                         scale=(round(span * 0.45, 3), 0.15, 0.5))
    broken_main["components"] += [{"type": "AudioSource", "clip": "explosion", "play_on_start": False},
                                  {"type": "rotor_Up_crashed_instantiate"}]
    broken_tail = visual("rotor_down_crashed", "Cube", "wreck", position=tail["position"], rotation=(20, 0, 70),
                         scale=(0.15, round(max(tail_d, 1) * 0.6, 3), 0.3))
    broken_tail["components"].append({"type": "rotor_Down_crashed_instantiate"})
    smoke = {"name": "Rotor_smoke", "active": False, "position": main_rotor["position"], "components": [
        {"type": "ParticleSystem", "looping": True, "duration": 5, "emission_rate": 12, "start_lifetime": 3,
         "start_speed": 2, "start_size": 2, "start_color": [0.15, 0.15, 0.15, 0.7]}]}
    warning = {"name": "warning_sound_GO",
               "components": [{"type": "AudioSource", "clip": "rotor_warning", "play_on_start": False}]}
    impact = {"name": "Rotor_impact_sound",
              "components": [{"type": "AudioSource", "clip": "bullet_impact", "play_on_start": False}]}
    caution = {"name": "Master_caution_canvas", "components": [{"type": "Canvas", "sort_order": 1}], "children": [
        {"name": "Master_caution", "components": [
            # Top middle, right of the pause button.
            {"type": "RectTransform", "anchor_min": [0.5, 1], "anchor_max": [0.5, 1], "pivot": [0.5, 1],
             "anchored_position": [200, -55], "size_delta": [160, 60]},
            # Hidden, with its caption, until the rotor is damaged.
            {"type": "Image", "enabled": False, "color": [1, 0.6, 0, 1]},
            {"type": "Button", "on_click": [{"method": "WarningOff_click"}]},
            {"type": "WarningSound_reset",
             "masterCaution": "Master_caution_canvas/Master_caution/Master_caution_text"}],
         "children": [{"name": "Master_caution_text", "active": False, "components": [
             {"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [1, 1], "size_delta": [0, 0]},
             {"type": "Text", "text": "MASTER CAUTION", "font_size": 16, "alignment": "middle_center",
              "color": [0, 0, 0, 1], "raycast_target": False}]}]}]}
    for child in children:
        if child["name"] == "body":
            child["components"].append({"type": "Destroy_change_material", "VrakMesh": "body", "Vrak_Mat": "wreck"})
        if child["name"] == "Cockpit_camera_model":
            child["components"].append({"type": "Destroy_hull"})
    children += [broken_main, broken_tail, smoke, warning, impact, caution]


# Blurred main-rotor discs by aircraft: (disc class, raised coned twin's class or None). The coned twin
# shows above lever 0.5 and the flat disc below it, except where the flat disc has no lever test.
MAIN_DISCS = {"uh60": ("vrtule_fast_rovna_UH60", "vrtule_fast_UH60"),
              "stealthhawk": ("vrtule_fast_rovna_UH60", "vrtule_fast_UH60"),
              "pavehawk": ("vrtule_fast_rovna_UH60", "vrtule_fast_UH60"),
              "kiowa": ("vrtule_fast_rovna_kiowa", None), "oh6": ("vrtule_fast_rovna_kiowa", None),
              "uh1": ("vrtule_fast_UH1", None), "v22": ("vrtule_fast_rovna_UH60", None)}
INVERTED_COLLECTIVE = ("uh60", "stealthhawk", "pavehawk")


def find_named(objects, name):
    for o in objects:
        if o["name"] == name:
            return o
        found = find_named(o.get("children", []), name)
        if found:
            return found
    return None


def animated_parts(craft, main_rotor, tail, children):
    """What makes the rotors and controls look alive: the blurred discs that stand in for the blades at
    speed (the blades show below a spin of 200), the rotor heads, the tail drive shaft, the cyclic stick
    and collective lever in view of the cockpit camera, the tail's elevator (and the tilt-rotor's
    rudders, ailerons and flaps on its wing)."""
    key, (w, h, l), span = craft.key, craft.body, craft.rotor_span
    for blade in ("main_Rotor_blade", "rotor_down_blade"):
        if found := find_named(children, blade):
            found["components"].append({"type": "rotor_blades_model"})
    flat, coned = MAIN_DISCS.get(key, ("vrtule_fast_rovna", "vrtule_fast"))
    for name in ("main_Rotor_disc", "main_Rotor_disc_left", "main_Rotor_disc_right"):
        disc = find_named([main_rotor], name)
        if not disc:
            continue
        disc["components"] = [{"type": "MeshFilter", "mesh": "Cylinder"},
                              {"type": "MeshRenderer", "materials": ["rotor_blur"]}, {"type": flat}]
        if coned:
            p, s = disc["position"], disc["scale"]
            main_rotor["children"].append({**visual(name + "_coned", "Cylinder", "rotor_blur",
                                                    position=(p[0], p[1] + 0.25, p[2]),
                                                    scale=(round(s[0] * 0.97, 3), s[1], round(s[2] * 0.97, 3)))})
            main_rotor["children"][-1]["components"].append({"type": coned})
    if upper := find_named([main_rotor], "main_Rotor_disc_upper"):
        upper["components"] = [{"type": "MeshFilter", "mesh": "Cylinder"},
                               {"type": "MeshRenderer", "materials": ["rotor_blur"]},
                               {"type": "vrtule_fast_lehce_prohnuta"}]
    if rear := find_named([tail], "tail_Rotor_pivot"):
        rear["components"] = [{"type": "MeshFilter", "mesh": "Cylinder"},
                              {"type": "MeshRenderer", "materials": ["rotor_blur"]},
                              {"type": "vrtule_fast_tail_UH60" if key in MAIN_DISCS and coned else "vrtule_fast_tail"}]

    def part(name, position, rotation, components, piece_position, piece_scale, material="control_stick"):
        return {"name": name, "layer": 2, "position": [round(v, 3) for v in position], "rotation": list(rotation),
                "components": components,
                "children": [visual(name + "_model", "Cube", material, position=piece_position, scale=piece_scale)]}

    # Rotor heads on the main rotor (which never turns itself): a cap copying the blades' spin and a
    # head that tilts with the stick, or the pavehawk's fixed tilt.
    if craft.rotors != "tiltrotor":
        main_rotor["children"].append(part("main_Rotor_cap", (0, 0.15, 0), (0, 0, 0), [
            {"type": "main_Rotor_copy_rotation", "main_Rotor": "main_Rotor/main_Rotor_blades"}],
            (0, 0, 0), (0.9, 0.12, 0.25)))
        head = ({"type": "PaveHawk_main_rotorAngle"} if key == "pavehawk" else {"type": "Main_Rotor_cyclic"})
        main_rotor["children"].append(part("main_Rotor_head", (0, -0.15, 0), (0, 0, 0), [head],
                                           (0, 0, 0), (0.6, 0.2, 0.6), "fuselage"))
    if key in ("comanche", "pavehawk"):
        tail_head = {"type": "Comanche_tail_rotorAngle" if key == "comanche" else "PaveHawk_tail_rotorAngle"}
        children.append(part("tail_Rotor_head", tail["position"], (0, 0, 0), [tail_head], (0, 0, 0),
                             (0.25, 0.5, 0.5), "fuselage"))
    if craft.rotors == "single":
        # The drive shaft from the hull's end up to the tail rotor.
        start = (0, h * 0.3, -l * 0.5)
        length = round(((tail["position"][0] - start[0]) ** 2 + (tail["position"][1] - start[1]) ** 2 +
                        (tail["position"][2] - start[2]) ** 2) ** 0.5, 3)
        children.append(part("tail_Rotor_shaft", start, (0, 0, 0),
                             [{"type": "tail_rotor_pivot", "targetPos": "rotor_down"}],
                             (0, 0, length / 2), (0.12, 0.12, length), "fuselage"))

    # In the cockpit, low ahead of the pilot: the cyclic right of centre, the collective at the left.
    eye_y, eye_z = h * 0.35, l * craft.cockpit
    children.append(part("Cyclic_stick", (0.14, eye_y - 0.45, eye_z + 0.38), (0, 0, 0), [{"type": "Joystick_pivot"}],
                         (0, 0.17, 0), (0.03, 0.34, 0.03)))
    lever_at = (-0.3, eye_y - 0.25, eye_z + 0.22)
    if key == "v22":
        children.append(part("Collective_lever", (lever_at[0], lever_at[1] + 0.05, eye_z + 0.4), (0, 0, 0),
                             [{"type": "Collective_pivot_v22"}], (0, 0, 0), (0.05, 0.08, 0.12)))
    elif key in INVERTED_COLLECTIVE:
        children.append(part("Collective_lever", lever_at, (0, 0, 0), [{"type": "Collective_pivot_hh60"}],
                             (0, 0, 0.15), (0.04, 0.04, 0.3)))
    else:
        # Its local x points forward, so turning about local z raises the handle.
        children.append(part("Collective_lever", lever_at, (0, -90, 0), [{"type": "Collective_pivot"}],
                             (0.15, 0, 0), (0.3, 0.04, 0.04)))

    # Tail surfaces: an elevator across the tail boom (local z along the span, so its local z angle
    # pitches it), and the tilt-rotor's twin rudders.
    if craft.rotors in ("single", "tiltrotor"):
        tail_z = -l * (0.75 if craft.rotors == "single" else 0.48)
        stab = 3.0 if key != "v22" else 5.0
        children.append(part("Elevator", (0, h * 0.2 if key != "v22" else h * 0.3, tail_z), (0, -90, 0),
                             [{"type": "Aileron_climb"}], (-0.3, 0, 0), (0.6, 0.05, min(stab, w * 1.5 + 1)),
                             "fuselage"))
    if key == "v22":
        for side, x in (("left", -2.4), ("right", 2.4)):
            children.append(part(f"Rudder_{side}", (x, h * 0.3 + 0.9, -l * 0.48 - 0.4), (0, 0, 0),
                                 [{"type": "Ailerons_rudder"}], (0, 0, -0.25), (0.06, 1.6, 0.5), "fuselage"))
        tiltrotor_wing_surfaces(main_rotor, children)


def tiltrotor_wing_surfaces(main_rotor, children):
    """Ailerons outboard and flaps inboard along the wing's trailing edge, hinged on the edge: local x
    forward and local z along the span, so a larger local z angle lowers the trailing edge."""
    wing = find_named([main_rotor], "wing")
    if not wing:
        return
    wx, wy, wz = (main_rotor["position"][i] + wing["position"][i] for i in range(3))
    half_span, chord = wing["scale"][0] / 2, wing["scale"][2]
    edge_z = wz - chord / 2
    for cls, side, inner, outer in (("Aileron_flaps_Left", -1, 1.8, 3.9), ("Aileron_flaps_Right", 1, 1.8, 3.9),
                                    ("Ailron_left", -1, 4.1, half_span - 0.9), ("Ailron_right", 1, 4.1, half_span - 0.9)):
        x = wx + side * (inner + outer) / 2
        children.append({"name": cls, "layer": 2, "position": [round(x, 3), round(wy, 3), round(edge_z, 3)],
                         "rotation": [0, -90, 0], "components": [{"type": cls}],
                         "children": [visual(cls + "_model", "Cube", "fuselage", position=(-0.3, 0, 0),
                                             scale=(0.6, 0.08, round(outer - inner, 3)))]})


def sight():
    """The target lock's sight: rays from the aircraft's cockpit and sensor cameras, the lock box, and
    the lock indicator at the top-left corner (a screen texture is placed by its object's position)."""
    return {"name": "Sight", "position": [0, 1, 0], "components": [
        {"type": "ScreenTexture", "texture": "lock_indicator", "pixel_inset": [20, -70, 128, 48]},
        {"type": "target_helfires", "aTexture": "lock_box_green", "bTexture": "lock_box_red", "cTexture": "lock_box_sensor",
         "CockpitCamera": "player_Helicopter/Cockpit_camera", "FlirCockpitCamera": "player_Helicopter/Cockpit_camera",
         "FlirCamera": "player_Helicopter/Flir_camera", "xOffset": -15, "yOffset": 15}]}


# The cockpit HUD's symbols hang this far ahead of the cockpit camera (in front of the cockpit
# glass); the camera's 70-degree view is 2 * 0.4 * tan(35) = 0.56 high there.
HUD_DEPTH = 0.4
# The tapes' scroll speeds, matched to their pictures (make_placeholder_assets.py): one turn is
# one width of the heading tape, and 0.799 / 360 per degree joins the ladder's two offset rules
# without a jump at level flight.
COMPASS_SCROLL = 1 / 360
LADDER_SCROLL = 0.799 / 360


def add_cockpit_hud(children):
    """The cockpit HUD under the cockpit camera: the pitch ladder (in its roll holder), horizon
    line, flight path marker, heading tape below the ladder and the flight-path tape above it, all
    turned with one dragging finger by the HUD look. Their screen parts are in cockpit_hud()."""
    def symbol(name, material, position, scale, script, rotation=(0, 0, 0)):
        o = visual(name, "Quad", material, position=position, rotation=rotation, scale=scale)
        o["components"].append(script)
        return o

    player = {"player": "."}
    hud = {"name": "Cockpit_HUD", "components": [{"type": "Cockpit_Look_HUD", "minimumY": -60, "maximumY": 60}],
           "children": [
               {"name": "Ladder_holder", "position": [0, 0, HUD_DEPTH],
                "components": [{"type": "ladder_rotation", **player}],
                "children": [symbol("Pitch_ladder", "hud_ladder", (0, 0, 0), (0.13, 0.19, 1),
                                    {"type": "hud_ladder", "scrollSpeed": LADDER_SCROLL})]},
               symbol("Horizon_line", "hud_line", (0, 0, HUD_DEPTH - 0.001), (0.2, 0.002, 1),
                      {"type": "HUD_line", **player}),
               symbol("Flight_path_marker", "hud_fpm", (0, -0.02, HUD_DEPTH - 0.002), (0.045, 0.045, 1),
                      {"type": "fpm"}),
               symbol("Heading_tape", "hud_compass", (0, -0.12, HUD_DEPTH), (0.3, 0.04, 1),
                      {"type": "hud_compass", "scrollSpeed": COMPASS_SCROLL}),
               symbol("Flight_path_tape", "hud_flight_path", (0, 0.128, HUD_DEPTH), (0.012, 0.05, 1),
                      {"type": "scrollHud", "thisRigidbody": "."}),
           ]}
    for child in children:
        if child["name"] == "Cockpit_camera":
            child["children"].append(hud)


def cockpit_hud():
    """The cockpit HUD's screen parts (template "cockpit_hud"): the HUD picture a tap turns red or
    green, the boresight, the colour button, the radar altitude number and the slider gauges beside
    the ladder, speed at the left and radar altitude at the right, with rotor speed and vertical speed
    outside them. Screen textures are placed by their object's position (viewport units)."""
    def gauge(name, x, width, lo, hi, colour, handle=False, tall=0.28):
        """A slider gauge `x` screen widths right of the middle; its fill (or handle) carries the
        gauge image, so hiding the image hides the gauge."""
        part = {"name": "Fill" if not handle else "Handle", "components": [
            {"type": "RectTransform", **({"anchor_min": [0, 0], "anchor_max": [1, 1], "size_delta": [0, 0]}
                                         if not handle else {"size_delta": [width + 14, 8]})},
            {"type": "Image", "color": colour, "raycast_target": False, "enabled": False}]}
        area = {"name": "Area", "components": [
            {"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [1, 1], "size_delta": [0, 0]}],
            "children": [part]}
        path = f"HUD_gauges/{name}/Area/{part['name']}"
        return path, {"name": name, "components": [
            {"type": "RectTransform", "anchor_min": [0.5 + x, 0.5 - tall / 2], "anchor_max": [0.5 + x, 0.5 + tall / 2],
             "pivot": [0.5, 0.5], "size_delta": [width, 0]},
            {"type": "Slider", "min_value": lo, "max_value": hi, "value": lo, "direction": "bottom_to_top",
             **({"handle_rect": f"{path[:-len('/Handle')]}/Handle"} if handle else {"fill_rect": path})}],
            "children": [area]}

    # Beside the ladder on every screen shape: the ladder is 0.116 screen heights either side of the
    # middle, at most 0.087 screen widths (4:3).
    green = [0, 1, 0, 0.8]
    speed, speed_ui = gauge("Speed", -0.11, 12, 0, 80, green)
    back, back_ui = gauge("Speed_backward", -0.122, 6, 0, 20, [0, 1, 0, 0.5], tall=0.14)
    rpm, rpm_ui = gauge("Rotor_speed", -0.135, 8, 0, 110, green)
    climb, climb_ui = gauge("Vertical_speed", 0.135, 8, -10, 10, green, handle=True)
    alt, alt_ui = gauge("Radar_altitude", 0.11, 12, 0, 500, green)
    tri, tri_ui = gauge("Rotor_climb", -0.147, 6, 0, 110, [0, 1, 0, 0.6], handle=True)

    def slider(path):
        return path.split("/Area/")[0]

    return {"description": "The cockpit HUD's screen parts: HUD picture, boresight, colour button, radar altitude "
                           "number and slider gauges, shown in the cockpit view. Generated by "
                           "src/tools/make_levels.py.",
            "object": {"name": "HUD_screen", "children": [
                {"name": "HUD_picture", "position": [0.5, 0.5, 0], "components": [
                    {"type": "ScreenTexture", "texture": "hud_green", "pixel_inset": [-220, -150, 440, 300]},
                    {"type": "GUI_Hud", "hud": "hud_green", "hudRed": "hud_red"}]},
                {"name": "HUD_boresight", "position": [0.5, 0.5, 1], "components": [
                    {"type": "ScreenTexture", "texture": "hud_boresight", "pixel_inset": [-32, -32, 64, 64]},
                    {"type": "HUD_fpm"}]},
                # The colour button's place inside it is set by its code; this anchor keeps it clear of
                # the view button and the lever on every screen.
                {"name": "HUD_color_button", "position": [0.29, 0.56, 2], "components": [
                    {"type": "ScreenTexture", "texture": "hud_color_btn", "pixel_inset": [440, 220, 60, 60]},
                    {"type": "HUD_color", "hudIcon": "hud_color_btn"}]},
                {"name": "HUD_gauges", "components": [
                    {"type": "Canvas"},
                    {"type": "HUD_circle_slider",
                     "Slider_img_Speed": speed, "Slider_img_SpeedNegative": back, "Slider_img_rpm": rpm,
                     "Slider_img_alt": climb, "Slider_img_alt_master": alt, "Slider_img_alt_trojuhelnik": tri,
                     "mainSlider_Speed": slider(speed), "mainSlider_SpeedNegative": slider(back),
                     "mainSlider_rpm": slider(rpm), "mainSlider_alt": slider(climb),
                     "mainSlider_alt_master": slider(alt), "mainSlider_alt_trojuhelnik": slider(tri)}],
                 "children": [speed_ui, back_ui, rpm_ui, climb_ui, alt_ui, tri_ui,
                              {"name": "Radar_altitude_number", "components": [
                                  {"type": "RectTransform", "anchor_min": [0.61, 0.36], "anchor_max": [0.61, 0.36],
                                   "pivot": [0.5, 1], "anchored_position": [0, -6], "size_delta": [120, 32]},
                                  {"type": "Text", "font_size": 26, "alignment": "upper_center", "color": [0, 1, 0, 1],
                                   "raycast_target": False, "enabled": False},
                                  {"type": "HUD_text"}]}]}]}}


def height(place, x, z):
    """Normalised terrain height at (x, z) in 0..1 of the grid: a flat valley round the base, relief outside."""
    loc, relief, rough = place.number, place.relief, place.roughness
    if relief == 0:
        return 0.0
    u, v = x / (RESOLUTION - 1) * 2 - 1, z / (RESOLUTION - 1) * 2 - 1
    r = math.hypot(u, v)
    bumps = (math.sin(u * rough * 3.1 + loc) * math.cos(v * rough * 2.3 - loc) + 1) / 2
    ramp = max(0.0, min(1.0, (r - 0.12) / 0.6))
    return round(ramp * ramp * (0.35 + 0.65 * bumps), 4)


def location(place):
    loc, key, relief, base = place.number, place.key, place.relief, place.base
    children = []
    if base == "carrier":
        # The sea itself is a level object (make_levels.sea), so the level's behaviours can name it.
        children += [
            {"name": "Carrier", "position": [0, DECK_HEIGHT / 2, 0],
             "components": [{"type": "BoxCollider", "size": [60, DECK_HEIGHT, 320]}],
             "children": [visual("Carrier_hull", "Cube", "deck", scale=(60, DECK_HEIGHT, 320), layer=0)]},
        ]
        pad_y = DECK_HEIGHT
    else:
        heights = [height(place, x, z) for z in range(RESOLUTION) for x in range(RESOLUTION)]
        children += [
            {"name": "Terrain", "tag": "teren", "position": [-SIZE / 2, 0, -SIZE / 2],
             "components": [{"type": "TerrainCollider", "resolution": RESOLUTION, "size": [SIZE, max(relief, 1), SIZE],
                             "heights": heights}]},
            visual("Ground", "Plane", f"ground_{loc}", position=(0, -0.5, 0), scale=(BEYOND / 10, 1, BEYOND / 10), layer=0),
            # Past the terrain's edge the plain goes on, so an aircraft flown out lands instead of falling.
            {"name": "Ground_beyond", "tag": "teren", "position": [0, -1, 0],
             "components": [{"type": "BoxCollider", "size": [BEYOND, 1, BEYOND]}]},
        ]
        pad_y = 0.0
    children += scenery_levels.ground_props(place, lambda x, z: ground_at(place, x, z))
    terrain = {"description": f"The ground of location {loc} ({key}), made by the level's loader before the first "
                              "frame. Generated by src/tools/make_levels.py.",
               "object": {"name": f"terrain_{loc}", "children": children}}
    tmpl = {"description": f"Location {loc} ({key}): the light, the fog and the ambient colour. "
                           "Generated by src/tools/make_levels.py.",
            "object": {"name": f"location_{loc}",
                       "components": [{"type": "RenderSettings", "ambient_light": [0.45, 0.48, 0.55, 1], "fog": True,
                                       "fog_color": [0.7, 0.75, 0.8, 1], "fog_density": 0.0006}],
                       "children": [
                           {"name": "Sun", "rotation": [50, -30, 0],
                            "components": [{"type": "Light", "light_type": "directional", "intensity": 1.1,
                                            "color": [1, 0.96, 0.9, 1]}]}]}}
    look_levels.location(tmpl)
    return tmpl, pad_y, terrain


def loader(place, free_flight_marker=True):
    """The level loader, the level's first object so that its first-frame call, which makes the ground,
    comes before every other: the location's terrain, and the free-flight marker over the pad where the
    aircraft carries no objective cursor (free flight; a mission level's cursor keeps it away)."""
    return {"name": "Loader", "components": [
        {"type": "loader", "teren_prefab": f"terrain_{place.number}",
         **({"FreeFlight_waypoint_prefab": "free_flight_marker"} if free_flight_marker else {})}]}


def free_flight_marker():
    return {"description": "The free-flight marker over the base pad \"Refuel\" (outside and cockpit views, green "
                           "HUD), made by the level's loader. Generated by src/tools/make_levels.py.",
            "object": {"name": "FreeFlight_marker", "components": [
                {"type": "FreeFlight_waypoint", "aTexture": "refuel_marker"}]}}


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


def ground_at(place, x, z):
    """The terrain's height in metres at (x, z) from the base pad, on the surface the physics builds
    from the grid: each cell two flat triangles split along the diagonal from its (x + 1, z) corner to
    its (x, z + 1) corner."""
    gx, gz = (x + SIZE / 2) / SIZE * (RESOLUTION - 1), (z + SIZE / 2) / SIZE * (RESOLUTION - 1)
    x0, z0 = int(gx), int(gz)
    fx, fz = gx - x0, gz - z0
    h = [[height(place, x0 + i, z0 + j) for i in (0, 1)] for j in (0, 1)]  # h[z][x]
    if fx + fz <= 1:
        y = h[0][0] + (h[0][1] - h[0][0]) * fx + (h[1][0] - h[0][0]) * fz
    else:
        y = h[1][1] + (h[1][0] - h[1][1]) * (1 - fx) + (h[0][1] - h[1][1]) * (1 - fz)
    return round(y * max(place.relief, 1), 2)


def enemy_gun_position(place, craft):
    """An enemy gun position left of the base, clear of the target range ahead of the pad: a machine
    gun with its engagement zone, which the aircraft (the root object of its body collider) engages by
    entering, and a ground gun that fires at a friendly vehicle parked inside its own volume. The guns
    aim at the aircraft's centre; the muzzle sits above the gun's pivot at the height of the aircraft's
    main rotor hub, so the stream runs through the rotor volume (the hull lets enemy bullets pass)."""
    gun_x, gun_z = -520.0, -30.0
    ground_x, ground_z = -640.0, 160.0
    hub = round(craft.body[1] / 2 + 0.5, 3)
    zone = {"type": "BoxCollider", "is_trigger": True}

    def model(name, size):
        return visual(name, "Cube", "wreck", position=(0, size[1] / 2, 0), scale=size, layer=0)

    gun = {"name": "Machine_gun", "position": [gun_x, ground_at(place, gun_x, gun_z) + 1.5, gun_z], "components": [
        {"type": "AudioSource", "clip": "enemy_gun", "play_on_start": False},
        {"type": "machine_gun", "rocketPrefab": "enemy_machine_gun_bullet", "machine_gun_effect": "muzzle_flash"}],
        "children": [model("Machine_gun_barrel", (0.4, 0.4, 3)),
                     {"name": "GUNspawnPoint", "position": [0, hub, 2]}]}
    gun_zone = {"name": "Machine_gun_zone", "layer": 2, "position": [gun_x + 20, 0, gun_z - 50], "components": [
        dict(zone, size=[700, 300, 360]),
        {"type": "machine_gun_radius", "player": "player_Helicopter"}]}
    ground_y = ground_at(place, ground_x, ground_z)
    # The volumes carry kinematic bodies so they meet the parked vehicle, which has none.
    ground_gun = {"name": "Ground_gun", "layer": 2, "position": [ground_x, ground_y + 0.8, ground_z], "components": [
        dict(zone, size=[80, 20, 80]), {"type": "Rigidbody", "is_kinematic": True, "use_gravity": False},
        {"type": "AudioSource", "clip": "enemy_gun", "play_on_start": False},
        {"type": "machine_gun_ground_1", "rocketPrefab": "enemy_machine_gun_bullet_big",
         "machine_gun_effect": "muzzle_flash", "fireRate": 0.15}],
        "children": [model("Ground_gun_barrel", (0.5, 0.5, 2.5))]}
    ground_zone = {"name": "Ground_gun_zone", "layer": 2, "position": [ground_x, ground_y, ground_z], "components": [
        dict(zone, size=[200, 120, 200]), {"type": "Rigidbody", "is_kinematic": True, "use_gravity": False},
        {"type": "machine_gun_ground_radius_1", "player": "player_Helicopter"}]}
    vx, vz = ground_x + 25, ground_z - 20
    friend = {"name": "Friendly_vehicle", "tag": "Friendly",
              "position": [vx, ground_at(place, vx, vz) + 1.5, vz], "scale": [3, 3, 6], "components": [
                  {"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer", "materials": ["pad"]},
                  {"type": "BoxCollider"}]}
    return {"name": "Enemy_gun_position", "children": [gun, gun_zone, ground_gun, ground_zone, friend]}


def rocket_turret(place, name, cls, spawn, x, z, rocket, extra):
    """An enemy rocket launcher: a turret without a collider that turns as a whole, its spawn point a
    direct child in front."""
    y = round(ground_at(place, x, z) + 2.5, 2)
    return {"name": name, "position": [x, y, z],
            "components": [{"type": cls, "damp": 1, "rocketPrefab": rocket, **extra}],
            "children": [visual(f"{name}_base", "Cube", "vehicle", position=(0, -1.2, 0), scale=(6, 2.5, 6), layer=0),
                         visual(f"{name}_tubes", "Cube", "wreck", position=(0, 0.8, 1), scale=(3, 1.6, 7), layer=0),
                         {"name": spawn, "position": [0, 1.2, 5]}]}


def rocket_zone(place, name, cls, x, z, radius):
    """A launcher's engagement zone: a trigger volume on layer 2, which of the aircraft only its body
    collider meets."""
    return {"name": name, "layer": 2, "position": [x, round(ground_at(place, x, z), 2), z],
            "components": [{"type": "SphereCollider", "is_trigger": True, "radius": radius},
                           {"type": cls, "player": "player_Helicopter"}]}


def enemy_launcher_position(place):
    """An enemy rocket position off the pad's right-hand side, clear of the target range ahead: a
    long-range launcher (zone 300 m round it) and a short-range one (zone 120 m round it)."""
    long_x, long_z, short_x, short_z = 700, 0, 820, 160
    return {"name": "Enemy_rocket_position", "children": [
        rocket_turret(place, "Rocket_launcher", "raketomet_rotation", "spawnPoint", long_x, long_z, "enemy_rocket", {}),
        rocket_zone(place, "Rocket_zone", "rocket_radius", long_x, long_z, 300),
        rocket_turret(place, "Rocket_launcher_short", "raketomet_rotation_short", "spawnPoint_short", short_x, short_z,
                      "enemy_rocket_short", {"target": "player_Helicopter"}),
        rocket_zone(place, "Rocket_zone_short", "rocket_radius_short", short_x, short_z, 120),
    ]}


def pilot_aids(tutorial):
    """The incoming-missile warning (a picture over the middle of the screen while a launcher's rocket
    is in the air), the screen radar at the top right (enemies red, friendly vehicles blue, the
    aircraft itself white at the centre; 800 m reach 72 px from the centre of the 150-pixel disc) and,
    Last in the level: the radar switches the sensor
    camera's object off on its first frame, after the others have found it."""
    blips = [("Enemy", "radar_blip_enemy"), ("Friendly", "radar_blip_friendly"), ("Player", "radar_blip_own")]
    objects = [
        {"name": "Incoming_missile", "position": [0.5, 0, 1], "components": [
            {"type": "ScreenTexture", "texture": "missile_warning", "enabled": False, "pixel_inset": [-128, 0, 256, 64]},
            {"type": "incoming_missile"}]},
        {"name": "Radar", "components": [
            {"type": "Radar_new", "Flir_camera": "player_Helicopter/Flir_camera", "radarBG": "radar_disc",
             # 130 px keeps the disc on 640-pixel-high screens (its top is a fifth of the height less
             # its size) and leaves its own width right of it, where the view button sits; 800 m
             # reaches 62 px from the centre, inside the disc.
             "centerObject": "player_Helicopter", "RadarSize": 130, "mapScale": 0.156, "maxDist": 800,
             "RadaObjects": [{"OnRadar": texture, "TagName": tag} for tag, texture in blips]}]},
    ]
    return objects


# The squad and the terrorists of the target range. A soldier is a root (animator and path mover; it
# becomes a falling rigid body when he dies, standing on its foot box), the body (hit points and the
# collider the shots meet) and, below the body, the reaction zone. The figures carry the tag "Enemy":
# the sight locks on them and the radar shows them.
SQUAD_Z = 150.0


def soldier(name, position, path=None, alternative=None, zalehavaci=True):
    """A soldier standing at `position`; with `path` he walks it."""
    mover = []
    if path:
        mover = [{"type": "PathMover", "path": path, "speed": 2, "loop": "ping_pong", "start_on_create": True,
                  "orient_to_path": True, **({"alternative_path": alternative} if alternative else {})}]
    return {"name": name, "position": position, "components": [
        {"type": "Animator", "controller": "soldier"}, *mover,
        # Only a dead soldier's body has anything to stand on: the feet. The zone sits over his head,
        # clear of the ground (also of a slope), which would otherwise enter it and remove him once he
        # falls as a rigid body, and clear of the sight's way to his body.
        {"type": "BoxCollider", "center": [0, 0.15, 0], "size": [0.6, 0.2, 0.6]}],
        "children": [{"name": "body", "tag": "Enemy", "position": [0, 0.9, 0], "components": [
            {"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer", "materials": ["vehicle"]},
            {"type": "BoxCollider", "size": [0.8, 1.4, 0.6]},
            {"type": "Destruct_soldier", "walk": bool(path)}],
            "children": [{"name": "reaction_zone", "position": [0, 0.75, 0], "components": [
                {"type": "SphereCollider", "is_trigger": True, "radius": 0.6},
                {"type": "terrorist_trigger", "zalehavaci": zalehavaci}]}]}]}


def terrorist(name, position, coll=None):
    return {"name": name, "tag": "Enemy", "position": position, "components": [
        {"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer", "materials": ["wreck"]},
        {"type": "Animator", "controller": "terrorist"},
        {"type": "Rigidbody", "mass": 80, "is_kinematic": True},
        {"type": "BoxCollider", "size": [0.8, 1.8, 0.6]},
        {"type": "Destruction_terrorist", "coll": coll or name, "stojici_fire": True}]}


def troops():
    """Five soldiers walking across the range behind the building, each on his own lane 3 m from the
    next (a zone that a neighbour's body enters would remove the soldier), in the cannon's line as
    they cross x 0, the first after 9 s, when a missile shot at the building and the vehicle is over.
    The first two and the fifth run on when shots pass close, into the line of fire, the fifth along
    his alternative path; the others take cover short of it. Three terrorists stand to the sides, one
    manning a gun."""
    lanes = [SQUAD_Z + 3 * i for i in range(5)]
    paths = [{"name": f"squad_path_{i + 1}", "components": [{"type": "WaypointPath", "path_name": f"lane_{i + 1}",
                                                             "nodes": [[25, 0, z], [-25, 0, z]]}]}
             for i, z in enumerate(lanes)]
    paths.append({"name": "squad_retreat", "components": [{"type": "WaypointPath", "path_name": "retreat",
                                                           "nodes": [[-30, 0, lanes[4]], [-30, 0, 230]]}]})
    squad = [soldier(f"soldier_{i + 1}", [-18.0 - 4 * i, 0, z], f"squad_path_{i + 1}", zalehavaci=i in (2, 3),
                     alternative="squad_retreat" if i == 4 else None)
             for i, z in enumerate(lanes)]
    figures = [terrorist("terrorist_1", [-14.0, 0.9, 175.0]), terrorist("terrorist_2", [14.0, 0.9, 168.0]),
               terrorist("terrorist_3", [20.0, 0.9, 135.0])]
    gun = {"name": "terrorist_gun", "position": [15.0, 0.4, 168.0], "scale": [0.3, 0.3, 1.2], "components": [
        {"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer", "materials": ["wreck"]},
        {"type": "terrorist_kulomet_destroy", "ter": "terrorist_2"}]}
    return paths + squad + figures + [gun]


# The sensor view's heading display: the cylinder, on a layer of its own far below the world, seen
# by its own orthographic camera into a viewport inside the heading frames. The GUI frame is placed
# by the screen's width below an anchor at the top middle (the narrow-screen twin's anchor sits
# higher, so that the frame of a 640-pixel-high screen clears the sight); the viewport and the
# retained-UI frame round it are fractions of the screen chosen to lie inside that frame on every
# screen of the level's kind.
HEADING_LAYER = 27
HEADING_DEPTH = -5000.0
HEADING_VIEWPORTS = {False: (0.455, 0.578, 0.09, 0.048), True: (0.415, 0.64, 0.17, 0.08)}
HEADING_ANCHORS = {False: 1.0, True: 1.15}


def sensor_overlays(lo):
    """The overlays of the sensor view: the thermal or day-TV cross, the locked-target mark and the
    centre mark in the middle of the screen, and the heading tape (a cylinder turning with the
    sensor's yaw) with its two frames. After the aircraft: the cylinder finds "Flir_camera" when
    created."""
    x, y, w, h = HEADING_VIEWPORTS[lo]

    def mark(name, texture, side, script):
        return {"name": name, "position": [0.5, 0.5, 1], "components": [
            {"type": "ScreenTexture", "texture": texture, "pixel_inset": [-side / 2, -side / 2, side, side]},
            {"type": script, "cross": texture}]}

    def ui(name, anchors, size, sprite, scripts):
        return {"name": name, "components": [
            {"type": "RectTransform", "anchor_min": anchors[0], "anchor_max": anchors[1], "pivot": [0.5, 0.5],
             "anchored_position": [0, 0], "size_delta": size},
            {"type": "Image", "sprite": sprite, "raycast_target": False}, *scripts]}

    tape = visual("FLIR_cylinder", "Cylinder", "flir_heading_tape", scale=(2, 0.04, 2), layer=HEADING_LAYER)
    tape["components"].append({"type": "FLIR_cylinder", "flirTex": "flir_heading_tape"})
    return [
        {"name": "Sensor_overlays", "components": [{"type": "Canvas", "sort_order": 2}], "children": [
            ui("Sensor_cross", ([0.5, 0.5], [0.5, 0.5]), [128, 128], "sensor_cross",
               [{"type": "GUI_cross", "cross": "sensor_cross", "cross_DTV": "sensor_cross_dtv"}, {"type": "crosshair"}]),
            ui("FLIR_heading_frame", ([x, y], [round(x + w, 4), round(y + h, 4)]), [6, 6], "flir_tape_border",
               [{"type": "FLIR_heading_frame"}])]},
        mark("Sensor_cross_locked", "sensor_lock_mark", 96, "GUI_cross_TA"),
        mark("Sensor_cross_center", "sensor_center_mark", 32, "GUI_cross_center"),
        {"name": "GUI_FLIR_heading_frame", "position": [0.5, HEADING_ANCHORS[lo], 2], "components": [
            {"type": "ScreenTexture", "texture": "flir_heading_frame", "pixel_inset": [-100, -335, 200, 70]},
            {"type": "GUI_FLIR_heading_frame"}]},
        {"name": "FLIR_heading", "position": [0, HEADING_DEPTH, 0], "children": [
            {"name": "Camera_flirHeading", "position": [0, 0, -5], "components": [
                {"type": "Camera", "orthographic": True, "orthographic_size": 0.04, "near_clip_plane": 0.1,
                 "far_clip_plane": 10, "depth": 3, "rect": [x, y, w, h], "background_color": [0.03, 0.04, 0.05, 1],
                 "culling_mask": 1 << HEADING_LAYER}]},
            tape]},
    ]


# The missile models on the pylons, by aircraft: the member classes in the order of their places,
# (side, row) pairs under the stub wings, outboard of the rocket pods.
PYLON_MISSILES = {
    "apache": ["Hellfire_destroy", "Hellfire_destroy_1", "Hellfire_destroy_2", "Hellfire_destroy_3",
               "Hellfire_destroy_4", "Hellfire_destroy_5", "Hellfire_destroy_6", "Hellfire_destroy_7"],
    "comanche": ["Hellfire_destroy", "Hellfire_destroy_1", "Hellfire_destroy_2", "Hellfire_destroy_3",
                 "Hellfire_destroy_4", "Hellfire_destroy_5"],
    "kiowa": ["Hellfire_destroy_kiowa", "Hellfire_destroy_kiowa_1"],
}


def pylon_missiles(craft, children):
    """Adds the missile models of the aircraft's pylons, each with its member behaviour, which hides
    its model as the missiles leave and shows it again after a refuel: alternately left and right,
    outward from the pods, two rows when there are more than two a side."""
    members = PYLON_MISSILES.get(craft.key)
    if not members:
        return
    (w, h, l) = craft.body
    base_side, y, z = w / 2 + 1.05, -h * 0.15, l * 0.1
    per_side = (len(members) + 1) // 2
    columns = per_side if per_side <= 2 else (per_side + 1) // 2
    models = []
    for i, cls in enumerate(members):
        sign = -1 if i % 2 == 0 else 1
        place = i // 2
        column, row = place % columns, place // columns
        position = (round(sign * (base_side + 0.32 * column), 3), round(y - 0.32 * row, 3), round(z, 3))
        model = visual(f"pylon_missile_{i + 1}", "Cylinder", "missile", position=position, rotation=(90, 0, 0),
                       scale=(0.18, 0.8, 0.18))
        model["components"].append({"type": cls})
        models.append(model)
    children.append({"name": "Pylon_missiles", "children": models})


# The aircraft whose sensor view is a rifle gunner's scope: the utility helicopters with a gunner seat
# in the doors, where a marksman rides beside the door gun.
RIFLE_CARRIERS = ("uh60", "pavehawk")
# The sensor's yaw as the sensor view opens (the sensor look's yaw limits of the type), in degrees
# left of the nose: the rifle's practice squad stands along that line of sight.
RIFLE_SIGHT_YAW = {"uh60": -50.0, "pavehawk": -5.0}


def rifle(craft, children):
    """The scoped rifle of a rifle carrier: "M24_Gun" under the sensor camera (the scope), its ray
    along the camera's line of sight and its model in the lower right of the scope picture; and the
    rifle models of the outside view at the doors (the uh60's at both, the pavehawk's at the left one
    beside its door gun)."""
    if craft.key not in RIFLE_CARRIERS:
        return
    (w, h, l) = craft.body
    flir = next(c for c in children if c["name"] == "Flir_camera")
    flir.setdefault("children", []).append({"name": "M24_Gun", "components": [
        {"type": "ScopedRifle", "scope_camera": "Flir_camera", "zoomed_field_of_view": 8, "shots_per_second": 1,
         "bolt_cycle": 1.2, "bullet": "AS_Bullet", "bullet_speed": 805, "sway_amplitude": 0.3},
        {"type": "Sniper_gun", "sniper_gun_icon": "Flir_camera/M24_Gun/M24_model"}],
        "children": [visual("M24_model", "Cylinder", "fuselage", position=(0.2, -0.18, 0.8), rotation=(90, 0, 0),
                            scale=(0.03, 0.4, 0.03))]})
    side, y, z = round(w / 2 + 0.3, 3), round(h * 0.05, 3), round(l * 0.15 + 0.4, 3)

    def model(name, x):
        return visual(name, "Cylinder", "fuselage", position=(x, y, z), rotation=(90, 0, 0), scale=(0.08, 0.7, 0.08))

    if craft.key == "uh60":
        children += [model("Rifle_model_L", -side), model("Rifle_model_R", side),
                     {"name": "Rifle_views", "components": [{"type": "Gun_orbitView_enable_BOTH",
                                                             "gunOrbitView_model_L": "Rifle_model_L",
                                                             "gunOrbitView_model_R": "Rifle_model_R"}]}]
    else:
        children += [model("Rifle_model", -side),
                     {"name": "Rifle_views", "components": [{"type": "Gun_orbitView_enable",
                                                             "gunOrbitView_model": "Rifle_model"}]}]


def rifle_controls(place, craft):
    """The rifle's level objects in a rifle carrier's levels: the fire button under the door gun's
    (shown in the sensor view only), the scope crosshair the zoom button brings up (a screen texture
    over the whole picture, sized when shown), the rifle icon over the door-gun button outside the
    sensor view, and where the location has a target range, three soldiers standing on the practice
    ground in the scope's first line of sight from the left door: 45 m out on the line, and two
    further out a little to either side of it."""
    if craft.key not in RIFLE_CARRIERS:
        return []
    controls = {"name": "Rifle_controls", "components": [
        {"type": "Canvas", "sort_order": 1},
        {"type": "GunHanddle", "Guns": "player_Helicopter/Flir_camera/M24_Gun", "CrosshairZoom": "Rifle_crosshair",
         "ZoomIcon": "Sensor_buttons/Scope_button", "GunIcon": "Rifle_icon"},
        {"type": "Gun_disable", "Gun_icon": "Rifle_icon"}], "children": [
        {"name": "Rifle_fire_button", "components": [
            {"type": "RectTransform", "anchor_min": [1, 0], "anchor_max": [1, 0], "pivot": [1, 0],
             "anchored_position": [-206, 150], "size_delta": [130, 130]},
            {"type": "Image"}, {"type": "Button", "on_click": [{"method": "Sniper_Gun"}]},
            {"type": "GUI_gun_sniper", "tex": "rifle_btn"}]}]}
    crosshair = {"name": "Rifle_crosshair", "active": False, "position": [0, 0, 5],
                 "components": [{"type": "ScreenTexture", "texture": "scope_crosshair"}]}
    icon = {"name": "Rifle_icon", "position": [1, 0, 1],
            "components": [{"type": "ScreenTexture", "texture": "rifle_icon", "pixel_inset": [-326, 434, 120, 44]}]}
    squad = []
    if place.target_range:
        (w, h, l), yaw = craft.body, math.radians(RIFLE_SIGHT_YAW[craft.key])
        door_x, door_z = -(w / 2 + 0.4), l * 0.15
        ahead, right = (math.sin(yaw), math.cos(yaw)), (math.cos(yaw), -math.sin(yaw))
        for i, (out, side) in enumerate(((45.0, 0.0), (55.0, 3.0), (65.0, -3.0))):
            x = round(door_x + ahead[0] * out + right[0] * side, 2)
            z = round(door_z + ahead[1] * out + right[1] * side, 2)
            s = soldier(f"rifle_target_{i + 1}", [x, ground_at(place, x, z), z], zalehavaci=False)
            body = s["children"][0]["components"]
            next(c for c in body if c["type"] == "Destruct_soldier")["stojici_fire"] = True
            squad.append(s)
    return [controls, crosshair, icon, *squad]


def achievements():
    """The achievement holders: the award sound that the landing judge and a ship's deck play, and the
    copies of the totals."""
    return {"name": "_Achievements", "components": [
        {"type": "AudioSource", "clip": "achievement", "play_on_start": False},
        {"type": "_Achievement"}, {"type": "_Achievement_reset"}, {"type": "Game_Center"}]}


def level(place, craft, pad_y, lo, tutorial=False):
    loc, key, (w, h, l) = place.number, craft.key, craft.body
    name = f"{'LO_' if lo else ''}Level_{loc}_{key}{'_tutorial' if tutorial else ''}"
    what = "The tutorial flight" if tutorial else "Free flight"
    return name, {
        "description": f"{what} over location {loc} ({place.key}) in the {key}, starting on the base pad"
                       f"{' (narrow-screen twin)' if lo else ''}. Generated by src/tools/make_levels.py.",
        "objects": [
            loader(place, free_flight_marker=not tutorial),
            {"template": f"location_{loc}"},
            refuel_pad(pad_y),
            # Per-frame calls follow creation order: the lever (Paka_rotor) writes the rotor speed before
            # the flight model (helicopter_script) reads it in the same frame, so the model's altitude
            # ceiling has the last word.
            {"template": "flight_controls"},
            {"template": "sensor_buttons"},
            # The collider's lower face rests on the pad.
            {"template": f"aircraft_{key}", "position": [0, round(pad_y + 0.2 + (h + 0.6) / 2, 3), 0],
             **({"children": [underwater()]} if place.base == "carrier" else {})},
            # After the aircraft: the sea's behaviour finds the aircraft's body collider when created.
            *([sea(place)] if place.base == "carrier" else []),
            # After the controls: in the first level of a run its set-up must see GUI_rotor.simLevel.
            game_over(),
            achievements(),
            *([{"template": "gunner_buttons"}] if gunner_seat(craft) else []),
            *fire_buttons(craft),
            *rifle_controls(place, craft),
            *([{"template": "weapon_controls"}, sight()] if craft.armed else []),
            *([{"template": "target_range"}] if craft.armed and place.target_range else []),
            *(troops() if craft.armed and place.target_range else []),
            *rocket_buttons(craft),
            *tiltrotor_controls(craft),
            *screen_readouts(craft),
            *([enemy_gun_position(place, craft), enemy_launcher_position(place)]
              if craft.armed and place.target_range else []),
            {"template": "cockpit_hud"},
            *sensor_overlays(lo),
            *minimap(place),
            {"template": "pause_menu", "children": [sound_levels.gate()]},
            *pilot_aids(tutorial),
            *gear_buttons(craft),
            *(tutorial_levels.tutorial_hints(craft, lo) if tutorial else []),
            *scenery_levels.level_tiles(place, craft, tutorial),
            *scenery_levels.level_props(place, craft, tutorial),
            *scenery_levels.carrier_props(place, pad_y, tutorial),
            *sound_levels.level_objects(),
        ],
    }


def tilt_nacelles(craft, main_rotor):
    """The tilt-rotor's two nacelles on the wing tips of the main rotor object, each turning about its
    own x axis (-90 rotors up, -3 rotors forward) and carrying its pod and rotor disc on an axis
    turned a quarter back, so the disc lies flat when the nacelle stands at -90. The main rotor's
    volume and blades (rotor_damage) stay where they were and never turn."""
    if craft.rotors != "tiltrotor":
        return
    span = craft.rotor_span
    discs = ("main_Rotor_disc_left", "main_Rotor_disc_right")
    main_rotor["children"] = [c for c in main_rotor["children"] if c["name"] not in discs]
    for side, x in (("left", -7), ("right", 7)):
        main_rotor["children"].append({
            "name": f"Nacelle_{side}", "layer": 2, "position": [x, 0, 0], "rotation": [-90, 0, 0],
            "components": [{"type": "Rotor_angle"}],
            "children": [{"name": f"Nacelle_{side}_axis", "layer": 2, "rotation": [90, 0, 0], "children": [
                visual(f"Nacelle_{side}_pod", "Cube", "fuselage", position=(0, -0.4, 0), scale=(1, 2.2, 1)),
                visual(f"main_Rotor_disc_{side}", "Cylinder", "rotor", position=(0, 0.8, 0),
                       scale=(span, 0.02, span))]}]})


def tiltrotor_controls(craft):
    """The tilt-rotor's mode panel on the left, above the engine button and clear of the pedals: the
    mode lever (a slider that glides to the mode's place), the three readiness lamps over the three
    mode buttons, on the panel background, and the stand-alone plane-mode toggle beside it."""
    if craft.rotors != "tiltrotor":
        return []
    root = "V22_modes"

    def rect(x, y, w, h):
        return {"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [0, 0], "pivot": [0, 0],
                "anchored_position": [x, y], "size_delta": [w, h]}

    def mode_button(name, cls, handler, key, x):
        return {"name": name, "components": [
            rect(x, 8, 76, 56), {"type": "Image", "sprite": f"v22_{key}_off"},
            {"type": "Button", "on_click": [{"method": handler}]},
            {"type": "AudioSource", "clip": "bingo", "play_on_start": False},
            {"type": cls, "Off_texture": f"v22_{key}_off", "On_texture": f"v22_{key}_on",
             "v22_packa_audio": f"{root}/V22_bar/V22_lever", "tex": f"{root}/V22_bar/{name}"}]}

    def lamp(name, cls, key, x):
        return {"name": name, "components": [
            rect(x, 72, 76, 26), {"type": "Image", "sprite": f"v22_lamp_{key}", "color": [0.2, 1, 0.2, 1],
                                  "raycast_target": False},
            {"type": cls}]}

    lever = f"{root}/V22_bar/V22_lever"
    panel = {"name": "V22_bar", "components": [
        rect(20, 220, 252, 160), {"type": "Image", "color": [0.08, 0.08, 0.1, 0.6], "raycast_target": False},
        {"type": "GUI_v22_bar"}], "children": [
        lamp("Lamp_VERTI", "GUI_v22_bar_kontrolka_VERTI", "verti", 8),
        lamp("Lamp_TO", "GUI_v22_bar_kontrolka_TO", "to", 88),
        lamp("Lamp_FLIGHT", "GUI_v22_bar_kontrolka", "flight", 168),
        mode_button("Button_VERTI", "GUI_v22_btn_verti", "V22_BTN_VERTI", "verti", 8),
        mode_button("Button_TO", "GUI_v22_btn_tq", "V22_BTN_TO", "to", 88),
        mode_button("Button_FLIGHT", "GUI_v22_btn_flight", "V22_BTN_FLIGHT", "flight", 168),
        # The lever shows the mode; only the buttons change it.
        {"name": "V22_lever", "components": [
            rect(40, 108, 172, 44), {"type": "Image", "sprite": "v22_lever_back", "raycast_target": False},
            {"type": "Slider", "value": 0, "interactable": False, "direction": "left_to_right",
             "handle_rect": f"{lever}/V22_lever_knob", "fill_rect": f"{lever}/V22_lever_fill"},
            {"type": "AudioSource", "clip": "click", "play_on_start": False},
            {"type": "v22_paka", "pakaImage": f"{lever}/V22_lever_knob", "podkladImage": lever,
             "podkladVyplnImage": f"{lever}/V22_lever_fill"}], "children": [
            {"name": "V22_lever_fill", "components": [
                {"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [1, 1], "size_delta": [0, 0]},
                {"type": "Image", "color": [0.3, 0.6, 0.35, 0.5], "raycast_target": False}]},
            {"name": "V22_lever_knob", "components": [
                {"type": "RectTransform", "size_delta": [64, 44]},
                {"type": "Image", "sprite": "v22_lever_knob", "raycast_target": False}]}]}]}
    toggle = {"name": "Plane_mode", "position": [0, 0, 1], "components": [
        {"type": "ScreenTexture", "texture": "plane_mode_off", "pixel_inset": [284, 220, 80, 80]},
        {"type": "AudioSource", "clip": "click", "play_on_start": False},
        {"type": "planeMode", "texOn": "plane_mode_on", "texOff": "plane_mode_off"}]}
    return [{"name": root, "components": [{"type": "Canvas", "sort_order": 1}], "children": [panel]}, toggle]


def banner(name, cls, field, texture, sound):
    """A result banner: a screen-space picture in the middle of the screen with its sound."""
    return {"name": name, "position": [0.5, 0.5, 1], "components": [
        {"type": "ScreenTexture", "texture": texture, "pixel_inset": [-256, -128, 512, 256]},
        {"type": "AudioSource", "clip": sound, "play_on_start": False},
        {"type": cls, field: texture}]}


def failed_banner(fields):
    """The mission-failed banner; `fields`: its behaviour's fields from the content modules (the
    target whose loss fails the mission)."""
    o = banner("Mission_failed", "Mission_failed", "GUI_missionFailed", "mission_failed_banner", "mission_failed")
    o["components"][-1].update(fields)
    return o


# A waypoint volume: wide and tall enough to fly through at any sensible height, on layer 2 (like the
# pad's volume) so the flight data's ground ray passes through it. Its beacon, a lamp on a mast, stands
# in the middle below the height the marker leads to, and outlives the volume.
WAYPOINT_SIZE = (80, 240, 80)
BEACON_HEIGHT = 35.0


def waypoints(place, points, first=1):
    """The mission's waypoint volumes `first`, `first` + 1, ... and their beacons, over the ground at
    (x, z)."""
    volumes, beacons = [], []
    for k, (x, z) in enumerate(points, first):
        y = round(ground_at(place, x, z), 2)
        volumes.append({"name": f"Waypoint_{k}", "layer": 2, "position": [x, y, z], "components": [
            {"type": "BoxCollider", "is_trigger": True, "size": list(WAYPOINT_SIZE),
             "center": [0, WAYPOINT_SIZE[1] / 2, 0]},
            {"type": f"waypoint{k}"}]})
        lamp = visual(f"Beacon_{k}", "Sphere", "beacon", position=(x, round(y + BEACON_HEIGHT, 2), z), scale=(14, 14, 14),
                      layer=0)
        lamp["components"].append({"type": f"w{k}"})
        beacons += [lamp, visual(f"Mast_{k}", "Cube", "pad", position=(x, round(y + BEACON_HEIGHT / 2, 2), z),
                                 scale=(1.5, BEACON_HEIGHT, 1.5), layer=0)]
    return ([{"name": "Waypoints", "children": volumes}, {"name": "Beacons", "children": beacons}]
            if points else [])


# Each zone's sound: a soldier boarding or leaving, the landing recorded, the hoist's winch, the rope's slide.
ZONE_SOUNDS = {"trigger_landing_vip": "zone_landed", "Rescue_trigger": "hoist", "Rope_trigger": "fast_rope"}
ZONE_POINT_HEIGHT = 4.5  # the marker's point above a zone's floor


def zone_pad_top(place, z):
    """A landing zone's pad lies level just above the highest ground under it, so the aircraft
    sets down flat on a slope; a hover zone's floor is the ground at its middle."""
    if not z.pad:
        return ground_at(place, *z.at)
    w, _, d = z.size
    h = math.radians(z.heading)
    under = [ground_at(place, z.at[0] + math.cos(h) * dx + math.sin(h) * dz, z.at[1] - math.sin(h) * dx + math.cos(h) * dz)
             for dx in (-w / 2, 0, w / 2) for dz in (-d / 2, 0, d / 2)]
    return max(under) + 0.3


def zones(place, level, fields=None):
    """The mission's zones under "Zones": each "Zone_<k>" a trigger volume on layer 2 (the flight
    data's ground ray passes through) with its sound and behaviour, standing on "Zone_<k>_pad": a flat
    pad reaching down into the ground, and the marker's point. The pad is the volume's sibling, so a
    zone switched off leaves its pad in place. `fields`: per zone number, the behaviour's fields."""
    objects, fields = [], fields or {}
    for k, z in enumerate(level.zones, 1):
        (x, zz), (w, h, d) = z.at, z.size
        top = round(zone_pad_top(place, z), 2)
        low = min(ground_at(place, x + dx, zz + dz) for dx in (-w / 2, w / 2) for dz in (-d / 2, d / 2))
        depth = round(top - low + 1.0, 2)
        sound = [] if z.type == "trigger_landing_in_31" else [
            {"type": "AudioSource", "clip": ZONE_SOUNDS.get(z.type, "troop_step"), "play_on_start": False}]
        # The volume reaches half a metre into the pad, so a body resting on the pad is inside it.
        objects.append({"name": f"Zone_{k}", "layer": 2, "position": [x, top, zz], "rotation": [0, z.heading, 0],
                        "components": [{"type": "BoxCollider", "is_trigger": True, "size": [w, h, d],
                                        "center": [0, round(h / 2 - 0.5, 2), 0]}, *sound,
                                       {"type": z.type, **fields.get(k, {})}]})
        mark = {"name": f"Zone_{k}_pad", "position": [x, top, zz], "rotation": [0, z.heading, 0],
                "children": [{"name": f"Zone_{k}_point", "position": [0, ZONE_POINT_HEIGHT, 0]}]}
        if z.pad:
            mark["children"].append({"name": f"Zone_{k}_floor", "position": [0, -depth / 2, 0], "scale": [w, depth, d],
                                     "components": [{"type": "MeshFilter", "mesh": "Cube"},
                                                    {"type": "MeshRenderer", "materials": ["landing_zone"]},
                                                    {"type": "BoxCollider"}]})
        objects.append(mark)
    return [{"name": "Zones", "children": objects}] if objects else []


# A group's launcher stands off the column's side, so the zone it guards reaches over the whole group
# and a little beyond; an attack from outside the zone meets no rockets.
DEFENCE_OFFSET = 60.0


GROUP_MEMBER = {"vehicles": "vehicle", "soldiers": "soldier", "radars": "radar"}


def group_member(place, g, name, x, z):
    """One member of a group at (x, z) on the ground: a vehicle (destroyed, or hidden and back later
    with a rigid body), a standing soldier (killed: his root falls as a rigid body), a radar (a mast
    and dish building, destroyed) or a laser target."""
    y = ground_at(place, x, z)
    if g.kind == "soldiers":
        return soldier(name, [x, y, z], zalehavaci=False)
    if g.kind == "laser_targets":
        return {"name": name, "position": [x, round(y + 3, 2), z], "scale": [6, 6, 6], "components": [
            {"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer", "materials": ["laser_target"]},
            {"type": "BoxCollider"}]}
    if g.kind == "radars":
        return {"name": name, "tag": "Enemy", "position": [x, round(y + 5, 2), z], "rotation": [0, g.heading, 0],
                "components": [{"type": "BoxCollider", "size": [4, 10, 4]},
                               {"type": "Destruct_building", "explosion_Prefab": "explosion", "vrak_Prefab": "building_wreck"}],
                "children": [visual(f"{name}_mast", "Cube", "building", scale=(1.5, 10, 1.5), layer=0),
                             visual(f"{name}_dish", "Cube", "wreck", position=(0, 5, 0), rotation=(20, 0, 0),
                                    scale=(7, 4, 0.6), layer=0)]}
    body = [{"type": "Rigidbody", "mass": 12000, "is_kinematic": True}] if g.rigid else []
    return {"name": name, "tag": "Enemy", "position": [x, round(y + 1.5, 2), z], "rotation": [0, g.heading, 0],
            "scale": [3, 3, 6], "components": [
                {"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer", "materials": ["vehicle"]},
                {"type": "BoxCollider"}, *body,
                {"type": "Destruct", "explosion_Prefab": "explosion", "vrak_Prefab": "vehicle_wreck"}]}


def enemy_groups(place, groups):
    """The mission's groups under "Groups": each a column of members from its point along its heading,
    with its launcher beside it. Returns the objects and, per rule list, the paths of its members in
    order. Members are named by kind, group and place in the column ("vehicle_2_3"); laser targets
    take the names the sight knows them by, "target1" to "target3"."""
    objects, lists = [], {name: [] for name in game_data.GROUP_LISTS}
    for k, g in enumerate(groups, 1):
        h = math.radians(g.heading)
        ahead, side = (math.sin(h), math.cos(h)), (math.cos(h), -math.sin(h))
        members = []
        for i in range(g.count):
            x = round(g.at[0] + ahead[0] * g.spacing * i, 2)
            z = round(g.at[1] + ahead[1] * g.spacing * i, 2)
            name = f"target{i + 1}" if g.kind == "laser_targets" else f"{GROUP_MEMBER[g.kind]}_{k}_{i + 1}"
            members.append(group_member(place, g, name, x, z))
            lists[g.list].append(f"Groups/Group_{k}/{name}")
        length = g.spacing * (g.count - 1)
        cx, cz = g.at[0] + ahead[0] * length / 2, g.at[1] + ahead[1] * length / 2
        group = {"name": f"Group_{k}", "children": members}
        if g.defence == "launcher":
            lx, lz = round(cx + side[0] * DEFENCE_OFFSET, 2), round(cz + side[1] * DEFENCE_OFFSET, 2)
            radius = round(length / 2 + DEFENCE_OFFSET + 80)
            group["children"] += [
                rocket_turret(place, "Launcher", "raketomet_rotation", "spawnPoint", lx, lz, "enemy_rocket", {}),
                rocket_zone(place, "Launcher_zone", "rocket_radius", lx, lz, radius)]
        objects.append(group)
    lists.pop("none")
    return ([{"name": "Groups", "children": objects}] if objects else []), lists


def radar_panel():
    """Mission 38's radar panel: a picture with its sound and a line of text, shown for 5 s when the
    first radar site falls."""
    return {"name": "Radar_panel_canvas", "components": [{"type": "Canvas", "sort_order": 2}], "children": [
        {"name": "Radar_panel", "components": [
            {"type": "RectTransform", "anchor_min": [0.5, 1], "anchor_max": [0.5, 1], "pivot": [0.5, 1],
             "anchored_position": [0, -150], "size_delta": [420, 90]},
            {"type": "Image", "color": [0.1, 0.15, 0.25, 0.8], "raycast_target": False},
            {"type": "AudioSource", "clip": "return_to_base", "play_on_start": False}]},
        {"name": "Radar_panel_text", "components": [
            {"type": "RectTransform", "anchor_min": [0.5, 1], "anchor_max": [0.5, 1], "pivot": [0.5, 1],
             "anchored_position": [0, -170], "size_delta": [400, 50]},
            {"type": "Text", "text": "RADAR SITE DESTROYED", "font_size": 28, "alignment": "middle_center"}]}]}


def laser_sight(sight_object, group, count):
    """A level with laser targets runs the sensor sight in laser-only mode, so that it tells which target
    lies under it for the laser-mark button, and draws the marks over the targets of group `group`."""
    for c in sight_object["components"]:
        if c["type"] == "target_helfires":
            c["Laser_only"] = True
    sight_object["components"].append(
        {"type": "target_laser_mark", "cTexture": "lock_box_sensor", "FlirCamera": "player_Helicopter/Flir_camera",
         "xOffset": -50, "yOffset": 50, "Laser_only": True,
         **{f"targetPos{i}": f"Groups/Group_{group}/target{i}" for i in range(1, count + 1)}})


def group_centre(place, g):
    h = math.radians(g.heading)
    length = g.spacing * (g.count - 1)
    x, z = round(g.at[0] + math.sin(h) * length / 2, 2), round(g.at[1] + math.cos(h) * length / 2, 2)
    return [x, round(ground_at(place, x, z) + 4.5, 2), z]


def marker_points(level):
    """The objective marker's points `target` .. `target5`: as described, else the waypoints' beacons in
    order and then the pad; the pad fills the rest, so every point the marker can choose exists."""
    names = list(level.marker) or [f"w{k}" for k in range(level.first_waypoint,
                                                          level.first_waypoint + len(level.waypoints))] + ["pad"]
    names += ["pad"] * (5 - len(names))
    # A vehicle's point stands where the vehicle starts: the vehicle itself may be destroyed.
    path = {"pad": "Refuel", "w": "Beacons/Beacon_{}", "v": "Objective_points/Vehicle_{}",
            "g": "Objective_points/Group_{}", "z": "Zones/Zone_{0}_pad/Zone_{0}_point"}
    return [path["pad"] if n == "pad" else path[n[0]].format(n[1:]) for n in names]


def objective_cursor(level):
    """The objective cursor and marker on the aircraft: the marker in the HUD's three colours."""
    fields = dict(zip(("target", "target2", "target3", "target4", "target5"), marker_points(level)))
    return {"type": "target_waypoint", **fields, "aTexture": "objective_marker_green",
            "bTexture": "objective_marker_red", "cTexture": "objective_marker_yellow",
            "CockpitCamera": "player_Helicopter/Cockpit_camera"}


def mission(data, row, lo):
    """A mission level: the level of its aircraft over its location, with the objective cursor and
    marker on the aircraft, the waypoint volumes and beacons, the enemy vehicles, the mission's rule,
    its result and return-to-base banners and its objective picture for the pause screen."""
    number, key, level_desc = row.scene_number, row.aircraft, row.level
    loc, targets = level_desc.location, level_desc.vehicles
    place = data.locations[loc]
    _, pad_y, _ = location(place)
    name, scene = level(place, data.aircraft[key], pad_y, lo)
    scenery_levels.free_flight_only(scene["objects"])
    name = f"{'LO_' if lo else ''}mission{number}"
    objects = scene["objects"]
    heli = next(o for o in objects if o.get("template") == f"aircraft_{key}")
    heli["components"] = [objective_cursor(level_desc)]
    enemies = []
    for i, (x, z) in enumerate(targets):
        enemies.append({"name": f"enemy_{i + 1}", "tag": "Enemy", "position": [x, 1.5, z], "scale": [3, 3, 6],
                        "components": [{"type": "MeshFilter", "mesh": "Cube"},
                                       {"type": "MeshRenderer", "materials": ["vehicle"]}, {"type": "BoxCollider"},
                                       {"type": "Rigidbody", "mass": 12000, "is_kinematic": True},
                                       {"type": "Destruct", "explosion_Prefab": "explosion", "vrak_Prefab": "vehicle_wreck"}]})
    groups, lists = enemy_groups(place, level_desc.groups)
    laser_targets = [k for k, g in enumerate(level_desc.groups, 1) if g.kind == "laser_targets"]
    if laser_targets:
        sight_object = next(o for o in objects if o.get("name") == "Sight")
        laser_sight(sight_object, laser_targets[0], level_desc.groups[laser_targets[0] - 1].count)
    rule = {"type": f"Complete_mission_{number}"}
    enemy = [f"Targets/enemy_{i + 1}" for i in range(len(targets))] + lists["enemy"]
    if enemy:
        rule["enemy"] = enemy
    for listed, members in lists.items():
        if members and listed != "enemy":
            rule[listed] = members
    if number == 38:
        rule.update({"TextCanvas": "Radar_panel_canvas/Radar_panel", "textRadar": "Radar_panel_canvas/Radar_panel_text"})
    vehicle_points = sorted({int(n[1:]) for n in level_desc.marker if n[0] == "v"})
    points = [{"name": f"Vehicle_{k}", "position": [targets[k - 1][0], 4.5, targets[k - 1][1]]} for k in vehicle_points]
    points += [{"name": f"Group_{k}", "position": group_centre(place, level_desc.groups[k - 1])}
               for k in sorted({int(n[1:]) for n in level_desc.marker if n[0] == "g"})]
    kit = types.SimpleNamespace(ml=sys.modules[__name__], data=data, place=place, craft=data.aircraft[key],
                                pad_y=pad_y, level=level_desc, number=number, lo=lo, objects=objects, rule=rule,
                                aircraft_object=heli, zone_fields={}, failed_fields={})
    extra = [o for module in game_data.content_modules() for o in module.build(kit)]
    objects += [
        *waypoints(place, level_desc.waypoints, level_desc.first_waypoint),
        *zones(place, level_desc, kit.zone_fields),
        *extra,
        *sound_levels.mission_objects(kit, extra),
        *groups,
        *([{"name": "Objective_points", "children": points}] if points else []),
        *([{"name": "Targets", "children": enemies}] if enemies else []),
        {"name": "mission_GO"},
        {"name": "Mission_rules", "components": [rule]},
        *([radar_panel()] if number == 38 else []),
        banner("Mission_complete", "Mission_complete", "guiComplete", "mission_complete_banner", "mission_complete"),
        failed_banner(kit.failed_fields),
        # In the middle, where the screen is clearest; under a result banner shown at the same time.
        {"name": "Return_to_base", "position": [0.5, 0.5, 0.5], "components": [
            {"type": "ScreenTexture", "texture": f"return_to_base_mission{number}_1", "enabled": False,
             "pixel_inset": [-256, -64, 512, 128]},
            {"type": "AudioSource", "clip": "return_to_base", "play_on_start": False},
            {"type": "Return_to_base", "tex": f"return_to_base_mission{number}_1",
             "tex_2": f"return_to_base_mission{number}_2"}]},
        {"name": "Objective", "position": [0.5, 0.5, 0], "components": [
            {"type": "ScreenTexture", "texture": f"objective_mission{number}", "pixel_inset": [-192, 116, 384, 192]},
            {"type": "GUI_objective", "objective": f"objective_mission{number}"}]},
    ]
    for module in game_data.content_modules():
        if hasattr(module, "finish"):
            module.finish(kit)
    look_levels.dress(kit)
    what = []
    if level_desc.waypoints:
        what.append(f"fly through {len(level_desc.waypoints)} waypoints")
    if targets:
        what.append(f"destroy {len(targets)} vehicles")
    for g in level_desc.groups:
        verb = {"vehicles": "destroy", "radars": "destroy", "soldiers": "kill", "laser_targets": "laser-mark"}[g.kind]
        what.append(f"{verb} a group of {g.count} {g.kind.replace('_', ' ')}"
                    f"{' defended by a launcher' if g.defence == 'launcher' else ''}")
    scene["description"] = (f"Mission {number}: the {key} over location {loc} ({place.key}); {' and '.join(what)} "
                            f"and land back on the pad{' (narrow-screen twin)' if lo else ''}. "
                            "Generated by src/tools/make_levels.py.")
    return name, scene


def main():
    root = game_data.content_root("make_levels", __doc__, os.path.join(os.path.dirname(__file__), "..", "..", "content"))
    data = game_data.load_or_exit("make_levels")
    count = 0
    write(os.path.join(root, "templates", "cockpit_hud.json"), cockpit_hud())
    write(os.path.join(root, "templates", "free_flight_marker.json"), free_flight_marker())
    write(os.path.join(root, "materials", "landing_zone.json"), {"shader": "Standard", "color": [0.85, 0.45, 0.1, 1]})
    write(os.path.join(root, "materials", "beacon.json"), {"shader": "Standard", "color": [1, 0.92156863, 0.015686275, 1]})
    for name, tmpl in water_templates().items():
        write(os.path.join(root, "templates", f"{name}.json"), tmpl)
    for name, tmpl in scenery_levels.templates(data.locations.values()).items():
        write(os.path.join(root, "templates", f"{name}.json"), tmpl)
    for name, material in {**water_materials(), **look_levels.materials()}.items():
        write(os.path.join(root, "materials", f"{name}.json"), material)
    write(os.path.join(root, "templates", "soldier.json"), {
        "description": "A foot soldier standing; generated by src/tools/make_levels.py.",
        "object": soldier("soldier", [0, 0, 0])})
    write(os.path.join(root, "templates", "terrorist.json"), {
        "description": "A terrorist standing and firing; generated by src/tools/make_levels.py.",
        "object": terrorist("terrorist", [0, 0.9, 0], ".")})
    for craft in data.aircraft.values():
        write(os.path.join(root, "templates", f"aircraft_{craft.key}.json"), aircraft(craft))
    for place in data.locations.values():
        loc = place.number
        write(os.path.join(root, "materials", f"ground_{loc}.json"), {"shader": "Standard", "color": list(place.colour) + [1]})
        tmpl, pad_y, terrain = location(place)
        write(os.path.join(root, "templates", f"location_{loc}.json"), tmpl)
        write(os.path.join(root, "templates", f"location_{loc}_night.json"), look_levels.night_location(tmpl))
        write(os.path.join(root, "templates", f"terrain_{loc}.json"), terrain)
        for craft in data.aircraft.values():
            for lo in (False, True):
                if lo and not craft.lo:
                    continue
                name, scene = level(place, craft, pad_y, lo)
                write(os.path.join(root, "scenes", f"{name}.json"), scene)
                count += 1
    # Tutorials are flown over one location and every one has its "LO_" twin.
    place = data.tutorial_location
    _, pad_y, _ = location(place)
    for craft in data.aircraft.values():
        if not craft.tutorial:
            continue
        for lo in (False, True):
            name, scene = level(place, craft, pad_y, lo, tutorial=True)
            write(os.path.join(root, "scenes", f"{name}.json"), scene)
            count += 1
    for name, scene in tutorial_levels.nevada_levels(sys.modules[__name__], data):
        write(os.path.join(root, "scenes", f"{name}.json"), scene)
        count += 1
    for row in data.mission_levels():
        for lo in (False, True) if row.lo else (False,):
            name, scene = mission(data, row, lo)
            write(os.path.join(root, "scenes", f"{name}.json"), scene)
            count += 1
    print(f"make_levels: {len(data.aircraft)} aircraft, {len(data.locations)} locations, {count} levels in "
          f"{os.path.normpath(root)}")


if __name__ == "__main__":
    main()
