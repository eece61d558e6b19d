"""Mission content: the props of the city-limit, radar, airstrike and firefighting missions.

- mission 11: the enemy column's lead vehicle (the first member of the level's first group) drives
  along a road toward a town; "City_trigger", the volume at the town's edge, fails the mission when
  the lead vehicle reaches it (a watch inside the vehicle carries the "City_trigger" behaviour), so the player has
  to stop it first.
- mission 28: the radar volume ("Radar_coverage"), spotting the aircraft above 120 ft and so
  failing the mission; six soldiers in the cabin who leave by the fast ropes over the rope zone and
  the six who appear by the VIP zone once the aircraft has landed there (the objective); and the
  note shown on entering the target area (the objective, then the way home once the squad is out).
- mission 41: a lake (tagged "water") to fill the hanging hose's tank from, two fires with their
  flames, the hose (straight low down, jointed higher up) and its end under the aircraft, the tank
  gauge and the drop button; the marker leads to the lake, then the first fire, then the pad.
- mission 36: the called-in airstrike: once the four targets are down, the strike jet ("Airstrike")
  flies in from the far side of a silo and, arriving in the strike volume ("Airstrike_zone"), destroys
  the silo 10 s later; a line of text announces the call and the jet's arrival.

A level's "props" field places what the groups do not: {"city": [x, z], "silo": [x, z], "lake",
"fire1", "fire2": [x, z] (mission 41 needs these three)}, metres
from the base pad; "radar": [x, z, w, d] (the radar volume's middle and size; by default 1000 m
square around the rope zone) and "area": [x, z, w, d] (the volume whose entry shows mission 28's
note; by default 600 m square around the zones' middle). The city lies 700 m ahead of the first group along its heading by default, the silo
250 m beyond the first group's last member.
"""

import math
import sys

FIELDS = ("props",)  # the level fields this module reads

POINTS = ("city", "silo", "lake", "fire1", "fire2")
AREAS = ("radar", "area")
MISSIONS = (11, 28, 36, 41)
HOSE_LENGTH = 10.0  # below the belly: dipped into the water from a hover at about 9 m
HOSE_END_ASIDE = 0.8  # metres off the aircraft's middle line
WAVE_WIDTH = 5.0  # the lake shore's wave strips, across the shore
WAVE_ON_LAND = 1.5  # of that, over the bank
LAKE_SIZE = (70, 4, 70)
FIRE_SIZE = (50, 300, 50)  # the volume the aircraft has to be in while it drops the water
WATER_PORTION = "water_drop"  # one portion of falling water: a short-lived spray
SQUAD = 6  # the soldiers of the fast-rope chain
FAST_ROPE_LENGTH = 14.0
RADAR_HEIGHT = 600.0  # the radar volume's height: any flight over it is inside
CITY_DISTANCE = 700.0
CITY_SIZE = (200, 60, 60)  # the volume across the road, tall enough for the vehicle
CONVOY_SPEED = 4.0  # m/s: the lead vehicle reaches the town about three minutes after the start
SILO_DISTANCE = 250.0
STRIKE_SPEED = 90.0  # m/s, the jet's run
STRIKE_RUN = 1800.0  # m from its start to the silo
STRIKE_HEIGHT = 150.0


def check(r, desc, here, data):
    """This module's level fields of `desc`, checked with the reader `r` (faults name the file and `here`)."""
    props = r.get(desc, "props", here, dict, None, required=False)
    if props is None:
        return {}
    where = f"{here}.props"
    r.unknown(props, POINTS + AREAS, where)
    points = {}
    for key, value in props.items():
        at = r.numbers(value, f"{where}.{key}", 4 if key in AREAS else 2)
        if key in AREAS and min(at[2:]) <= 0:
            r.fail(f"{where}.{key}", f"{value}: the width and depth are positive")
            at = at[:2]
        if any(abs(c) > 1800 for c in at[:2]):
            r.fail(f"{where}.{key}", f"{value} lies off the location (x and z within 1800 m)")
        points[key] = tuple(at)
    return {"props": points}


def _fail(kit, message):
    sys.exit(f"src/tools/data/missions.json: the level of mission{kit.number}: {message}")


def _first_group(kit, kind):
    if not kit.level.groups or kit.level.groups[0].kind != kind:
        _fail(kit, f"the level's first group must be {kind}")
    return kit.level.groups[0]


def _ahead(g, distance):
    h = math.radians(g.heading)
    return round(g.at[0] + math.sin(h) * distance, 2), round(g.at[1] + math.cos(h) * distance, 2)


def _point(kit, key, default):
    return kit.level.extras.get("props", {}).get(key, default)


