"""The levels' scenery, for src/tools/make_levels.py: the terrain rays on every aircraft and the main
camera's short cull distance for small scenery; on each location's ground, windmills turning on the
hills, pulsing beacons round the base pad, civil cars waiting on a road before they drive off, and at
sea a sailing boat; in the free-flight levels, terrain tiles over the valley floor that show their
detail near the aircraft and the gunship's fly-over, and on the carrier a jet landing on the
arresting wire. Missions keep the ground's props only (free_flight_only).

The ground's props are looks only: no collider, so nothing touches how an aircraft flies or lands, or
what a gun, the sight or a ray meets. The colliders there are (the tiles' slabs, the gunship's zone,
the jet's wire and sound volume) are triggers on layers chosen for what must and must not meet them;
each says why where it is made. The small pieces are drawn on SCENERY_LAYER, which the main camera
stops drawing beyond its cull distance; what must show from afar (windmills, the road, the gunship and
its lights) stays on the world's layer.
"""
import math

# The small-scenery layer: drawn by the view cameras, culled by the main camera's layerCullDistances
# (the other culled layers are the map's, the heading display's and the rotor and water volumes').
SCENERY_LAYER = 24

# Windmills on the valley's edge, (x, z) from the base pad, and the heading each rotor faces.
WINDMILLS = [(-520.0, 380.0, 30.0), (-470.0, 430.0, 45.0), (610.0, -340.0, 200.0)]
# Beacons on the corners of the base area, 35 m out from the pad.
BEACONS = [(-35.0, -35.0), (35.0, -35.0), (-35.0, 35.0), (35.0, 35.0)]
# The road: a straight stretch west of the base, clear of the pad, the target range and the troops.
ROAD_X = -150.0
ROAD_Z = (-170.0, 170.0)
# The civil cars: (name, start z along the road, lane offset, seconds it waits before driving off).
CIVIL_CARS = [("Civil_car_1", -150.0, -3.0, 5.0), ("Civil_car_2", 120.0, 3.0, 20.0)]
# The sailing boat at sea, (x, z) from the carrier, heading.
SAILBOAT = (-420.0, 650.0, 70.0)


def visual(name, mesh, material, position=(0, 0, 0), rotation=(0, 0, 0), scale=(1, 1, 1), layer=SCENERY_LAYER):
    return {"name": name, "layer": layer, "position": list(position), "rotation": list(rotation),
            "scale": list(scale),
            "components": [{"type": "MeshFilter", "mesh": mesh}, {"type": "MeshRenderer", "materials": [material]}]}


def aircraft_hooks(heli, children):
    """The terrain rays on the aircraft's own object, and the cull distances on its main camera."""
    heli["components"].append({"type": "Teren_raycast"})
    for child in children:
        if child.get("name") == "main_Camera":
            child["components"].append({"type": "layerCullDistances"})


def windmill(name, x, y, z, heading):
    """A tower with a rotor of four sails, the rotor turned by its kinematic body (mlyn_rotate)."""
    blades = [visual(f"{name}_sail_{i + 1}", "Cube", "building", position=(0, 0, 0), rotation=(0, 0, 45 + 90 * i),
                     scale=(0.6, 9.0, 0.1), layer=0) for i in range(2)]
    return {"name": name, "position": [x, y, z], "rotation": [0, heading, 0], "children": [
        visual(f"{name}_tower", "Cylinder", "building", position=(0, 7, 0), scale=(3, 7, 3), layer=0),
        {"name": f"{name}_rotor", "position": [0, 13, 1.8], "rotation": [90, 0, 0],
         "components": [{"type": "Rigidbody", "mass": 50, "use_gravity": False, "is_kinematic": True},
                        {"type": "mlyn_rotate"}],
         "children": blades}]}


def beacon(name, x, y, z):
    """A mast with a red light on top that pulses (Light_Pulse_Script)."""
    return {"name": name, "position": [x, y, z], "children": [
        visual(f"{name}_mast", "Cylinder", "wreck", position=(0, 2, 0), scale=(0.2, 2, 0.2)),
        {"name": f"{name}_light", "position": [0, 4.2, 0],
         "components": [{"type": "MeshFilter", "mesh": "Sphere"}, {"type": "MeshRenderer", "materials": ["beacon"]},
                        {"type": "Light", "light_type": "point", "color": [1, 0.2, 0.1, 1], "intensity": 0.5,
                         "range": 25},
                        {"type": "Light_Pulse_Script"}],
         "layer": SCENERY_LAYER, "scale": [0.4, 0.4, 0.4]}]}


