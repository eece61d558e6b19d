"""The game's tables for the content generators: the aircraft, the locations and the missions, read
from src/tools/data/{aircraft,locations,missions}.json (each file's "description" says what its
fields mean) and checked, so a slip in a designer's edit stops the generator with a message naming
the file and the place instead of writing broken content.

    import game_data
    data = game_data.load()          # or load(DATA_DIR)
    data.aircraft["ka50"].rotors     # aircraft by key, in the launcher's order
    data.locations[10].key           # locations by number, in the launcher's order
    data.missions[8].level.vehicles  # mission rows by number
"""
import json
import math
import os
import re
import sys
from dataclasses import dataclass, field

DATA_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "data")
ROTOR_LAYOUTS = ("single", "coaxial", "tandem", "tiltrotor")
GRAVITY = 9.81  # m/s2, the physics world's
HOVER_LEVER = (0.55, 0.65)  # every aircraft hovers within this band of the collective lever
BASES = ("ground", "carrier")
KEY = re.compile(r"[a-z0-9]+\Z")
SCENE = re.compile(r"mission([0-9]+)\Z")


class DataError(Exception):
    """A fault in a data file: `str()` is the message, starting with the file and the place."""


@dataclass(frozen=True)
class Aircraft:
    key: str
    name: str
    body: tuple  # width, height, length in metres
    rotors: str
    rotor_span: float
    cockpit: float
    armed: bool
    tutorial: bool
    lo: bool
    flight: "Flight"


@dataclass(frozen=True)
class Flight:
    """The aircraft's flight model: its rigid body and rotor gains."""
    mass: float  # kg
    inertia: tuple  # kg m2 about pitch, yaw and roll
    rotor_force: float  # N of lift at a lever of 1
    tail_rotor_force: float  # N m
    pitch_gain: float
    roll_gain: float
    drag: float  # 1/s
    angular_drag: float  # 1/s

    @property
    def hover_lever(self):
        return self.mass * GRAVITY / self.rotor_force


@dataclass(frozen=True)
class Location:
    number: int
    key: str
    name: str
    colour: tuple
    relief: float
    roughness: float
    base: str
    tutorials: bool
    target_range: bool
    memory_warning: bool


# The marker points a mission level can name: a waypoint's beacon ("w1" to "w5"), an enemy vehicle
# ("v1" ...), a group ("g1" ...), a zone ("z1" ...), or the base pad.
MARKER_POINT = re.compile(r"(pad|w[1-5]|[vgz][1-9][0-9]*)\Z")
GROUP_KINDS = ("vehicles", "soldiers", "radars", "laser_targets")
GROUP_LISTS = ("enemy", "terrorist", "Radar1_enemy", "Radar2_enemy", "Radar3_enemy", "Radar4_enemy", "none")
DEFENCES = ("none", "launcher")
# The mission zones: the trigger volumes the aircraft lands in (or holds in) by their behaviour.
ZONE_TYPES = ("trigger_landing", "trigger_landing_in", "trigger_landing_21", "trigger_landing_in_21",
              "trigger_landing_30", "trigger_landing_in_30", "trigger_landing_in_31", "trigger_landing_vip",
              "Rescue_trigger", "Rope_trigger")
CAPTION = re.compile(r"[A-Z0-9 +\-\n]+\Z")  # the letters the placeholder pictures can draw


@dataclass(frozen=True)
class Group:
    """A defended group: `count` members of one kind in a column from `at` along `heading` (degrees,
    0 along +z, 90 along +x), `spacing` metres apart, appended in order to the rule's list `list`."""
    at: tuple
    heading: float
    kind: str
    count: int
    spacing: float
    rigid: bool  # vehicles keep a rigid body (hidden and back 240 s later) instead of being destroyed
    list: str
    defence: str