def _on_ground(kit, x, z, up=0.0):
    return [x, round(kit.ml.ground_at(kit.place, x, z) + up, 2), z]


def _text_panel(name, text, y):
    """A line of text high on the screen, off until its behaviour shows it."""
    return {"name": name, "active": False, "components": [
        {"type": "RectTransform", "anchor_min": [0.5, 1], "anchor_max": [0.5, 1], "pivot": [0.5, 1],
         "anchored_position": [0, y], "size_delta": [520, 50]},
        {"type": "Text", "text": text, "font_size": 28, "alignment": "middle_center", "raycast_target": False}]}


# --- missions --------------------------------------------------------------------------------------


def mission11(kit):
    g = _first_group(kit, "vehicles")
    x, z = _point(kit, "city", _ahead(g, CITY_DISTANCE))
    w, h, d = CITY_SIZE
    y = kit.ml.ground_at(kit.place, x, z)
    road_heading = round(math.degrees(math.atan2(x - g.at[0], z - g.at[1])), 1)
    volume = {"name": "City_trigger", "layer": 2, "position": [x, round(y, 2), z], "rotation": [0, road_heading, 0],
              "components": [{"type": "BoxCollider", "is_trigger": True, "size": [w, h, d], "center": [0, h / 2, 0]}]}
    # A few blocks of houses beyond the limit.
    houses = []
    hd = math.atan2(x - g.at[0], z - g.at[1])  # the road's heading
    ahead, side = (math.sin(hd), math.cos(hd)), (math.cos(hd), -math.sin(hd))
    for i in range(6):
        along, across = 60 + 35 * (i // 3), -50 + 50 * (i % 3)
        hx = round(x + ahead[0] * along + side[0] * across, 2)
        hz = round(z + ahead[1] * along + side[1] * across, 2)
        tall = 8 + 4 * (i % 2)
        houses.append(kit.ml.visual(f"House_{i + 1}", "Cube", "building", position=_on_ground(kit, hx, hz, tall / 2),
                                    rotation=(0, round(math.degrees(hd), 1), 0), scale=(18, tall, 14), layer=0))
    # The road the lead vehicle drives, from where it stands to well inside the town.
    end = (round(x + ahead[0] * 80, 2), round(z + ahead[1] * 80, 2))
    road = {"name": "Convoy_road", "components": [{"type": "WaypointPath", "path_name": "convoy_road", "nodes": [
        _on_ground(kit, *g.at, 1.5), _on_ground(kit, x, z, 1.5), _on_ground(kit, *end, 1.5)]}]}
    kit.watched = "Groups/Group_1/vehicle_1_1"
    return [volume, {"name": "City", "children": houses}, road]


def _zone(kit, kind):
    for k, z in enumerate(kit.level.zones, 1):
        if z.type == kind:
            return k, z
    _fail(kit, f"the level needs a {kind} zone")


def _volume(kit, name, x, z, w, d, components):
    """A tall box volume over the ground at (x, z), on layer 2 so the ground ray passes through."""
    y = round(kit.ml.ground_at(kit.place, x, z) - 50, 2)
    return {"name": name, "layer": 2, "position": [x, y, z], "components": [
        {"type": "BoxCollider", "is_trigger": True, "size": [w, RADAR_HEIGHT, d], "center": [0, RADAR_HEIGHT / 2, 0]},
        *components]}


def mission28(kit):
    import rescue_levels
    rope_k, rope = _zone(kit, "Rope_trigger")
    vip_k, vip = _zone(kit, "trigger_landing_vip")
    kit.zone_fields[rope_k] = {"player_collider": "player_Helicopter/Collider", "ropes": "player_Helicopter/Fast_ropes"}
    w, h, l = kit.craft.body
    belly = -h / 2
    seats = [rescue_levels.figure(kit, f"Cabin_soldier_{i + 1}",
                                  [round(0.5 * (1 if i % 2 else -1), 2), round(belly + 0.1, 2), round(-0.8 + 0.8 * (i // 2), 2)],
                                  heading=90 if i % 2 else -90, seated=True) for i in range(SQUAD)]
    ropes = {"name": "Fast_ropes", "children": [
        kit.ml.visual(f"Fast_rope_{side}", "Cylinder", "wreck", position=(x, round(belly - FAST_ROPE_LENGTH / 2, 2), 0.3),
                      scale=(0.08, FAST_ROPE_LENGTH / 2, 0.08), layer=0)
        for side, x in (("left", round(-w / 2 - 0.3, 2)), ("right", round(w / 2 + 0.3, 2)))]}
    kit.aircraft_object.setdefault("children", []).extend([*seats, ropes])
    # The squad appears in a file beside the VIP zone, off its pad.
    hd = math.radians(vip.heading)
    out = vip.size[0] / 2 + 8
    px, pz = vip.at[0] + math.cos(hd) * out, vip.at[1] - math.sin(hd) * out
    squad = [rescue_levels.figure(kit, f"Marine_{i + 1}",
                                  _on_ground(kit, round(px + math.sin(hd) * 2.5 * (i - 2.5), 2),
                                             round(pz + math.cos(hd) * 2.5 * (i - 2.5), 2)),
                                  active=False, heading=vip.heading - 90) for i in range(SQUAD)]
    fields = {f"soldier{i}": f"player_Helicopter/Cabin_soldier_{i}" for i in range(1, SQUAD + 1)}
    fields.update({f"wait_soldier{i}": f"Squad_out/Marine_{i}" for i in range(1, SQUAD + 1)})
    mx, mz = (rope.at[0] + vip.at[0]) / 2, (rope.at[1] + vip.at[1]) / 2
    rx, rz, rw, rd = _point(kit, "radar", (rope.at[0], rope.at[1], 1000, 1000))
    ax, az, aw, ad = _point(kit, "area", (round(mx, 2), round(mz, 2), 600, 600))
    note = {"name": "Area_note", "position": [0.5, 0.5, 0.8], "components": [
        {"type": "ScreenTexture", "texture": "objective_mission28", "enabled": False, "pixel_inset": [-192, 116, 384, 192]},
        {"type": "entering_note", "tex": "objective_mission28", "tex_out": "return_to_base_mission28_1"}]}
    return [{"name": "Squad_out", "children": squad},
            {"name": "Squad_cabin", "components": [{"type": "marine_triger_out", **fields}]},
            _volume(kit, "Radar_coverage", rx, rz, rw, rd, [{"type": "radar_trigger"}]),
            _volume(kit, "Target_area", ax, az, aw, ad, [{"type": "entering_trigger"}]),
            note]


def _fire(kit, k, x, z, cls):
    ml = kit.ml
    ground = round(ml.ground_at(kit.place, x, z), 2)
    w, h, d = FIRE_SIZE
    flames = [ml.visual(f"Fire_{k}_flame_{i + 1}", "Cube", "fire", position=(dx, 2 + i % 2, dz), scale=(4, 4 + 2 * (i % 2), 4),
                        layer=0) for i, (dx, dz) in enumerate(((-5, -3), (4, -4), (0, 4), (-3, 6)))]
    flames.append({"name": f"Fire_{k}_smoke", "position": [0, 6, 0], "components": [
        {"type": "ParticleSystem", "looping": True, "duration": 2, "emission_rate": 20, "start_lifetime": 5,
         "start_speed": 4, "start_size": 6, "start_color": [0.2, 0.2, 0.2, 0.7]}]})
    return {"name": f"Fire_{k}", "layer": 2, "position": [x, ground, z], "components": [
        {"type": "BoxCollider", "is_trigger": True, "size": [w, h, d], "center": [0, h / 2, 0]},
        {"type": cls, "col": "player_Helicopter/Collider"}], "children": flames}


def mission41(kit):
    ml, props = kit.ml, kit.level.extras.get("props", {})
    for key in ("lake", "fire1", "fire2"):
        if key not in props:
            _fail(kit, f"props.{key} is needed")
    lx, lz = props["lake"]
    w, h, d = LAKE_SIZE
    ground = ml.ground_at(kit.place, lx, lz)
    # The lake is "River02", the water the rotor lifts spray from when the aircraft hovers low over it.
    lake = {"name": "River02", "tag": "water", "position": [lx, round(ground + 0.3 - h / 2, 2), lz], "scale": [w, h, d],
            "components": [{"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer", "materials": ["map_water"]},
                           {"type": "BoxCollider"}]}
    # Waves running up the shore on all four sides.
    surface = round(ground + 0.3 + 0.03, 2)
    waves = []
    for k, (side, dx, dz, heading, length) in enumerate((("north", 0, d / 2, 0, w), ("east", w / 2, 0, 90, d),
                                                         ("south", 0, -d / 2, 180, w), ("west", -w / 2, 0, 270, d))):
        inward = WAVE_WIDTH / 2 - WAVE_ON_LAND  # the strip's middle, from the edge toward the water
        mx = lx + dx - (inward if dx > 0 else -inward if dx < 0 else 0)
        mz = lz + dz - (inward if dz > 0 else -inward if dz < 0 else 0)
        waves.append(ml.shore_wave(f"Shore_wave_{side}", (mx, surface, mz), heading, length, WAVE_WIDTH, offset=0.5 * k))
    belly = -kit.craft.body[1] / 2
    end_y = round(belly - HOSE_LENGTH, 2)
    joints = [ml.visual(f"Hose_joint_{i + 1}", "Cylinder", "wreck",
                        position=(0, round(belly - HOSE_LENGTH * (i + 0.5) / 4, 2), round(-0.4 * i, 2)),
                        rotation=(-8 * i, 0, 0), scale=(0.25, HOSE_LENGTH / 8, 0.25), layer=0) for i in range(4)]
    kit.aircraft_object.setdefault("children", []).extend([
        ml.visual("Hose_static", "Cylinder", "wreck", position=(0, round(belly - HOSE_LENGTH / 2, 2), 0),
                  scale=(0.25, HOSE_LENGTH / 2, 0.25), layer=0),
        {"name": "Hose_joint", "active": False, "children": joints},
        # Off the middle, clear of the rotor-wash dust ray straight down from under the aircraft.
        {"name": "Hose_end", "position": [HOSE_END_ASIDE, end_y, 0], "components": [
            {"type": "BoxCollider", "is_trigger": True, "size": [1, 1, 1]},
            {"type": "Skycrane_hadice_konec_collision", "waterSlider": "Water_tank_canvas/Water_level",
             "waterTouch_effect": "player_Helicopter/Hose_end/Water_splash"}],
         "children": [{"name": "Water_splash", "active": False, "components": [
             {"type": "ParticleSystem", "looping": True, "duration": 1, "emission_rate": 30, "start_lifetime": 1,
              "start_speed": 3, "start_size": 1.5, "start_color": [0.8, 0.9, 1, 0.7]}]}]},
        {"name": "Water_release", "position": [0, round(belly - 0.5, 2), 0]}])

    def rect(x, y, w, h):
        return {"type": "RectTransform", "anchor_min": [0, 0.5], "anchor_max": [0, 0.5], "pivot": [0, 0.5],
                "anchored_position": [x, y], "size_delta": [w, h]}

    canvas = {"name": "Water_tank_canvas", "components": [{"type": "Canvas", "sort_order": 1}], "children": [
        # The tank gauge: a blue bar filling left to right over a dark one.
        {"name": "Water_level", "components": [
            rect(40, 120, 220, 30), {"type": "Image", "color": [0.1, 0.1, 0.15, 0.7], "raycast_target": False},
            {"type": "Slider", "min_value": 0, "max_value": 5.5, "value": 0,
             "fill_rect": "Water_tank_canvas/Water_level/Area/Fill"}],
         "children": [{"name": "Area", "components": [
             {"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [1, 1], "size_delta": [0, 0]}], "children": [
             {"name": "Fill", "components": [
                 {"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [1, 1], "size_delta": [0, 0]},
                 {"type": "Image", "color": [0.3, 0.55, 0.95, 0.9], "raycast_target": False}]}]}]},
        {"name": "Tank_empty", "components": [
            rect(40, 80, 260, 40), {"type": "Text", "text": "TANK EMPTY", "font_size": 24, "raycast_target": False}]},
        {"name": "Drop_water_button", "components": [
            rect(40, 0, 150, 130), {"type": "Image", "sprite": "drop_water_btn"},
            {"type": "Button", "on_click": [{"method": "DropWater"}]},
            {"type": "Drop_water_btn", "water_drop_prefab": WATER_PORTION, "release_point": "player_Helicopter/Water_release",
             "waterTankEmpty_panelText": "Water_tank_canvas/Tank_empty"}]}]}
    hose = {"name": "Hose", "components": [{"type": "Skycrane_hadice", "hadice_static": "player_Helicopter/Hose_static",
                                            "hadice_joint": "player_Helicopter/Hose_joint"}]}
    points = {"name": "Fire_points", "children": [
        {"name": "Lake_point", "position": [lx, round(ground + 4.5, 2), lz]},
        {"name": "Fire_1_point", "position": _on_ground(kit, *props["fire1"], 4.5)}]}
    marker = kit.aircraft_object["components"][0]
    marker.update({"target": "Fire_points/Lake_point", "target2": "Fire_points/Fire_1_point", "target3": "Refuel"})
    return [lake, {"name": "Lake_shore_waves", "children": waves}, _fire(kit, 1, *props["fire1"], "Fire_fight_script"),
            _fire(kit, 2, *props["fire2"], "Fire_fight_script_2"), hose, canvas, points]


def mission36(kit):
    g = _first_group(kit, "radars")
    sx, sz = _point(kit, "silo", _ahead(g, g.spacing * (g.count - 1) + SILO_DISTANCE))
    ml = kit.ml
    ground = ml.ground_at(kit.place, sx, sz)
    silo = {"name": "Strike_silo", "position": [sx, round(ground + 8, 2), sz], "children": [
        ml.visual("Strike_silo_body", "Cylinder", "building", scale=(12, 8, 12), layer=0),
        ml.visual("Strike_silo_cap", "Sphere", "building", position=(0, 8, 0), scale=(12, 6, 12), layer=0)]}
    wreck = {"template": "building_wreck", "name": "Strike_silo_wreck", "active": False,
             "position": [sx, round(ground, 2), sz]}
    blast = {"template": "explosion", "name": "Strike_explosion", "active": False, "position": [sx, round(ground + 4, 2), sz]}
    # The jet runs in along the groups' heading, from beyond the silo back over it.
    hd = math.radians(g.heading)
    ax, az = round(sx + math.sin(hd) * STRIKE_RUN, 2), round(sz + math.cos(hd) * STRIKE_RUN, 2)
    top = round(ground + STRIKE_HEIGHT, 2)
    run = {"name": "Strike_run", "components": [{"type": "WaypointPath", "path_name": "strike_run", "nodes": [
        [ax, top, az], [sx, top, sz], [round(2 * sx - ax, 2), top, round(2 * sz - az, 2)]]}]}
    jet = {"name": "Airstrike", "active": False, "position": [ax, top, az], "rotation": [0, g.heading + 180, 0],
           "components": [{"type": "BoxCollider", "size": [12, 3, 16]}, {"type": "Rigidbody", "mass": 9000, "is_kinematic": True},
                          {"type": "PathMover", "path": "Strike_run", "speed": STRIKE_SPEED, "loop": "none",
                           "start_on_create": True, "orient_to_path": True}],
           "children": [ml.visual("Airstrike_body", "Cube", "fuselage", scale=(1.6, 1.6, 15), layer=0),
                        ml.visual("Airstrike_wings", "Cube", "fuselage", position=(0, 0, -1), scale=(11, 0.3, 4),
                                  layer=0)]}
    zone = {"name": "Airstrike_zone", "layer": 2, "position": [sx, round(ground, 2), sz], "components": [
        {"type": "BoxCollider", "is_trigger": True, "size": [120, 400, 120], "center": [0, 200, 0]},
        {"type": "AudioSource", "clip": "return_to_base", "play_on_start": False},
        {"type": "trigger_f16", "target_vehicle": "Airstrike", "explosions_prefab": "Strike_explosion",
         "silo_vraky": "Strike_silo_wreck", "silo": "Strike_silo", "airstrike": "Airstrike",
         "textAirstrike": "Airstrike_canvas/Airstrike_called", "textAirstrike_roger": "Airstrike_canvas/Airstrike_roger"}]}
    canvas = {"name": "Airstrike_canvas", "components": [{"type": "Canvas", "sort_order": 2}], "children": [
        _text_panel("Airstrike_called", "AIRSTRIKE REQUESTED", -150),
        _text_panel("Airstrike_roger", "AIRSTRIKE INBOUND", -200)]}
    return [silo, wreck, blast, run, jet, zone, canvas]


def build(kit):
    """The objects this module adds to a mission level; it may also add to kit.rule and kit.aircraft_object."""
    if kit.number not in MISSIONS:
        return []
    return {11: mission11, 28: mission28, 36: mission36, 41: mission41}[kit.number](kit)


def _named(objects, path):
    found = None
    for part in path.split("/"):
        found = next((o for o in objects if o.get("name") == part), None)
        if found is None:
            return None
        objects = found.get("children", [])
    return found


def finish(kit):
    """Puts the city limit's watch and mover on the lead vehicle, made with the groups."""
    if kit.number != 11:
        return
    vehicle = _named(kit.objects, kit.watched)
    if vehicle is None:
        _fail(kit, f"no {kit.watched} to watch")
    vehicle["components"].append(
        {"type": "PathMover", "path": "Convoy_road", "speed": CONVOY_SPEED, "loop": "none", "start_on_create": True,
         "orient_to_path": True})
    # The watch rides inside the vehicle on a body of its own, which the volume's contacts need, so
    # the vehicle itself keeps no rigid body and a kill destroys it, watch and all.
    vehicle.setdefault("children", []).append(
        {"name": "City_watch", "scale": [0.5, 0.5, 0.5], "components": [
            {"type": "BoxCollider", "is_trigger": True},
            {"type": "Rigidbody", "mass": 100, "is_kinematic": True},
            {"type": "City_trigger"}]})