def road(ground):
    """The road and the civil cars on it, each held where it stands for its waiting time, then driving
    the road's length and back."""
    z0, z1 = ROAD_Z
    length = z1 - z0
    y = ground(ROAD_X, 0.0)
    out = [visual("Road", "Cube", "wreck", position=(ROAD_X, y + 0.02, (z0 + z1) / 2), scale=(10, 0.04, length),
                  layer=0)]
    for name, start, lane, wait in CIVIL_CARS:
        x = ROAD_X + lane
        path = f"{name}_path"
        out.append({"name": path, "components": [{"type": "WaypointPath", "path_name": path, "nodes": [
            [x, round(ground(x, start) + 0.8, 2), start],
            [x, round(ground(x, -start) + 0.8, 2), -start]]}]})
        out.append({"name": name, "position": [x, round(ground(x, start) + 0.8, 2), start], "components": [
            {"type": "PathMover", "path": path, "speed": 8, "loop": "ping_pong", "start_on_create": True,
             "orient_to_path": True},
            {"type": "Civil_vehicle_wait", "waiting_time": wait}],
            "children": [visual(f"{name}_body", "Cube", "vehicle", scale=(1.8, 1.4, 4.2)),
                         visual(f"{name}_cabin", "Cube", "glass", position=(0, 0.9, -0.3), scale=(1.6, 0.6, 2))]})
    return out


def sailboat(name, x, z, heading):
    """A hull with a sail whose foam and pennant follow the sail's renderer (sail_foam)."""
    return {"name": name, "position": [x, 0.4, z], "rotation": [0, heading, 0], "children": [
        visual(f"{name}_hull", "Cube", "deck", scale=(2.5, 1, 8), layer=0),
        {"name": f"{name}_sail", "position": [0, 6, 0], "scale": [0.1, 10, 5], "layer": SCENERY_LAYER,
         "components": [{"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer", "materials": ["building"]},
                        {"type": "sail_foam"}],
         "children": [visual(f"{name}_foam", "Cube", "shore_wave", position=(0, -0.55, 0), scale=(30, 0.01, 1.8)),
                      visual(f"{name}_pennant", "Cube", "beacon", position=(0, 0.55, 0), scale=(1, 0.05, 0.3))]}]}


def ground_props(place, ground):
    """The props on a location's ground, `ground(x, z)` its height; the sailing boat at sea."""
    if place.base == "carrier":
        return [sailboat("Sailboat", *SAILBOAT)]
    out = [windmill(f"Windmill_{i + 1}", x, ground(x, z), z, heading) for i, (x, z, heading) in enumerate(WINDMILLS)]
    out += [beacon(f"Pad_beacon_{i + 1}", x, ground(x, z), z) for i, (x, z) in enumerate(BEACONS)]
    out += road(ground)
    return out


# Terrain tiles of the free-flight levels over the valley floor: TILES x TILES squares of TILE metres
# round the base pad, each showing its detail (children 2, 3 and 4: scrub, rocks, a fence) only while
# the aircraft's terrain rays meet it. A tile's own collider is a thin trigger slab 5 cm proud of the
# floor on the water layer: the flight data's height ray and the player's shots pass through that
# layer, the pilot's and the sight's rays look through triggers, and the aircraft's body and gear
# never meet it. Only levels with nothing else standing on the floor get tiles (no target range, no
# tutorial, no mission), so no vehicle, soldier or zone ever enters a slab.
TILE = 110.0  # three across stay inside the flat valley floor (240 m round the pad)
TILES = 3
TILE_LAYER = 29
TILE_TOP = 0.05


def has_tiles(place, craft, tutorial):
    return place.base != "carrier" and not place.target_range and not tutorial