@dataclass(frozen=True)
class Zone:
    """A mission zone: the trigger volume of behaviour `type`, `size` (width, height, length in metres)
    over a flat pad of its own at `at`, turned by `heading` degrees; `pad` false leaves the ground bare
    (a hover zone)."""
    type: str
    at: tuple
    size: tuple
    heading: float
    pad: bool


@dataclass(frozen=True)
class MissionLevel:
    location: int
    vehicles: tuple  # (x, z) pairs
    waypoints: tuple = ()  # (x, z) of waypoint volumes 1, 2, ... in the order they are flown
    marker: tuple = ()  # the marker points target .. target5 as MARKER_POINT names
    objective: str = ""  # the caption of the objective picture shown while paused
    banners: tuple = ()  # the captions of the return-to-base banners, stage 1 then stage 2
    groups: tuple = ()  # Groups of enemies, in list order
    zones: tuple = ()  # Zones, marker points "z1" ...
    first_waypoint: int = 1  # the number of the first waypoint volume (its step); the rest follow on
    extras: dict = field(default_factory=dict)  # the fields of the mission-content modules, checked by them


@dataclass(frozen=True)
class Mission:
    number: int
    code: int
    scene: str
    aircraft: str
    lo: bool
    level: MissionLevel = None

    @property
    def scene_number(self):
        return int(SCENE.match(self.scene).group(1))


@dataclass
class GameData:
    aircraft: dict = field(default_factory=dict)  # key -> Aircraft, launcher order
    aircraft_carousel: list = field(default_factory=list)
    tutorial_fallback: str = ""
    locations: dict = field(default_factory=dict)  # number -> Location, launcher order
    location_carousel: list = field(default_factory=list)
    missions: dict = field(default_factory=dict)  # number -> Mission
    unlisted: list = field(default_factory=list)  # Missions that no mission-list entry launches

    @property
    def tutorial_location(self):
        return next(loc for loc in self.locations.values() if loc.tutorials)

    def mission_levels(self):
        """The rows that describe a level, one per scene, by scene number."""
        rows = [m for m in self.missions.values() if m.level] + self.unlisted
        return sorted(rows, key=lambda m: m.scene_number)


class _Reader:
    """Typed reads of one file's values; every fault names the file and the JSON path."""

    def __init__(self, path):
        self.path = path
        shown = os.path.relpath(path)
        self.name = path if shown.startswith("..") else shown
        try:
            with open(path, encoding="utf-8") as f:
                text = f.read()
        except OSError as e:
            raise DataError(f"{self.name}: cannot be read: {e.strerror}") from None
        try:
            self.root = json.loads(text)
        except json.JSONDecodeError as e:
            raise DataError(f"{self.name}:{e.lineno}:{e.colno}: {e.msg}") from None
        if not isinstance(self.root, dict):
            raise DataError(f"{self.name}: the file holds {type(self.root).__name__}, not an object")

    def fail(self, where, message):
        raise DataError(f"{self.name}: {where}: {message}")

    def get(self, obj, key, where, kind, default=None, required=True):
        if key not in obj:
            if required:
                self.fail(where, f"\"{key}\" is missing")
            return default
        value = obj[key]
        here = f"{where}.{key}" if where else key
        if kind is float:
            if isinstance(value, bool) or not isinstance(value, (int, float)):
                self.fail(here, f"{json.dumps(value)} is not a number")
        elif kind is int:
            if isinstance(value, bool) or not isinstance(value, int):
                self.fail(here, f"{json.dumps(value)} is not a whole number")
        elif not isinstance(value, kind):
            self.fail(here, f"{json.dumps(value)} is not {_KIND_NAMES[kind]}")
        return value

    def numbers(self, value, where, count):
        if (not isinstance(value, list) or len(value) != count or
                any(isinstance(v, bool) or not isinstance(v, (int, float)) for v in value)):
            self.fail(where, f"{json.dumps(value)} is not a list of {count} numbers")
        return value

    def unknown(self, obj, known, where):
        for key in obj:
            if key not in known:
                self.fail(where, f"unknown field \"{key}\" (known: {', '.join(known)})")

    def rows(self, name, fields):
        """The rows of the list `name`, each an object with only `fields`, with its place."""
        for i, row in enumerate(self.get(self.root, name, "", list)):
            where = f"{name}[{i}]"
            if not isinstance(row, dict):
                self.fail(where, "is not an object")
            self.unknown(row, fields, where)
            yield where, row

    def carousel(self, where, keys):
        pages = self.get(self.root, "carousel", "", list)
        for i, key in enumerate(pages):
            if key not in keys:
                self.fail(f"carousel[{i}]", f"\"{key}\" is not one of the {where}")
        missing = [k for k in keys if k not in pages]
        doubled = sorted({k for k in pages if pages.count(k) > 1})
        if missing or doubled:
            self.fail("carousel", "every key once: " + "; ".join(
                ([f"missing {', '.join(missing)}"] if missing else []) +
                ([f"twice {', '.join(doubled)}"] if doubled else [])))
        return list(pages)


