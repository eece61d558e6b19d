"""Mission content: the vehicles that drive along roads in the escort and convoy missions.

- mission 25: the second convoy, two vehicles parked at the head of a road; when the first objective
  falls (the return-to-base stage 1 raises the start requests of the first two scripted movers) they
  drive off along it, and the marker's fourth point waits where they started.
- mission 26: a friendly column of four vehicles, the units the friendly-fire watch protects (the
  mission fails when all four are gone), waits at the head of its road by the first waypoint; the
  aircraft's arrival in the start zone there sends all four off (each on one of the four
  flag-started movers) through the other waypoints to the final zone at the road's end, the
  marker's fourth point.
- mission 33: a chinook sets off 3 s after the start on its long flight in, over the hills, to its
  landing zone beside the two enemy vehicles (the rule's `enemy` list, from the level's group): it
  lands safely only if they are gone by then. The aircraft carries the chinook's mark, shown while
  the chinook is far off.
- mission 35: a damaged friendly vehicle trailing smoke ("tank_smoke") waits at the head of its road
  by the first waypoint; the aircraft's arrival in the start zone there sends it off towards the
  safe zone at the road's end. An enemy vehicle with its nine soldiers (the rule's `enemy` list:
  the soldiers first, the vehicle last) lies in wait beside the road: the vehicle's distance to the
  escort is watched, and should it come within 300 m before the escort is safe the escort is caught.
  The aircraft carries a small volume tagged "Player" (its body collider is not), which the start
  and safe zones answer to.
- mission 39: a friendly column of four vehicles (the rule's `friendly` list: losing any of them
  fails the mission) sets off 3 s after the start along its road to the final zone; an enemy vehicle
  waits by the road, the marker's first point while it stands; the road is barred by a roadblock,
  "VYPNOUT_mission_39", which the rule clears before the first frame.

A level's "escort" field lays the road: {"route": [[x, z], ...]}, metres from the base pad, the
points the movers drive through in order (two or more; the chinook of mission 33 flies them high and
comes down on the last, its landing zone), and for missions 35 and 39 "ambush": [x, z],
where the enemy vehicle waits. The movers stand in a column behind its first
point, facing along its first leg, and drive it at their own speed, following the ground.
"""
import math

FIELDS = ("escort",)  # the level fields this module reads

ESCORT_FIELDS = ("route", "ambush")
MISSIONS = (25, 26, 33, 35, 39)
CHINOOK_HEIGHT = 80.0  # metres over the ground on its way in
CHINOOK_SPEED = 15.0
CHINOOK_BODY = (4.0, 4.0, 15.0)
PLAYER_COLLIDER = "player_Helicopter/Collider"
STARTERS = ("Start_move_iMove", "Start_move_iMove2", "Start_move_iMove3", "Start_move_iMove4")
FINAL_ZONE = (40.0, 20.0, 40.0)  # width, height, length: the column's lead drives into it
START_ZONE = (80.0, 240.0, 80.0)  # as tall and wide as a waypoint volume
COLUMN_SPEED = 6.0
NODE_STEP = 10.0  # metres between a road's nodes, so the straight moves between them keep to the ground
VEHICLE_SCALE = (3.0, 3.0, 6.0)
COLUMN_GAP = 14.0  # metres between the vehicles of a column
CONVOY_SPEED = 4.0  # m/s: trucks on a rough track


def check(r, desc, here, data):
    """This module's level fields of `desc`, checked with the reader `r` (faults name the file and `here`)."""
    escort = r.get(desc, "escort", here, dict, None, required=False)
    if escort is None:
        return {}
    where = f"{here}.escort"
    r.unknown(escort, ESCORT_FIELDS, where)
    route = r.get(escort, "route", where, list)
    if len(route) < 2:
        r.fail(f"{where}.route", "a road has two points or more")
    points = []
    for j, p in enumerate(route):
        at = r.numbers(p, f"{where}.route[{j}]", 2)
        if any(abs(c) > 1800 for c in at):
            r.fail(f"{where}.route[{j}]", f"{at} lies off the location (x and z within 1800 m)")
        if points and math.dist(points[-1], at) < 1:
            r.fail(f"{where}.route[{j}]", "repeats the point before it")
        points.append(tuple(at))
    out = {"route": tuple(points)}
    if "ambush" in escort:
        at = r.numbers(escort["ambush"], f"{where}.ambush", 2)
        if any(abs(c) > 1800 for c in at):
            r.fail(f"{where}.ambush", f"{at} lies off the location (x and z within 1800 m)")
        out["ambush"] = tuple(at)
    return {"escort": out}