def tile_template(place):
    """A tile of the location's valley floor, copied into each tiled level under its own name."""
    half = TILE / 2
    depth = 0.3

    def scatter(kind, mesh, mat, size, offsets):
        return {"name": f"Tile_{kind}", "layer": SCENERY_LAYER, "children": [
            visual(f"Tile_{kind}_{i + 1}", mesh, mat, position=(dx * half, size[1] / 2, dz * half), scale=size)
            for i, (dx, dz) in enumerate(offsets)]}
    side = TILE / 10 * 0.96  # a Plane is 10 m across; a seam shows between tiles
    return {"description": f"A terrain tile of location {place.number}'s valley floor: its patch and track, and "
                           "the scrub, rocks and fence shown only while the aircraft's terrain rays meet the tile. "
                           "Generated by src/tools/make_levels.py (scenery_levels.py).",
            "object": {"name": "Tile", "layer": TILE_LAYER, "components": [
                {"type": "BoxCollider", "is_trigger": True, "size": [TILE, depth, TILE],
                 "center": [0, TILE_TOP - depth / 2, 0]},
                {"type": "Teren_activator"}],
                "children": [
                    # 0 and 1: the patch itself, always shown.
                    visual("Tile_patch", "Plane", f"ground_{place.number}", position=(0, 0.01, 0), scale=(side, 1, side),
                           layer=0),
                    visual("Tile_track", "Cube", "wreck", position=(0, 0.02, 0), rotation=(0, 35, 0),
                           scale=(2, 0.02, TILE * 0.8), layer=0),
                    # 2, 3 and 4: the detail.
                    scatter("scrub", "Sphere", "building", (2.5, 1.6, 2.5),
                            [(-0.6, -0.5), (-0.2, 0.7), (0.3, -0.3), (0.7, 0.4), (0.1, 0.1)]),
                    scatter("rocks", "Cube", "wreck", (1.4, 0.8, 1.1), [(-0.4, 0.3), (0.5, -0.6), (0.2, 0.6), (-0.7, -0.1)]),
                    scatter("fence", "Cube", "building", (0.2, 1.2, 12), [(-0.85, 0.0), (0.85, 0.0)]),
                ]}}


def templates(places):
    """The scenery's templates by name: one tile per location that has tiles."""
    return {f"terrain_tile_{p.number}": tile_template(p) for p in places
            if p.base != "carrier" and not p.target_range}


def level_tiles(place, craft, tutorial):
    """The tiles of a free-flight level, to come after the aircraft (whose rays they read each frame)."""
    if not has_tiles(place, craft, tutorial):
        return []
    first = -(TILES - 1) / 2 * TILE
    return [{"template": f"terrain_tile_{place.number}", "name": f"Tile_{i + 1}_{j + 1}",
             "position": [first + i * TILE, 0, first + j * TILE]}
            for j in range(TILES) for i in range(TILES)]


# The gunship's fly-over in the same free-flight levels: flying into its zone, a sphere high over the
# valley north of the pad (on the zones' layer, met only by the aircraft's body), reveals the gunship,
# which then circles the valley with its lights on.
AC130_ZONE = (0.0, 150.0, 700.0, 200.0)  # x, y, z, radius
AC130_ORBIT = 900.0  # m round the pad
AC130_HEIGHT = 700.0
AC130_BODY = (6.0, 4.0, 30.0)


def gunship():
    x, y, z, radius = AC130_ZONE
    nodes = [[round(AC130_ORBIT * math.sin(math.radians(a)), 1), AC130_HEIGHT,
              round(AC130_ORBIT * math.cos(math.radians(a)), 1)] for a in range(0, 360, 30)]
    nodes.append(nodes[0])

    def light(name, colour, position):
        # On the world's layer: seen from afar, past the small scenery's cull distance.
        return {"name": name, "position": list(position), "layer": 0,
                "scale": [round(0.8 / s, 3) for s in AC130_BODY],
                "components": [{"type": "MeshFilter", "mesh": "Sphere"}, {"type": "MeshRenderer", "materials": ["beacon"]},
                               {"type": "Light", "light_type": "point", "color": colour, "intensity": 1, "range": 40}]}
    return [
        {"name": "AC130_path", "components": [{"type": "WaypointPath", "path_name": "AC130_path", "nodes": nodes}]},
        {"name": "AC130", "position": nodes[0], "components": [
            {"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer", "materials": ["fuselage"]},
            {"type": "PathMover", "path": "AC130_path", "speed": 90, "loop": "loop", "start_on_create": False,
             "orient_to_path": True},
            {"type": "AudioSource", "clip": "apache_engine_loop", "loop": True, "play_on_start": False},
            {"type": "renderer_enable", "red_light": "AC130/AC130_light_red", "green_light": "AC130/AC130_light_green",
             "white_light": "AC130/AC130_light_white"}],
            # renderer_enable switches the model's own renderer and the three lights, so the model is
            # one body (the lights sit at its nose and sides, in its scaled frame).
            "scale": list(AC130_BODY),
            "children": [
                light("AC130_light_red", [1, 0, 0, 1], (-0.55, 0.3, 0.1)),
                light("AC130_light_green", [0, 1, 0, 1], (0.55, 0.3, 0.1)),
                light("AC130_light_white", [1, 1, 1, 1], (0, 0.55, -0.5))]},
        {"name": "AC130_zone", "layer": 2, "position": [x, y, z], "components": [
            {"type": "SphereCollider", "is_trigger": True, "radius": radius},
            {"type": "ac130_radius", "iMoveScript": "AC130", "player": "player_Helicopter/Collider"}]},
    ]