_KIND_NAMES = {str: "a text", bool: "true or false", list: "a list", dict: "an object"}


def _aircraft(data, path):
    r = _Reader(path)
    r.unknown(r.root, ("description", "aircraft", "tutorial_fallback", "carousel"), "the file")
    fields = ("key", "name", "body", "rotors", "rotor_span", "cockpit", "armed", "tutorial", "lo") + FLIGHT_FIELDS
    for where, row in r.rows("aircraft", fields):
        key = r.get(row, "key", where, str)
        if not KEY.match(key):
            r.fail(f"{where}.key", f"\"{key}\" is not a key (lower-case letters and digits)")
        if key in data.aircraft:
            r.fail(f"{where}.key", f"\"{key}\" is listed twice")
        body = r.numbers(r.get(row, "body", where, list), f"{where}.body", 3)
        if min(body) <= 0:
            r.fail(f"{where}.body", "sizes are metres above 0")
        rotors = r.get(row, "rotors", where, str)
        if rotors not in ROTOR_LAYOUTS:
            r.fail(f"{where}.rotors", f"\"{rotors}\" is none of {', '.join(ROTOR_LAYOUTS)}")
        span = r.get(row, "rotor_span", where, float)
        if span <= 0:
            r.fail(f"{where}.rotor_span", "the diameter is metres above 0")
        cockpit = r.get(row, "cockpit", where, float)
        if not -0.5 <= cockpit <= 0.5:
            r.fail(f"{where}.cockpit", f"{cockpit} lies outside the body (-0.5 to 0.5)")
        data.aircraft[key] = Aircraft(
            key=key, name=r.get(row, "name", where, str), body=tuple(float(v) for v in body), rotors=rotors,
            rotor_span=float(span), cockpit=float(cockpit), armed=r.get(row, "armed", where, bool),
            tutorial=r.get(row, "tutorial", where, bool), lo=r.get(row, "lo", where, bool),
            flight=_flight(r, row, where))
    if not data.aircraft:
        r.fail("aircraft", "lists no aircraft")
    fallback = r.get(r.root, "tutorial_fallback", "", str)
    if fallback not in data.aircraft or not data.aircraft[fallback].tutorial:
        r.fail("tutorial_fallback", f"\"{fallback}\" is not an aircraft with a tutorial of its own")
    data.tutorial_fallback = fallback
    data.aircraft_carousel = r.carousel("aircraft", list(data.aircraft))


FLIGHT_FIELDS = ("mass", "inertia", "rotor_force", "tail_rotor_force", "pitch_gain", "roll_gain", "drag",
                 "angular_drag")


