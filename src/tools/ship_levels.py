"""Mission content: the bridge of mission 3 and the enemy ship of mission 4.

A level's "bridge" lays a bridge deck across a river on the ground, the road running along `heading`
(degrees, 0 along z) from its near end to its far end, `length` metres of span centred on `at`. The
level's two groups named in `guards` hold it: six vehicles and four soldiers, both with the list
"none" (their rule is the bridge watch, most_vip, not the mission's rule). A friendly vehicle, the
VIP's, waits on the road short of the near end: losing it fails the mission.

A level's "ship" puts an enemy ship at sea at `at`, bow along `heading`: a solid hull whose after
deck is the landing deck under its trigger volume (lod_land_trigger, with the failure sound), a
deckhouse at the bow, four armed men on the deck in two files along the ship (the deck watch, lod_vip)
and a hostage by the deckhouse, whose loss fails the mission. The marker leads to the ship once the
waypoints are flown, so a ship level gives no "marker" of its own.
"""
import math

FIELDS = ("bridge", "ship")  # the level fields this module reads

BRIDGE_FIELDS = ("at", "heading", "length", "guards")
SHIP_FIELDS = ("at", "heading")
BRIDGE_GUARDS = (("vehicles", 6), ("soldiers", 4))  # the bridge watch's kinds in list order

RIVER_WIDTH_SHARE = 0.6  # of the span: the banks carry the deck's ends
RIVER_LENGTH = 400.0
RIVER_SEGMENT = 25.0
DECK_WIDTH = 9.0
DECK_RISE = 2.5  # the deck above the bank at its ends
RAMP = 14.0
VIP_GAP = 14.0  # the VIP's vehicle short of the near ramp
WAVE_STRIP = (RIVER_SEGMENT + 0.5, 5.0)  # a bank's wave strip: along the bank, across it
WAVE_ON_LAND = 1.5  # of the strip's width, over the bank

SHIP_SIZE = (14.0, 7.0, 70.0)  # width, hull height from 2 m under the sea, length
SHIP_DRAUGHT = 2.0
DECKHOUSE = (10.0, 6.0, 12.0)
LANDING_VOLUME_HEIGHT = 1.0  # the deck volume reaches this far above the deck, half a metre into it
FILE_SPACING = 2.0  # the two files of men, as far apart as the twin gun's two streams
CREW_AT = ((-1.0, 2.0), (1.0, 2.0), (-1.0, 6.0), (1.0, 6.0))  # across, along the deck from its middle
HOSTAGE_AT = (4.5, 14.0)


def check(r, desc, here, data):
    """This module's level fields of `desc`, checked with the reader `r` (faults name the file and `here`)."""
    out = {}
    if "bridge" in desc:
        where = f"{here}.bridge"
        b = r.get(desc, "bridge", here, dict)
        r.unknown(b, BRIDGE_FIELDS, where)
        at = r.numbers(r.get(b, "at", where, list), f"{where}.at", 2)
        if any(abs(c) > 1700 for c in at):
            r.fail(f"{where}.at", "lies off the location (x and z within 1700 m)")
        length = r.get(b, "length", where, float, 50.0, required=False)
        if not 20 <= length <= 120:
            r.fail(f"{where}.length", f"{length}: a span of 20 to 120 m")
        guards = r.numbers(r.get(b, "guards", where, list), f"{where}.guards", 2)
        groups = desc.get("groups", [])
        for j, ((kind, count), k) in enumerate(zip(BRIDGE_GUARDS, guards)):
            g = groups[int(k) - 1] if k == int(k) and 1 <= k <= len(groups) else None
            if not isinstance(g, dict) or g.get("kind") != kind or g.get("count") != count or \
                    g.get("list") != "none" or g.get("rigid", False):
                r.fail(f"{where}.guards[{j}]", f"{json_number(k)} must name a group of {count} {kind} "
                       "with the list \"none\" and no rigid bodies")
        out["bridge"] = {"at": tuple(at), "heading": r.get(b, "heading", where, float, 0.0, required=False),
                         "length": length, "guards": tuple(int(k) for k in guards)}
    if "ship" in desc:
        where = f"{here}.ship"
        s = r.get(desc, "ship", here, dict)
        r.unknown(s, SHIP_FIELDS, where)
        at = r.numbers(r.get(s, "at", where, list), f"{where}.at", 2)
        if any(abs(c) > 1700 for c in at):
            r.fail(f"{where}.at", "lies off the location (x and z within 1700 m)")
        if "marker" in desc:
            r.fail(f"{here}.marker", "a ship level's marker leads to the ship after the waypoints; give none")
        if not data.locations[desc.get("location")].base == "carrier":
            r.fail(f"{here}.location", "a ship sails at sea: the location must be the carrier's")
        out["ship"] = {"at": tuple(at), "heading": r.get(s, "heading", where, float, 0.0, required=False)}
    return out