def _heading(a, b):
    return round(math.degrees(math.atan2(b[0] - a[0], b[1] - a[1])), 2)


def road(kit, name, route, up):
    """A path along `route` with a node every few metres at `up` over the ground."""
    nodes = []
    for a, b in zip(route, route[1:]):
        steps = max(1, math.ceil(math.dist(a, b) / NODE_STEP))
        for i in range(steps):
            x, z = a[0] + (b[0] - a[0]) * i / steps, a[1] + (b[1] - a[1]) * i / steps
            nodes.append([round(x, 2), round(kit.ml.ground_at(kit.place, x, z) + up, 2), round(z, 2)])
    x, z = route[-1]
    nodes.append([x, round(kit.ml.ground_at(kit.place, x, z) + up, 2), z])
    return {"name": name, "components": [{"type": "WaypointPath", "path_name": name, "nodes": nodes}]}


def column(route, count):
    """Where `count` vehicles stand behind the route's first point, nearest first, and their heading."""
    (x0, z0), (x1, z1) = route[0], route[1]
    length = math.dist(route[0], route[1])
    back = ((x0 - x1) / length, (z0 - z1) / length)
    spots = [(round(x0 + back[0] * COLUMN_GAP * i, 2), round(z0 + back[1] * COLUMN_GAP * i, 2)) for i in range(count)]
    return spots, _heading(route[0], route[1])


def vehicle(kit, name, x, z, heading, path, starter, tag="Enemy", material="vehicle", speed=CONVOY_SPEED,
            body=True):
    """A vehicle on the road, started by the behaviour `starter` and removed when killed (its kill
    counts as destroyed). With `body` the mover drives a kinematic body through the physics, so the
    zones it enters see it; an enemy needs none."""
    up = VEHICLE_SCALE[1] / 2
    rigid = [{"type": "Rigidbody", "mass": 12000, "is_kinematic": True}] if body else []
    return {"name": name, "tag": tag, "position": [x, round(kit.ml.ground_at(kit.place, x, z) + up, 2), z],
            "rotation": [0, heading, 0], "scale": list(VEHICLE_SCALE), "components": [
                {"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer", "materials": [material]},
                {"type": "BoxCollider"}, *rigid,
                {"type": "Destruct", "explosion_Prefab": "explosion", "vrak_Prefab": "vehicle_wreck",
                 **({"tank_mission": True} if body else {})},
                {"type": "PathMover", "path": path, "speed": speed, "orient_to_path": True},
                {"type": starter}]}


def _fail(kit, message):
    raise SystemExit(f"src/tools/data/missions.json: the level of mission{kit.number}: {message}")


def mission25(kit):
    """The second convoy, enemies 4 and 5 of the rule, started by the stage-1 banner."""
    escort = kit.level.extras.get("escort")
    if not escort:
        _fail(kit, "needs an \"escort\" road for the second convoy")
    route = escort["route"]
    spots, heading = column(route, 2)
    up = VEHICLE_SCALE[1] / 2
    names = ["convoy_1", "convoy_2"]
    convoy = [vehicle(kit, n, x, z, heading, "Convoy/Convoy_road", s, body=False)
              for n, (x, z), s in zip(names, spots, ("Start_move_iMove", "Start_move_iMove2"))]
    kit.rule.setdefault("enemy", []).extend(f"Convoy/{n}" for n in names)
    x, z = route[0]
    point = {"name": "Convoy_point", "position": [x, round(kit.ml.ground_at(kit.place, x, z) + 4.5, 2), z]}
    kit.aircraft_object["components"][0]["target4"] = "Convoy/Convoy_point"
    return [{"name": "Convoy", "children": [road(kit, "Convoy_road", route, up), *convoy, point]}]


def volume(kit, name, x, z, size, behaviour, layer=2):
    """A trigger volume standing on the ground at (x, z), on the layer the flight data's ground ray
    passes through."""
    y = round(kit.ml.ground_at(kit.place, x, z), 2)
    return {"name": name, "layer": layer, "position": [x, y, z], "components": [
        {"type": "BoxCollider", "is_trigger": True, "size": list(size), "center": [0, size[1] / 2 - 2, 0]},
        behaviour]}