def _flight(r, row, where):
    def above_zero(key, what):
        value = r.get(row, key, where, float)
        if not 0 < value < math.inf:
            r.fail(f"{where}.{key}", f"{value} is not {what} above 0")
        return value

    def damping(key):
        value = r.get(row, key, where, float)
        if not 0 <= value < math.inf:
            r.fail(f"{where}.{key}", f"{value} is not a damping of 0 or more per second")
        return value

    inertia = r.numbers(r.get(row, "inertia", where, list), f"{where}.inertia", 3)
    if not all(0 < v < math.inf for v in inertia):
        r.fail(f"{where}.inertia", "the moments are kg m2 above 0")
    flight = Flight(mass=above_zero("mass", "kg"), inertia=tuple(inertia),
                    rotor_force=above_zero("rotor_force", "newtons"),
                    tail_rotor_force=above_zero("tail_rotor_force", "newton metres"),
                    pitch_gain=above_zero("pitch_gain", "a gain"), roll_gain=above_zero("roll_gain", "a gain"),
                    drag=damping("drag"), angular_drag=damping("angular_drag"))
    low, high = HOVER_LEVER
    if not low <= flight.hover_lever <= high:
        weight = flight.mass * GRAVITY
        r.fail(where, f"mass {flight.mass:g} kg and rotor_force {flight.rotor_force:g} N hover at a lever of "
                      f"{flight.hover_lever:.3f}, outside {low} to {high} (rotor_force {weight / high:.0f} "
                      f"to {weight / low:.0f} N keeps it there)")
    return flight


def _locations(data, path):
    r = _Reader(path)
    r.unknown(r.root, ("description", "locations", "carousel"), "the file")
    fields = ("number", "key", "name", "colour", "relief", "roughness", "base", "tutorials", "target_range",
              "memory_warning")
    for where, row in r.rows("locations", fields):
        number = r.get(row, "number", where, int)
        if number in data.locations:
            r.fail(f"{where}.number", f"{number} is listed twice")
        key = r.get(row, "key", where, str)
        if not KEY.match(key):
            r.fail(f"{where}.key", f"\"{key}\" is not a key (lower-case letters and digits)")
        if any(loc.key == key for loc in data.locations.values()):
            r.fail(f"{where}.key", f"\"{key}\" is listed twice")
        colour = r.numbers(r.get(row, "colour", where, list), f"{where}.colour", 3)
        if not all(0 <= c <= 1 for c in colour):
            r.fail(f"{where}.colour", "each part lies in 0..1")
        relief = r.get(row, "relief", where, float)
        if relief < 0:
            r.fail(f"{where}.relief", "the rise is 0 or more metres")
        base = r.get(row, "base", where, str)
        if base not in BASES:
            r.fail(f"{where}.base", f"\"{base}\" is none of {', '.join(BASES)}")
        data.locations[number] = Location(
            number=number, key=key, name=r.get(row, "name", where, str), colour=tuple(float(c) for c in colour),
            relief=relief, roughness=r.get(row, "roughness", where, float), base=base,
            tutorials=r.get(row, "tutorials", where, bool, False, required=False),
            target_range=r.get(row, "target_range", where, bool, False, required=False),
            memory_warning=r.get(row, "memory_warning", where, bool, False, required=False))
    tutorial = [loc.number for loc in data.locations.values() if loc.tutorials]
    if len(tutorial) != 1:
        r.fail("locations", f"exactly one location has \"tutorials\": true (now {len(tutorial)})")
    data.location_carousel = r.carousel("locations' keys", [loc.key for loc in data.locations.values()])


LEVEL_FIELDS = ("location", "vehicles", "waypoints", "first_waypoint", "marker", "objective", "banners", "groups",
                "zones")
ZONE_FIELDS = ("type", "at", "size", "heading", "pad")
# Zone sizes by kind when the description gives none: landing zones take a hovering aircraft's lowest
# few metres over a pad wide enough for any aircraft, hold zones a tall column.
LANDING_ZONE_SIZE = (30.0, 6.0, 30.0)
HOLD_ZONE_SIZE = (40.0, 40.0, 40.0)
GROUP_FIELDS = ("at", "heading", "kind", "count", "spacing", "rigid", "list", "defence")