def json_number(k):
    return str(int(k)) if k == int(k) else str(k)


def turn(heading, across, along):
    """(across, along) in the frame of `heading` as world (x, z)."""
    h = math.radians(heading)
    return across * math.cos(h) + along * math.sin(h), -across * math.sin(h) + along * math.cos(h)


def box(ml, name, material, position, scale, heading=0.0, solid=True, layer=0, pitch=0.0):
    o = ml.visual(name, "Cube", material, position=[round(c, 2) for c in position], rotation=(pitch, heading, 0),
                  scale=scale, layer=layer)
    if solid:
        o["components"].append({"type": "BoxCollider"})
    return o


def bridge(kit, b):
    """The river, the deck on its piers with a ramp at each end, the VIP's vehicle at the near end; the
    bridge watch on the deck with the guards as its list; the VIP's vehicle as the failed banner's
    target."""
    ml, place = kit.ml, kit.place
    (x, z), h, span = b["at"], b["heading"], b["length"]

    def at(across, along):
        dx, dz = turn(h, across, along)
        return x + dx, z + dz

    def ground(across, along):
        return ml.ground_at(place, *at(across, along))

    # The river runs across the road; each reach lies just over the ground under it. Every reach is
    # "River02", the water the rotor lifts spray from: a trigger volume on the water layer, which the
    # height ray and the player's shots pass through. The reaches overlap a little, so flying along
    # the river enters the next before it leaves the last and the spray goes on.
    width = span * RIVER_WIDTH_SHARE
    river, waves = [], []
    for i in range(int(RIVER_LENGTH / RIVER_SEGMENT)):
        across = -RIVER_LENGTH / 2 + (i + 0.5) * RIVER_SEGMENT
        under = [ground(across + d, e) for d in (-RIVER_SEGMENT / 2, RIVER_SEGMENT / 2) for e in (-width / 2, width / 2)]
        lowest, highest = min(under), max(under)
        px, pz = at(across, 0)
        # The water is drawn by a child on the ordinary layer: the water layer is among those the main
        # camera stops drawing beyond 500 m.
        reach = {"name": "River02", "layer": ml.WATER_LAYER,
                 "position": [round(c, 2) for c in (px, (lowest + highest) / 2 + 0.15 - 0.5, pz)],
                 "rotation": [0, h, 0], "scale": [RIVER_SEGMENT + 0.5, round(highest - lowest + 1.0, 2), width],
                 "components": [{"type": "BoxCollider", "is_trigger": True}],
                 "children": [ml.visual("Reach_water", "Cube", "ground_12", layer=0)]}
        river.append(reach)
        # Waves running up both banks, on the water's surface, half a cycle apart from bank to bank.
        surface = highest + 0.15 + 0.03
        for side, sign in (("near", -1), ("far", 1)):
            wx, wz = at(across, sign * (width / 2 - WAVE_STRIP[1] / 2 + WAVE_ON_LAND))
            waves.append(ml.shore_wave(f"Shore_wave_{side}_{i + 1}", (wx, surface, wz), h if sign > 0 else h + 180,
                                       RIVER_SEGMENT + 0.5, WAVE_STRIP[1], offset=0.37 * i + (1 if sign > 0 else 0)))
    top = max(ground(a, e) for a in (-DECK_WIDTH / 2, DECK_WIDTH / 2) for e in (-span / 2, 0, span / 2)) + DECK_RISE
    cx, cz = at(0, 0)
    parts = [box(ml, "Bridge_deck", "building", (cx, top - 0.4, cz), (DECK_WIDTH, 0.8, span), h)]
    for side, along in (("near", -span / 2), ("far", span / 2)):
        sign = -1 if side == "near" else 1
        foot = ground(0, along + sign * RAMP)
        rise = top - foot
        slope = math.degrees(math.atan2(rise, RAMP))
        mx, mz = at(0, along + sign * RAMP / 2)
        parts.append(box(ml, f"Ramp_{side}", "building", (mx, (top + foot) / 2 - 0.4, mz),
                         (DECK_WIDTH, 0.8, round(math.hypot(RAMP, rise), 2)), h, pitch=round(sign * slope, 2)))
        px, pz = at(0, along * 0.7)
        low = ground(0, along * 0.7)
        parts.append(box(ml, f"Pier_{side}", "building", (px, (top - 0.8 + low) / 2 - 0.5, pz),
                         (DECK_WIDTH - 1, round(top - 0.8 - low + 1, 2), 2.0), h))
    vx, vz = at(0, -span / 2 - RAMP - VIP_GAP)
    vy = ml.ground_at(place, vx, vz) + 1.5
    vip = {"name": "VIP_vehicle", "tag": "Friendly", "position": [round(vx, 2), round(vy, 2), round(vz, 2)],
           "rotation": [0, h, 0], "scale": [3, 3, 6], "components": [
               {"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer", "materials": ["fuselage"]},
               {"type": "BoxCollider"},
               {"type": "Destruct", "explosion_Prefab": "explosion", "vrak_Prefab": "vehicle_wreck"}]}
    members = []
    for (kind, count), k in zip(BRIDGE_GUARDS, b["guards"]):
        name = ml.GROUP_MEMBER[kind]
        members += [f"Groups/Group_{k}/{name}_{k}_{i}" for i in range(1, count + 1)]
    kit.failed_fields["target"] = "VIP_vehicle"
    return [{"name": "Bridge", "components": [{"type": "most_vip", "enemy": members}],
             "children": river + parts}, {"name": "Shore_waves", "children": waves}, vip]


