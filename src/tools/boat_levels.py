"""Mission content: the boat missions' boats, their zones and the slings under the aircraft.

A level's "boats" lists the boats to move, in turn (missions 20 and 40: two, the others one): each
{"pick_up": [x, z], "drop": [x, z], "heading", "dock"}, metres from the base pad. A boat floats at its
pick-up point, bow along `heading`, under its pick-up zone; its drop zone lies at `drop`, over the sea
or, with "dock": true, over a low pier standing in it, where the boat is set down. The zones count
only the aircraft's body collider, tall enough to take it hovering over the boat and low enough
that it does not pass through on its way in.

The boat that hangs under the aircraft waits off, on a sling under the belly: a body on a hinge
across the aircraft, so it swings fore and aft, on ropes that go with it when it is released. In
missions 17 to 20 and 34 the first contact after the drop zone sets it down and releases it (a hard
one before loses it); in mission 40 the drop zone swaps it for the boat resting there at once.

The objective marker leads from zone to zone in the order the cursor steps, then to the pad, so a boat
level gives no "marker" of its own. Missions 19 and 34, whose hook is step 2, first fly waypoint 1.
"""

import sys

FIELDS = ("boats",)  # the level fields this module reads

BOAT_FIELDS = ("pick_up", "drop", "heading", "dock")
MISSIONS = (17, 18, 19, 20, 34, 40)
BOAT_COUNT = {20: 2, 40: 2}  # the others move one
PLAYER_COLLIDER = "player_Helicopter/Collider"

# The points the marker shows, by cursor position; "w1": waypoint 1, "p<k>"/"d<k>": boat k's pick-up
# and drop zones. Missions 17 and 18 never perform step 2: their third point is never shown.
MARKERS = {17: ("p1", "d1", "d1", "pad"), 18: ("p1", "d1", "d1", "pad"), 19: ("w1", "p1", "d1", "pad"),
           34: ("w1", "p1", "d1", "pad"), 20: ("p1", "d1", "p2", "d2", "pad"), 40: ("p1", "d1", "p2", "d2", "pad")}

BOAT_SIZE = (3.0, 2.0, 9.0)  # width, height, length
FLOAT = 0.5  # a floating boat's keel under the water line
ZONE_SIZE = (36.0, 24.0, 36.0)  # width, height (from the water or the pier), depth
ZONE_POINT_HEIGHT = 4.5
ROPE = 6.0  # from the belly down to the slung boat's deck: a 15 m hover clears the water, 8 m dips it
BOAT_MASS = 1200.0
PIER = (14.0, 2.0, 24.0)  # width, height above the water, length
SEA_DEPTH = 14.0  # the sea bed under the surface, where an aircraft that sinks through comes to rest
SLING_LAYER = 22  # the slung boats' layer: missions 20, 34 and 40 switch its meetings with layer 2


def check(r, desc, here, data):
    """This module's level fields of `desc`, checked with the reader `r` (faults name the file and `here`)."""
    boats = r.get(desc, "boats", here, list, None, required=False)
    if boats is None:
        return {}
    if not 1 <= len(boats) <= 2:
        r.fail(f"{here}.boats", f"{len(boats)} boats: one or two, moved in turn")
    if "marker" in desc:
        r.fail(f"{here}.marker", "a boat level's marker leads from zone to zone; give none")
    if not data.locations[desc.get("location")].base == "carrier":
        r.fail(f"{here}.location", "the boats float at sea: the location must be the carrier's")
    out = []
    for i, b in enumerate(boats):
        where = f"{here}.boats[{i}]"
        if not isinstance(b, dict):
            r.fail(where, "is not an object")
        r.unknown(b, BOAT_FIELDS, where)
        boat = {"heading": r.get(b, "heading", where, float, 0.0, required=False),
                "dock": r.get(b, "dock", where, bool, False, required=False)}
        for key in ("pick_up", "drop"):
            at = r.numbers(r.get(b, key, where, list), f"{where}.{key}", 2)
            if any(abs(c) > 1700 for c in at):
                r.fail(f"{where}.{key}", f"{at} lies off the location (x and z within 1700 m)")
            if abs(at[0]) < 80 and abs(at[1]) < 220:
                r.fail(f"{where}.{key}", f"{at} lies on the carrier: a zone lies out at sea")
            boat[key] = tuple(at)
        out.append(boat)
    return {"boats": tuple(out)}


def _fail(kit, message):
    sys.exit(f"src/tools/data/missions.json: the level of mission{kit.number}: {message}")


def _box(ml, name, material, position, scale, heading=0.0, layer=0):
    return ml.visual(name, "Cube", material, position=[round(c, 2) for c in position], rotation=(0, heading, 0),
                     scale=scale, layer=layer)


def _slung_boat(kit, k, belly, released):
    """Boat k's sling under the belly, off until the hook: the boat on its hinge and its ropes."""
    w, h, length = BOAT_SIZE
    drop = ROPE + h / 2  # from the belly to the boat's middle
    ropes = {"name": "Ropes", "children": [
        kit.ml.visual(f"Rope_{end}", "Cylinder", "wreck", position=(0, round(h / 2 + ROPE / 2, 2), along),
                      scale=(0.08, ROPE / 2, 0.08), layer=0)
        for end, along in (("bow", length / 3), ("stern", -length / 3))]}
    components = [
        {"type": "Rigidbody", "mass": BOAT_MASS, "drag": 0.1, "angular_drag": 2.0},
        {"type": "BoxCollider", "size": [w, h, length]},
        {"type": "HingeJoint", "connected_body": "player_Helicopter", "anchor": [0, drop, 0], "axis": [1, 0, 0]}]
    path = f"player_Helicopter/Boat_sling_{k}/Slung_boat_{k}"
    if released:
        components.append({"type": "boat_collision" if k == 1 else "boat_collision1", "ropes": f"{path}/Ropes"})
    boat = {"name": f"Slung_boat_{k}", "layer": SLING_LAYER, "position": [0, round(-drop, 2), 0],
            "components": components,
            "children": [_box(kit.ml, "Hull", "building", (0, 0, 0), (w, h, length), layer=SLING_LAYER), ropes]}
    return {"name": f"Boat_sling_{k}", "active": False, "position": [0, round(belly, 2), 0], "children": [boat]}