def _group(r, desc, here):
    r.unknown(desc, GROUP_FIELDS, here)
    at = r.numbers(r.get(desc, "at", here, list), f"{here}.at", 2)
    if any(abs(c) > 1800 for c in at):
        r.fail(f"{here}.at", f"{json.dumps(at)} lies off the location (x and z within 1800 m)")
    kind = r.get(desc, "kind", here, str)
    if kind not in GROUP_KINDS:
        r.fail(f"{here}.kind", f"\"{kind}\" is not a group kind ({', '.join(GROUP_KINDS)})")
    count = r.get(desc, "count", here, int)
    if not 1 <= count <= 30:
        r.fail(f"{here}.count", f"{count} members; a group has 1 to 30")
    spacing = r.get(desc, "spacing", here, float, 12.0 if kind == "vehicles" else 4.0, required=False)
    if not 2 <= spacing <= 100:
        r.fail(f"{here}.spacing", f"{spacing} m; members stand 2 to 100 m apart")
    heading = r.get(desc, "heading", here, float, 0.0, required=False)
    rigid = r.get(desc, "rigid", here, bool, False, required=False)
    if rigid and kind != "vehicles":
        r.fail(f"{here}.rigid", "only vehicles carry a rigid body from the start")
    listed = r.get(desc, "list", here, str, "none" if kind == "laser_targets" else "enemy", required=False)
    if kind == "laser_targets" and (listed != "none" or count > 3):
        r.fail(here, "laser targets (\"target1\" to \"target3\") are at most 3 and in no list")
    if listed not in GROUP_LISTS:
        r.fail(f"{here}.list", f"\"{listed}\" is not a rule list ({', '.join(GROUP_LISTS)})")
    defence = r.get(desc, "defence", here, str, "none", required=False)
    if defence not in DEFENCES:
        r.fail(f"{here}.defence", f"\"{defence}\" is not a defence ({', '.join(DEFENCES)})")
    return Group(at=tuple(at), heading=heading, kind=kind, count=count, spacing=spacing, rigid=rigid,
                 list=listed, defence=defence)


def _zone(r, desc, here):
    r.unknown(desc, ZONE_FIELDS, here)
    kind = r.get(desc, "type", here, str)
    if kind not in ZONE_TYPES:
        r.fail(f"{here}.type", f"\"{kind}\" is not a zone ({', '.join(ZONE_TYPES)})")
    at = r.numbers(r.get(desc, "at", here, list), f"{here}.at", 2)
    if any(abs(c) > 1800 for c in at):
        r.fail(f"{here}.at", f"{json.dumps(at)} lies off the location (x and z within 1800 m)")
    hold = kind in ("Rescue_trigger", "Rope_trigger")
    size = r.get(desc, "size", here, list, list(HOLD_ZONE_SIZE if hold else LANDING_ZONE_SIZE), required=False)
    r.numbers(size, f"{here}.size", 3)
    if any(not 2 <= c <= 200 for c in size):
        r.fail(f"{here}.size", f"{json.dumps(size)}: a zone is 2 to 200 m each way")
    return Zone(type=kind, at=tuple(at), size=tuple(size), heading=r.get(desc, "heading", here, float, 0.0, required=False),
                pad=r.get(desc, "pad", here, bool, not hold, required=False))


def content_modules():
    """The mission-content modules: each names the level fields it reads (FIELDS), checks them
    (check(reader, desc, where, data) -> dict) and adds its objects to a mission level (build(kit))."""
    import boat_levels
    import escort_levels
    import prop_levels
    import rescue_levels
    import ship_levels
    import troop_levels
    return (troop_levels, rescue_levels, ship_levels, boat_levels, escort_levels, prop_levels)


