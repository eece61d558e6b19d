"""The world's look through the sensor and at night, put on the generated levels.

- Every location's sun turns against the aircraft's heading (Sun_rotate), and its render settings
  name the sky material the cameras' sky spheres are drawn with ("sky", which carries "_Tint"), so
  a night level's sky tint shows on them.
- The carrier's sea has a thermal twin of its surface ("Sea_surface_flir", dark and even), shown
  instead of the surface in the sensor view (water_switch on "Sea").
- In a mission level the world objects that the sensor shows, the vehicles, buildings and ships
  its groups and props are made of, change texture and colour in the sensor view (Texture_change,
  white-hot picture "white_hot"). Each finds the black-hot label "FLIR_BHOT" when it is created, and
  that label is active only while the scene loads (outside black-hot the polarity button switches it
  off every frame), so only objects active at load carry it: the level's sensor buttons come before
  them, and objects made or switched on later (wrecks, hidden columns) keep their own look.
- The night levels (missions 13, 14, 27 and 28, and their "LO_" twins) are flown over their
  location's night twin ("location_N_night": moonlight and a dark haze) and carry the night's ambient
  light and sky ("Night_look", Texture_change_ambient): green in the cockpit (in every view at the
  night-vision levels 27 and 28), dark grey otherwise. They have no roads, so no road tint.
"""

import copy

NIGHT_MISSIONS = (13, 14, 27, 28)
NIGHT_FOG = (0.05, 0.06, 0.09, 1)
MOON_INTENSITY = 0.35
MOON_COLOUR = (0.65, 0.72, 1, 1)
WHITE_HOT = "white_hot"  # the texture a world object shows in white-hot
SKY = "sky"  # the cameras' sky spheres' material
FLIR_WATER = "flir_water"
# The materials of the world objects that the sensor shows: vehicles, buildings, ships' decks.
SENSOR_MATERIALS = ("vehicle", "building", "deck")


def materials():
    """The materials this module's objects use, by name."""
    return {FLIR_WATER: {"shader": "Unlit", "color": [0.22, 0.22, 0.22, 1]}}


def location(tmpl):
    """The sun that turns with the aircraft and the sky material of a location's template."""
    obj = tmpl["object"]
    settings = next(c for c in obj["components"] if c["type"] == "RenderSettings")
    settings["skybox"] = SKY
    sun = next(c for c in obj["children"] if c["name"] == "Sun")
    sun["components"].append({"type": "Sun_rotate"})


def night_location(tmpl):
    """A location's night twin, for the night levels: moonlight instead of the sun, and a dark haze that
    swallows the distance and the sky behind it."""
    obj = copy.deepcopy(tmpl["object"])
    obj["name"] += "_night"
    settings = next(c for c in obj["components"] if c["type"] == "RenderSettings")
    settings["fog_color"] = list(NIGHT_FOG)
    moon = next(c for c in obj["children"] if c["name"] == "Sun")
    light = next(c for c in moon["components"] if c["type"] == "Light")
    light.update({"intensity": MOON_INTENSITY, "color": list(MOON_COLOUR)})
    return {"description": tmpl["description"].replace("the light,", "its night: moonlight,", 1), "object": obj}


def sea(obj):
    """The thermal twin of the carrier's sea surface, and the switch between the two."""
    surface = next(c for c in obj["children"] if c["name"] == "Sea_surface")
    twin = {**surface, "name": "Sea_surface_flir",
            "components": [dict(c) for c in surface["components"]]}
    next(c for c in twin["components"] if c["type"] == "MeshRenderer")["materials"] = [FLIR_WATER]
    obj["children"].append(twin)
    obj["components"].append({"type": "water_switch", "SmartWater": "Sea/Sea_surface",
                              "FlirWater": "Sea/Sea_surface_flir"})


def _sensor_objects(objects):
    """The objects, active at load and outside templates, drawn with a world object's material."""
    for o in objects:
        if "template" in o or o.get("active", True) is False:
            continue
        renderer = next((c for c in o.get("components", []) if c["type"] == "MeshRenderer"), None)
        if renderer and any(m in SENSOR_MATERIALS for m in renderer["materials"]):
            yield o
        yield from _sensor_objects(o.get("children", []))


def dress(kit):
    """A mission level's sensor look on its world objects and, at night, its ambient light and sky."""
    objects = kit.objects
    order = [o.get("template") for o in objects]
    # The sensor buttons hold "FLIR_BHOT", which the world objects look for when they are created.
    first_world = next((i for i, o in enumerate(objects) if any(True for _ in _sensor_objects([o]))), None)
    if first_world is not None and "sensor_buttons" in order and order.index("sensor_buttons") > first_world:
        raise SystemExit(f"look_levels: mission{kit.number}: world objects come before the sensor buttons")
    for o in _sensor_objects(objects):
        o["components"].append({"type": "Texture_change", "whiteTex": WHITE_HOT})
    if kit.number in NIGHT_MISSIONS:
        here = next(o for o in objects if o.get("template") == f"location_{kit.place.number}")
        here["template"] = f"location_{kit.place.number}_night"
        objects.append({"name": "Night_look", "components": [{"type": "Texture_change_ambient"}]})