def mission26(kit):
    """The friendly column, its start zone, the final zone and the friendly-fire watch."""
    escort = kit.level.extras.get("escort")
    if not escort:
        _fail(kit, "needs an \"escort\" road for the column")
    route = escort["route"]
    spots, heading = column(route, 4)
    names = [f"column_{i + 1}" for i in range(4)]
    vehicles = [vehicle(kit, n, x, z, heading, "Column/Column_road", s, tag="Friendly", material="fuselage",
                        speed=COLUMN_SPEED) for n, (x, z), s in zip(names, spots, STARTERS)]
    up = VEHICLE_SCALE[1] / 2
    (sx, sz), (fx, fz) = route[0], route[-1]
    start = volume(kit, "Column_start", sx, sz, START_ZONE,
                   {"type": "humvee_startMove_trigger", "body_Collider": PLAYER_COLLIDER})
    final = volume(kit, "Final_zone", fx, fz, FINAL_ZONE, {"type": "trigger_final"})
    final["children"] = [{"name": "Final_point", "position": [0, 4.5, 0]}]
    kit.aircraft_object["components"][0]["target4"] = "Column/Final_zone/Final_point"
    watch = {"name": "Friendly_fire", "components": [
        {"type": "Mission_failed_targets", "enemy": [f"Column/{n}" for n in names]}]}
    return [{"name": "Column", "children": [road(kit, "Column_road", route, up), *vehicles, start, final]}, watch]


def parked(kit, name, x, z, heading, material="vehicle", tag="Enemy"):
    """A vehicle standing on the ground: no body, so a kill removes it."""
    up = VEHICLE_SCALE[1] / 2
    out = {"name": name, "position": [x, round(kit.ml.ground_at(kit.place, x, z) + up, 2), z],
           "rotation": [0, heading, 0], "scale": list(VEHICLE_SCALE), "components": [
               {"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer", "materials": [material]},
               {"type": "BoxCollider"},
               {"type": "Destruct", "explosion_Prefab": "explosion", "vrak_Prefab": "vehicle_wreck"}]}
    if tag:
        out["tag"] = tag
    return out


def mission39(kit):
    """The friendly column, the final zone, the enemy by the road and the roadblock."""
    escort = kit.level.extras.get("escort")
    if not escort or "ambush" not in escort:
        _fail(kit, "needs an \"escort\" road for the column and the \"ambush\" point by it")
    route = escort["route"]
    spots, heading = column(route, 4)
    names = [f"column_{i + 1}" for i in range(4)]
    vehicles = [vehicle(kit, n, x, z, heading, "Column/Column_road", "Start_move", tag="Friendly",
                        material="fuselage", speed=COLUMN_SPEED) for n, (x, z) in zip(names, spots)]
    up = VEHICLE_SCALE[1] / 2
    fx, fz = route[-1]
    final = volume(kit, "Final_zone", fx, fz, FINAL_ZONE, {"type": "trigger_final"})
    kit.rule["friendly"] = [f"Column/{n}" for n in names]
    ax, az = escort["ambush"]
    kit.aircraft_object["components"][0]["target"] = "Ambush"
    # Across the road halfway along its first leg.
    (x0, z0), (x1, z1) = route[0], route[1]
    bx, bz = (x0 + x1) / 2, (z0 + z1) / 2
    side = math.radians(heading + 90)
    block = [parked(kit, f"Roadblock_{i + 1}", round(bx + math.sin(side) * d, 2), round(bz + math.cos(side) * d, 2),
                    heading + 90, material="wreck", tag=None) for i, d in enumerate((-4, 4))]
    return [{"name": "Column", "children": [road(kit, "Column_road", route, up), *vehicles, final]},
            parked(kit, "Ambush", ax, az, heading + 60), {"name": "VYPNOUT_mission_39", "children": block}]


def flight(kit, name, route, height, up):
    """A path along `route` at `height` over the ground, gliding down along the last leg to `up`
    over its end."""
    path = road(kit, name, route[:-1], height)
    nodes = path["components"][0]["nodes"]
    (ax, az), (bx, bz) = route[-2], route[-1]
    steps = max(1, math.ceil(math.dist(route[-2], route[-1]) / NODE_STEP))
    for i in range(1, steps + 1):
        f = i / steps
        x, z = ax + (bx - ax) * f, az + (bz - az) * f
        nodes.append([round(x, 2), round(kit.ml.ground_at(kit.place, x, z) + height + (up - height) * f, 2), round(z, 2)])
    return path