def _level(r, desc, here, data):
    """A mission level's description, checked."""
    modules = content_modules()
    r.unknown(desc, LEVEL_FIELDS + tuple(f for m in modules for f in m.FIELDS), here)
    location = r.get(desc, "location", here, int)
    if location not in data.locations:
        r.fail(f"{here}.location", f"{location} is not a location number in locations.json")
    places = {}
    for key in ("vehicles", "waypoints"):
        places[key] = r.get(desc, key, here, list, [], required=False)
        for j, v in enumerate(places[key]):
            r.numbers(v, f"{here}.{key}[{j}]", 2)
            if any(abs(c) > 1900 for c in v):
                r.fail(f"{here}.{key}[{j}]", f"{json.dumps(v)} lies off the location (x and z within 1900 m)")
    first = r.get(desc, "first_waypoint", here, int, 1, required=False)
    if first < 1 or first - 1 + len(places["waypoints"]) > 5:
        r.fail(f"{here}.waypoints", f"waypoints {first} to {first - 1 + len(places['waypoints'])}; "
               "a mission's are numbered 1 to 5")
    zones = [_zone(r, z, f"{here}.zones[{j}]") if isinstance(z, dict) else r.fail(f"{here}.zones[{j}]", "is not an object")
             for j, z in enumerate(r.get(desc, "zones", here, list, [], required=False))]
    groups = [_group(r, g, f"{here}.groups[{j}]") if isinstance(g, dict) else r.fail(f"{here}.groups[{j}]", "is not an object")
              for j, g in enumerate(r.get(desc, "groups", here, list, [], required=False))]
    marker = r.get(desc, "marker", here, list, [], required=False)
    if len(marker) > 5:
        r.fail(f"{here}.marker", f"{len(marker)} marker points; the marker has at most 5")
    for j, point in enumerate(marker):
        where = f"{here}.marker[{j}]"
        if not isinstance(point, str) or not MARKER_POINT.match(point):
            r.fail(where, f"{json.dumps(point)} is not a marker point (\"pad\", \"w1\" to \"w5\", \"v1\" ..., \"g1\" ... "
                   "or \"z1\" ...)")
        if point[0] == "w" and not first <= int(point[1:]) < first + len(places["waypoints"]):
            r.fail(where, f"\"{point}\" names a waypoint the level does not have")
        if point[0] == "v" and int(point[1:]) > len(places["vehicles"]):
            r.fail(where, f"\"{point}\" names a vehicle the level does not have")
        if point[0] == "g" and int(point[1:]) > len(groups):
            r.fail(where, f"\"{point}\" names a group the level does not have")
        if point[0] == "z" and int(point[1:]) > len(zones):
            r.fail(where, f"\"{point}\" names a zone the level does not have")
    captions = {}
    for key in ("objective", "banners"):
        value = r.get(desc, key, here, str if key == "objective" else list, "" if key == "objective" else [],
                      required=False)
        for j, text in enumerate(([value] if key in desc else []) if key == "objective" else value):
            where = f"{here}.{key}" if key == "objective" else f"{here}.{key}[{j}]"
            if not isinstance(text, str) or not CAPTION.match(text):
                r.fail(where, f"{json.dumps(text)} is not a caption (capitals, digits, spaces, + - and line breaks)")
        captions[key] = value
    if len(captions["banners"]) > 2:
        r.fail(f"{here}.banners", "two banners at most: stage 1 and stage 2")
    return MissionLevel(location=location, vehicles=tuple(tuple(v) for v in places["vehicles"]),
                        waypoints=tuple(tuple(v) for v in places["waypoints"]), marker=tuple(marker),
                        objective=captions["objective"], banners=tuple(captions["banners"]), groups=tuple(groups),
                        zones=tuple(zones), first_waypoint=first,
                        extras={k: v for m in modules for k, v in m.check(r, desc, here, data).items()})