def level_props(place, craft, tutorial):
    """The free-flight levels' props beyond the ground's: the gunship's fly-over."""
    return gunship() if has_tiles(place, craft, tutorial) else []


# The carrier's arresting wire, in its free-flight levels: a jet flies a landing approach onto the
# deck's right-hand lane, plays its sound as it passes "Hornet_sound_trigger" and catches "Drat_4",
# which shows as the V wire "Drat_4V" for a moment. The jet, the wire and the sound volume are
# triggers on a layer of their own (JET_LAYER), clear of the base pad's lane.
JET_LAYER = 23
JET_LANE_X = 22.0
WIRE_Z = -110.0
JET_SPEED = 45.0  # m/s, under a wire's depth a frame so the hook cannot step over it


def carrier_jet(deck):
    x = JET_LANE_X
    nodes = [[x, deck + 90, -1300.0], [x, deck + 30, -500.0], [x, deck + 1.5, -150.0], [x, deck + 1.5, -40.0]]
    return [
        {"name": "Hornet_path", "components": [{"type": "WaypointPath", "path_name": "Hornet_path", "nodes": nodes}]},
        {"name": "Hornet", "layer": JET_LAYER, "position": nodes[0], "components": [
            {"type": "Rigidbody", "mass": 15000, "use_gravity": False, "is_kinematic": True},
            {"type": "SphereCollider", "is_trigger": True, "radius": 2, "center": [0, -1, -6]},
            {"type": "PathMover", "path": "Hornet_path", "speed": JET_SPEED, "loop": "none", "start_on_create": True,
             "orient_to_path": True},
            {"type": "Nimitz_rope", "gear_smoke": "gear_smoke"}],
            "children": [visual("Hornet_body", "Cube", "fuselage", scale=(1.8, 1.6, 17), layer=0),
                         visual("Hornet_wing", "Cube", "fuselage", position=(0, 0, -1), scale=(12, 0.3, 4), layer=0),
                         visual("Hornet_fin", "Cube", "fuselage", position=(0, 1.6, -7), scale=(0.3, 3, 2), layer=0)]},
        {"name": "Hornet_sound_trigger", "layer": JET_LAYER, "position": [x, deck + 30, -520.0], "components": [
            {"type": "BoxCollider", "is_trigger": True, "size": [30, 30, 30]},
            {"type": "AudioSource", "clip": "missile_launch", "play_on_start": False}]},
        {"name": "Drat_4", "layer": JET_LAYER, "position": [x, deck + 0.1, WIRE_Z], "components": [
            {"type": "BoxCollider", "is_trigger": True, "size": [24, 1.2, 2]}],
            "children": [visual("Drat_4_wire", "Cylinder", "wreck", rotation=(0, 0, 90), scale=(0.08, 12, 0.08))]},
        {"name": "Drat_4V", "position": [x, deck + 0.1, WIRE_Z], "children": [
            visual(f"Drat_4V_{side}", "Cylinder", "wreck", position=(6 * s, 0, 5), rotation=(90, -25 * s, 0),
                   scale=(0.08, 6.5, 0.08)) for side, s in (("left", -1), ("right", 1))]},
    ]


def carrier_props(place, deck, tutorial):
    """The carrier's free-flight levels' props: the jet landing on the arresting wire."""
    return carrier_jet(deck) if place.base == "carrier" and not tutorial else []


def free_flight_only(objects):
    """Drops from a mission's objects the tiles, the gunship and the carrier's jet that its free-flight
    level has: a mission's floor, sky and deck have its own things in them, which the tiles' slabs, the
    gunship's zone and the jet's triggers must not meet."""
    def scenery(o):
        name = o.get("name", "")
        return (o.get("template", "").startswith("terrain_tile_")
                or name.startswith("AC130") or name.startswith("Hornet") or name.startswith("Drat_4"))
    objects[:] = [o for o in objects if not scenery(o)]