def mission33(kit):
    """The chinook, its flight in, its landing zone and its mark on the aircraft."""
    escort = kit.level.extras.get("escort")
    if not escort:
        _fail(kit, "needs an \"escort\" route for the chinook")
    route = escort["route"]
    (x, z), heading = route[0], _heading(route[0], route[1])
    w, h, l = CHINOOK_BODY
    chinook = {"name": "Chinook", "tag": "Friendly",
               "position": [x, round(kit.ml.ground_at(kit.place, x, z) + CHINOOK_HEIGHT, 2), z],
               "rotation": [0, heading, 0], "components": [
                   {"type": "BoxCollider", "size": [w, h, l]}, {"type": "Rigidbody", "mass": 15000, "is_kinematic": True},
                   {"type": "PathMover", "path": "Chinook_flight", "speed": CHINOOK_SPEED, "orient_to_path": True},
                   {"type": "Start_move"}],
               "children": [kit.ml.visual("Chinook_body", "Cube", "fuselage", scale=(w, h, l), layer=0),
                            *(kit.ml.visual(f"Chinook_rotor_{i}", "Cylinder", "rotor", position=(0, h / 2 + 0.5, e),
                                            scale=(18, 0.05, 18), layer=0) for i, e in ((1, l / 2 - 1), (2, -l / 2 + 1)))]}
    fx, fz = route[-1]
    zone = volume(kit, "Chinook_zone", fx, fz, FINAL_ZONE, {"type": "trigger_land_chinook", "target_vehicle": "Chinook"})
    kit.aircraft_object["components"].append(
        {"type": "Target_chinook", "target": "Chinook", "aTexture": "objective_marker_red",
         "CockpitCamera": "player_Helicopter/Cockpit_camera"})
    return [flight(kit, "Chinook_flight", route, CHINOOK_HEIGHT, h / 2), chinook, zone]


def mission35(kit):
    """The escorted vehicle with its smoke, its start and safe zones, the enemy vehicle and the
    aircraft's player volume."""
    escort = kit.level.extras.get("escort")
    if not escort or "ambush" not in escort:
        _fail(kit, "needs an \"escort\" road for the escorted vehicle and the \"ambush\" point by it")
    route = escort["route"]
    spots, heading = column(route, 1)
    (x, z), up = spots[0], VEHICLE_SCALE[1] / 2
    tank = vehicle(kit, "Escort", x, z, heading, "Escort_road/Road", "Start_move_iMove_on_trigger", tag="Friendly",
                   material="fuselage", speed=COLUMN_SPEED)
    tank["components"].append({"type": "distance_player", "target": "Ambush"})
    # The smoke rises from the back of the hull (the child's place is in the hull's scaled space).
    tank["children"] = [{"name": "tank_smoke", "position": [0, 0.5, -0.4], "components": [
        {"type": "ParticleSystem", "looping": True, "duration": 2, "emission_rate": 20, "start_lifetime": 4,
         "start_speed": 2, "start_size": 2.5, "start_color": [0.2, 0.2, 0.2, 0.7]}]}]
    (sx, sz), (fx, fz) = route[0], route[-1]
    start = volume(kit, "Escort_start", sx, sz, START_ZONE, {"type": "trigger_start_move"})
    safe = volume(kit, "Safe_zone", fx, fz, FINAL_ZONE, {"type": "trigger_start_fight", "target_vehicle": "Escort"})
    safe["components"].insert(1, {"type": "AudioSource", "clip": "return_to_base", "play_on_start": False})
    ax, az = escort["ambush"]
    kit.rule.setdefault("enemy", []).append("Ambush")
    kit.aircraft_object.setdefault("children", []).append(
        {"name": "Player_volume", "tag": "Player", "layer": 2,
         "components": [{"type": "SphereCollider", "is_trigger": True, "radius": 1.5}]})
    return [{"name": "Escort_road", "children": [road(kit, "Road", route, up), start, safe]}, tank,
            parked(kit, "Ambush", ax, az, heading - 90)]


def build(kit):
    """The objects this module adds to a mission level; it may also add to kit.rule and kit.aircraft_object."""
    if kit.number == 25:
        return mission25(kit)
    if kit.number == 26:
        return mission26(kit)
    if kit.number == 33:
        return mission33(kit)
    if kit.number == 35:
        return mission35(kit)
    if kit.number == 39:
        return mission39(kit)
    return []