def ship(kit, s):
    """The enemy ship, its crew and hostage, the deck volume and the marker's point over the deck."""
    ml = kit.ml
    (x, z), h = s["at"], s["heading"]
    w, height, length = SHIP_SIZE
    deck = height - SHIP_DRAUGHT  # above the sea

    def at(across, along, y):
        dx, dz = turn(h, across, along)
        return [round(x + dx, 2), round(y, 2), round(z + dz, 2)]

    house_along = length / 2 - DECKHOUSE[2] / 2
    landing_length = length - DECKHOUSE[2]
    volume_along = -DECKHOUSE[2] / 2
    hull = {"name": "Enemy_ship", "position": [x, 0, z], "rotation": [0, h, 0], "components": [
        {"type": "lod_vip", "enemy": [f"Ship_crew/crewman_{i}" for i in range(1, 5)]}], "children": [
        box(ml, "Hull", "vehicle", (0, deck - height / 2, 0), (w, height, length)),
        box(ml, "Deckhouse", "building", (0, deck + DECKHOUSE[1] / 2, house_along), DECKHOUSE),
        {"name": "Deck_trigger", "layer": 2, "position": [0, deck, volume_along], "components": [
            {"type": "BoxCollider", "is_trigger": True, "size": [w, LANDING_VOLUME_HEIGHT + 0.5, landing_length],
             "center": [0, round(LANDING_VOLUME_HEIGHT / 2 - 0.25, 2), 0]},
            {"type": "AudioSource", "clip": "mission_failed", "play_on_start": False},
            {"type": "lod_land_trigger"}]},
        {"name": "Ship_point", "position": [0, deck + ml.ZONE_POINT_HEIGHT, -length / 4]},
    ]}
    crew = [ml.soldier(f"crewman_{i + 1}", at(a, e, deck), zalehavaci=False) for i, (a, e) in enumerate(CREW_AT)]
    hostage = {"name": "Hostage", "position": at(HOSTAGE_AT[0], HOSTAGE_AT[1], deck + 0.6), "rotation": [0, h + 90, 0],
               "scale": [0.7, 1.2, 0.6], "components": [
                   {"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer", "materials": ["fuselage"]},
                   {"type": "BoxCollider"},
                   {"type": "Destruct", "explosion_Prefab": "explosion", "health": 1}]}
    kit.failed_fields["target"] = "Ship_crew/Hostage"
    cursor = kit.aircraft_object["components"][0]
    first = kit.level.first_waypoint + len(kit.level.waypoints)
    fields = ("target", "target2", "target3", "target4", "target5")
    for name in fields[first - 1:]:
        cursor[name] = "Enemy_ship/Ship_point"
    return [hull, {"name": "Ship_crew", "children": crew + [hostage]}]


def build(kit):
    """The objects this module adds to a mission level; it may also add to kit.rule and kit.aircraft_object."""
    extras = kit.level.extras
    objects = []
    if kit.number == 3 and "bridge" in extras:
        objects += bridge(kit, extras["bridge"])
    if kit.number == 4 and "ship" in extras:
        objects += ship(kit, extras["ship"])
    return objects