def _boat_only_sea(kit):
    """The sea carries the first slung boat but lets the aircraft through once it touches it; the sea
    bed under it then stops the aircraft's fall."""
    sea = next((o for o in kit.objects if o.get("name") == "Sea"), None)
    if sea is None:
        _fail(kit, "the level has no sea for the boats")
    sea["components"].append({"type": "more_hladina_boat", "boat_chopper": "player_Helicopter/Boat_sling_1/Slung_boat_1",
                              "player": PLAYER_COLLIDER})
    bed_top = -SEA_DEPTH - sea["position"][1]  # in the sea's own frame
    sea.setdefault("children", []).append(
        {"name": "Sea_bed", "position": [0, bed_top - 1, 0],
         "components": [{"type": "BoxCollider", "size": [kit.ml.BEYOND, 2, kit.ml.BEYOND]}]})


def build(kit):
    """The objects this module adds to a mission level; it may also add to kit.rule and kit.aircraft_object."""
    if kit.number not in MISSIONS:
        return []
    boats = kit.level.extras.get("boats")
    if boats is None or len(boats) != BOAT_COUNT.get(kit.number, 1):
        _fail(kit, f"a boat mission needs \"boats\": {BOAT_COUNT.get(kit.number, 1)} of them")
    if kit.level.marker:
        _fail(kit, "a boat level's marker leads from zone to zone; give none")
    ml = kit.ml
    w, h, length = BOAT_SIZE
    belly = -kit.craft.body[1] / 2
    slings, zones, points, resting, piers = [], [], [], [], []
    for k, b in enumerate(boats, 1):
        slings.append(_slung_boat(kit, k, belly, released=kit.number != 40))
        chopper = f"player_Helicopter/Boat_sling_{k}"
        (px, pz), (dx, dz), heading = b["pick_up"], b["drop"], b["heading"]
        floor = PIER[1] if b["dock"] else 0.0
        resting.append(_box(ml, f"Boat_{k}", "building", (px, h / 2 - FLOAT, pz), (w, h, length), heading))
        set_down = _box(ml, f"Boat_{k}_set_down", "building", (dx, floor + h / 2 - (0 if b["dock"] else FLOAT), dz),
                        (w, h, length), heading)
        set_down["active"] = False
        resting.append(set_down)
        if b["dock"]:
            pier = _box(ml, f"Pier_{k}", "deck", (dx, (PIER[1] - 3) / 2, dz), (PIER[0], PIER[1] + 3, PIER[2]), heading)
            pier["components"].append({"type": "BoxCollider"})
            piers.append(pier)
        else:
            # A floating ring marks the drop zone on the water.
            piers.append(ml.visual(f"Drop_{k}_buoy", "Cylinder", "landing_zone", position=(dx, 0.05, dz),
                                   scale=(ZONE_SIZE[0] * 0.6, 0.05, ZONE_SIZE[2] * 0.6), layer=0))
        pick_cls, drop_cls = ("Boat_trigger_1", "Boat_trigger_2") if k == 1 else ("Boat_trigger_3", "Boat_trigger_4")
        for name, cls, (x, z), y, fields in (
                (f"Pick_up_{k}", pick_cls, (px, pz), 0.0, {"boat1": f"Boats/Boat_{k}"}),
                (f"Drop_{k}", drop_cls, (dx, dz), floor, {"boat2": f"Boats/Boat_{k}_set_down"})):
            zones.append({"name": name, "layer": 2, "position": [x, y, z], "rotation": [0, heading, 0], "components": [
                {"type": "BoxCollider", "is_trigger": True, "size": list(ZONE_SIZE), "center": [0, ZONE_SIZE[1] / 2, 0]},
                {"type": cls, "coll": PLAYER_COLLIDER, "boat_chopper": chopper, **fields}]})
            points.append({"name": f"{name}_point", "position": [x, round(y + ZONE_POINT_HEIGHT, 2), z]})
    kit.aircraft_object.setdefault("children", []).extend(slings)
    _boat_only_sea(kit)
    cursor = kit.aircraft_object["components"][0]
    paths = {"pad": "Refuel", "w1": f"Beacons/Beacon_{kit.level.first_waypoint}"}
    for k in range(1, len(boats) + 1):
        paths[f"p{k}"] = f"Boat_points/Pick_up_{k}_point"
        paths[f"d{k}"] = f"Boat_points/Drop_{k}_point"
    names = list(MARKERS[kit.number]) + ["pad"] * 5
    if "w1" in names and not kit.level.waypoints:
        _fail(kit, "the hook is step 2: the level needs waypoint 1 for step 1")
    for field, name in zip(("target", "target2", "target3", "target4", "target5"), names):
        cursor[field] = paths[name]
    return [{"name": "Boat_zones", "children": zones}, {"name": "Boat_points", "children": points},
            {"name": "Boats", "children": resting + piers}]