def _missions(data, path):
    r = _Reader(path)
    r.unknown(r.root, ("description", "missions", "unlisted"), "the file")
    described = {}
    for i, (where, row) in enumerate(r.rows("missions", ("number", "code", "scene", "aircraft", "lo", "level"))):
        number = r.get(row, "number", where, int)
        if number != i:
            r.fail(f"{where}.number", f"{number} where the list's order gives {i}")
        code = r.get(row, "code", where, int)
        if any(m.code == code for m in data.missions.values()):
            r.fail(f"{where}.code", f"{code} is listed twice")
        scene = r.get(row, "scene", where, str)
        if not SCENE.match(scene):
            r.fail(f"{where}.scene", f"\"{scene}\" is not a mission scene name (mission<number>)")
        aircraft = r.get(row, "aircraft", where, str)
        if aircraft not in data.aircraft:
            r.fail(f"{where}.aircraft", f"\"{aircraft}\" is not an aircraft in aircraft.json")
        level = None
        desc = r.get(row, "level", where, dict, required=False)
        if desc is not None:
            here = f"{where}.level"
            level = _level(r, desc, here, data)
            if scene in described:
                r.fail(here, f"{scene} is already described by missions[{described[scene]}]")
            described[scene] = i
        data.missions[number] = Mission(number=number, code=code, scene=scene, aircraft=aircraft,
                                        lo=r.get(row, "lo", where, bool), level=level)
    # Every entry that flies a described level flies it with the aircraft the level was made for.
    for m in data.missions.values():
        if m.scene in described:
            owner = data.missions[described[m.scene]]
            if (m.aircraft, m.lo) != (owner.aircraft, owner.lo):
                r.fail(f"missions[{m.number}]", f"flies {m.scene} as described by missions[{owner.number}], so its "
                       f"aircraft and lo must be \"{owner.aircraft}\" and {str(owner.lo).lower()}")
    # Levels the mission list never launches (mission0), flown from a scene load of their own.
    launched = {m.scene for m in data.missions.values()}
    for where, row in r.rows("unlisted", ("scene", "aircraft", "lo", "level")) if "unlisted" in r.root else ():
        scene = r.get(row, "scene", where, str)
        if not SCENE.match(scene):
            r.fail(f"{where}.scene", f"\"{scene}\" is not a mission scene name (mission<number>)")
        if scene in launched:
            r.fail(f"{where}.scene", f"{scene} is launched by the mission list; describe it on its row there")
        if int(SCENE.match(scene).group(1)) > 41:
            r.fail(f"{where}.scene", f"{scene}: missions are numbered 0 to 41")
        aircraft = r.get(row, "aircraft", where, str)
        if aircraft not in data.aircraft:
            r.fail(f"{where}.aircraft", f"\"{aircraft}\" is not an aircraft in aircraft.json")
        launched.add(scene)
        data.unlisted.append(Mission(number=-1, code=-1, scene=scene, aircraft=aircraft,
                                     lo=r.get(row, "lo", where, bool),
                                     level=_level(r, r.get(row, "level", where, dict), f"{where}.level", data)))


def load(data_dir=DATA_DIR):
    """The three tables; raises DataError on the first fault."""
    data = GameData()
    _aircraft(data, os.path.join(data_dir, "aircraft.json"))
    _locations(data, os.path.join(data_dir, "locations.json"))
    _missions(data, os.path.join(data_dir, "missions.json"))
    return data


def content_root(tool, usage, default):
    """The content folder a generator writes (its one argument, else `default`); -h or --help prints
    `usage` and ends the program, any other option or a second argument ends it with status 2."""
    args = sys.argv[1:]
    if args and args[0] in ("-h", "--help"):
        print(usage.strip())
        sys.exit(0)
    if len(args) > 1 or (args and args[0].startswith("-")):
        print(f"{tool}: usage: {tool}.py [CONTENT_DIR]", file=sys.stderr)
        sys.exit(2)
    return args[0] if args else default


def load_or_exit(tool, data_dir=DATA_DIR):
    """load() for a generator's main: a fault is printed and ends the program with status 1."""
    try:
        return load(data_dir)
    except DataError as e:
        print(f"{tool}: {e}", file=sys.stderr)
        sys.exit(1)
