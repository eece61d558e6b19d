"""The ground laid with the level-building tools, for src/tools/make_levels.py.

Location 13's free-flight levels ("Level_13_<aircraft>" and their "LO_" twins) get a ground of their
own: a fine terrain file with the same surface as the location's inline collider, a track laid with
the path tool from the base out into the hills (the terrain carved along it and its band painted),
and a road strip from the pad to the track's start. The missions over location 13 keep the inline
collider, so their scripted flights meet the ground they always met.

Written here: the base terrain (content/terrains/afghanistan.terrain.json and its heights), the two
job files (content/jobs/, generated like the rest of content/ and checked with it), the materials, the
ground's visible surface (a mesh of the terrain the level loads: coarse where the ground is as the
location made it, at the heightmap's own spacing where the track carved it) and the ground template
the levels' loader makes. The tools' outputs are committed files that this module reads from the
repository's content/; after changing a job, refresh them (from the repository's root):

    build/ci/heli path content/jobs/afghanistan_track.json --out content/terrains
    build/ci/heli road content/jobs/afghanistan_road.json --out content/meshes
    python3 src/tools/make_content.py

(the road is draped onto the carved terrain, so the path job runs first).
"""
import json
import os
import struct
import sys

LOCATION = 13
NAME = "afghanistan"
RESOLUTION = 513  # a 7.8 m spacing, each cell of the location's 33-sample grid split 16 by 16
ALPHAMAP_RESOLUTION = 128
LAYERS = 2  # 0 the ground, 1 the track's band
REPO_CONTENT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content"))

BASE = NAME  # the terrain as the location made it
CARVED = f"{NAME}_track"  # the path job's terrain: carved along the track
TRACK_MESH = f"{NAME}_track"
ROAD_MESH = f"{NAME}_road"
SURFACE_MESH = f"{NAME}_ground"
TEMPLATE = f"terrain_{LOCATION}_laid"
GROUND_PLAIN = -20.0
# The track is laid once the path tool's outputs are in content/; until then the road lies on the
# base terrain.
TRACK = False

# The road: from the pad's north edge across the valley floor to the track's start, in level metres;
# the job gets a point every ROAD_STEP metres or so along a smooth curve through these.
ROAD_CURVE = [(0.0, 11.0), (6.0, 55.0), (28.0, 112.0), (66.0, 163.0), (112.0, 207.0)]
ROAD_STEP = 12.0
ROAD_OPTIONS = {"roadWidth": 3, "groundOffset": 0.08, "uvScale": [1, 0.5]}
# The track: north-east out of the valley and up into the hills, a node every 70 to 90 m.
TRACK_NODES = [(106.0, 201.0), (150.0, 262.0), (205.0, 330.0), (262.0, 392.0), (322.0, 455.0),
               (372.0, 528.0), (410.0, 610.0), (445.0, 690.0)]
TRACK_OPTIONS = {"pathWidth": 4, "pathSmooth": 6, "UV": 1, "alignTerrainToRoad": True, "terrainWidth": 2,
                 "terrainDepth": 2, "enableTexturing": True, "isRoad": False, "pathTexture": 1, "TexturesWidth": 2}


def applies(place):
    return place.number == LOCATION


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=2)
        f.write("\n")


def base_heights(ml, place):
    """The location's ground on the fine grid, row-major and quantised as the heights file keeps it:
    each cell of the 33-sample grid split as the physics splits it (two flat triangles along the
    diagonal from its (x + 1, z) corner to its (x, z + 1) corner), so the surface is the inline
    collider's own and everything placed on it stands where it stood."""
    coarse = ml.RESOLUTION - 1
    step = (RESOLUTION - 1) // coarse
    grid = [[ml.height(place, x, z) for x in range(ml.RESOLUTION)] for z in range(ml.RESOLUTION)]
    out = []
    for row in range(RESOLUTION):
        z0 = min(row // step, coarse - 1)
        fz = (row - z0 * step) / step
        for col in range(RESOLUTION):
            x0 = min(col // step, coarse - 1)
            fx = (col - x0 * step) / step
            h00, h10, h01, h11 = grid[z0][x0], grid[z0][x0 + 1], grid[z0 + 1][x0], grid[z0 + 1][x0 + 1]
            if fx + fz <= 1:
                y = h00 + (h10 - h00) * fx + (h01 - h00) * fz
            else:
                y = h11 + (h01 - h11) * (1 - fx) + (h10 - h11) * (1 - fz)
            out.append(max(0, min(65535, round(y * 65535))))
    return out


def read_heights(name):
    """A committed terrain's heights (0..65535, row-major) and its header, or None when it is not there."""
    header_file = os.path.join(REPO_CONTENT, "terrains", f"{name}.terrain.json")
    if not os.path.exists(header_file):
        return None
    with open(header_file) as f:
        header = json.load(f)
    with open(os.path.join(REPO_CONTENT, "terrains", header.get("heights", f"{name}.heights.r16")), "rb") as f:
        data = f.read()
    n = header["resolution"]
    if n != RESOLUTION or len(data) != n * n * 2:
        sys.exit(f"tool_levels: content/terrains/{name}.terrain.json is not a {RESOLUTION}-sample terrain; "
                 "run the path job again")
    return list(struct.unpack(f"<{n * n}H", data))


def surface_mesh(ml, place, heights, base):
    """The visible ground: each cell of the location's grid as its two triangles where the heights are
    the location's own, and at the fine spacing where the track changed them. Vertices are in the
    terrain's frame (its corner at the origin)."""
    coarse = ml.RESOLUTION - 1
    step = (RESOLUTION - 1) // coarse
    cell = ml.SIZE / (RESOLUTION - 1)
    rise = max(place.relief, 1)
    index = {}
    vertices, triangles = [], []

    def vertex(col, row):
        key = row * RESOLUTION + col
        if key not in index:
            index[key] = len(vertices)
            vertices.append([round(col * cell, 4), round(heights[key] / 65535 * rise, 4), round(row * cell, 4)])
        return index[key]

    def quad(c0, r0, c1, r1):
        a, b, c, d = vertex(c0, r0), vertex(c1, r0), vertex(c0, r1), vertex(c1, r1)
        triangles.extend([a, c, b, b, c, d])  # clockwise seen from above; split from (x + 1, z) to (x, z + 1)

    for cz in range(coarse):
        for cx in range(coarse):
            rows, cols = range(cz * step, cz * step + step + 1), range(cx * step, cx * step + step + 1)
            changed = any(heights[r * RESOLUTION + c] != base[r * RESOLUTION + c] for r in rows for c in cols)
            if not changed:
                quad(cx * step, cz * step, cx * step + step, cz * step + step)
                continue
            for r in range(cz * step, cz * step + step):
                for c in range(cx * step, cx * step + step):
                    quad(c, r, c + 1, r + 1)
    return {"vertices": vertices, "triangles": triangles}


def smooth_curve(control, step):
    """Points about `step` apart along the Catmull-Rom curve through `control` (ends included), so the
    strip's corners stay shallow and its vertices close enough to follow the ground."""
    pts = [control[0]] + list(control) + [control[-1]]
    out = [control[0]]
    for i in range(1, len(pts) - 2):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[i + 1], pts[i + 2]
        n = max(1, round(((p2[0] - p1[0]) ** 2 + (p2[1] - p1[1]) ** 2) ** 0.5 / step))
        for k in range(1, n + 1):
            t = k / n
            out.append(tuple(round(0.5 * (2 * p1[a] + (p2[a] - p0[a]) * t + (2 * p0[a] - 5 * p1[a] + 4 * p2[a] - p3[a]) * t * t
                                          + (3 * p1[a] - p0[a] - 3 * p2[a] + p3[a]) * t ** 3), 2) for a in (0, 1)))
    return out


def road_job(ml, place, ground):
    return {
        "ground": {"terrain": f"../terrains/{ground}.terrain.json", "position": [-ml.SIZE / 2, 0, -ml.SIZE / 2]},
        "points": [[x, ml.ground_at(place, x, z), z] for x, z in smooth_curve(ROAD_CURVE, ROAD_STEP)],
        "road": ROAD_OPTIONS,
        "mesh": ROAD_MESH,
    }


def track_job(ml, place):
    half = ml.SIZE / 2
    return {
        "terrain": f"../terrains/{BASE}.terrain.json",
        "nodes": [{"point": [x + half, ml.ground_at(place, x, z), z + half]} for x, z in TRACK_NODES],
        "options": TRACK_OPTIONS,
        "finalize": True,
        "output": {"mesh": TRACK_MESH, "terrain": CARVED},
    }


def placement(mesh):
    """Where the road job centred the road object, or None before the job has run."""
    path = os.path.join(REPO_CONTENT, "meshes", f"{mesh}.road.json")
    if not os.path.exists(path):
        return None
    with open(path) as f:
        return json.load(f)["position"]


def materials():
    return {
        "road_asphalt": {"shader": "Standard", "color": [1, 1, 1, 1], "textures": {"_MainTex": "road_asphalt"}},
        "track_gravel": {"shader": "Standard", "color": [1, 1, 1, 1], "textures": {"_MainTex": "track_gravel"}},
    }


def strip(name, mesh, material, position):
    """A laid strip the aircraft may land on: drawn, and solid on its own mesh."""
    return {"name": name, "tag": "teren", "position": list(position), "components": [
        {"type": "MeshFilter", "mesh": mesh}, {"type": "MeshRenderer", "materials": [material]},
        {"type": "MeshCollider", "mesh": mesh}]}


def write_all(ml, root, place, terrain_tmpl):
    """Writes the base terrain, the jobs, the materials, the visible surface and the laid ground's
    template; `terrain_tmpl` is the location's own ground template, which the missions keep."""
    base = base_heights(ml, place)
    rise = max(place.relief, 1)
    header = {"resolution": RESOLUTION, "size": [ml.SIZE, rise, ml.SIZE], "heights": f"{BASE}.heights.r16",
              "alphamap_resolution": ALPHAMAP_RESOLUTION, "layers": LAYERS}
    write(os.path.join(root, "terrains", f"{BASE}.terrain.json"), header)
    with open(os.path.join(root, "terrains", f"{BASE}.heights.r16"), "wb") as f:
        f.write(struct.pack(f"<{len(base)}H", *base))
    ground = CARVED if TRACK else BASE
    write(os.path.join(root, "jobs", f"{ROAD_MESH}.json"), road_job(ml, place, ground))
    if TRACK:
        write(os.path.join(root, "jobs", f"{TRACK_MESH}.json"), track_job(ml, place))
    for name, material in materials().items():
        write(os.path.join(root, "materials", f"{name}.json"), material)

    heights = base
    if TRACK:
        heights = read_heights(CARVED)
        if heights is None:
            print(f"tool_levels: content/terrains/{CARVED}.terrain.json is missing: run "
                  f"build/ci/heli path content/jobs/{TRACK_MESH}.json --out content/terrains", file=sys.stderr)
            heights, ground = base, BASE
    os.makedirs(os.path.join(root, "meshes"), exist_ok=True)
    with open(os.path.join(root, "meshes", f"{SURFACE_MESH}.json"), "w") as f:
        json.dump(surface_mesh(ml, place, heights, base), f, separators=(",", ":"))
        f.write("\n")

    corner = [-ml.SIZE / 2, 0, -ml.SIZE / 2]
    obj = json.loads(json.dumps(terrain_tmpl["object"]))
    children = [c for c in obj["children"] if c["name"] != "Terrain"]
    for c in children:
        # The plain round the terrain and its collider, sunk well below the drawn valley floor so the
        # two surfaces never fight over the same pixels; the terrain's edge stands far above it.
        if c["name"] == "Ground":
            c["position"][1] = GROUND_PLAIN
        if c["name"] == "Ground_beyond":
            c["position"][1] = GROUND_PLAIN - 0.5
    laid = [
        {"name": "Terrain", "tag": "teren", "position": corner, "components": [{"type": "Terrain", "terrain": ground}]},
        # On the world's layer: the hills show from afar.
        {"name": "Terrain_surface", "position": corner, "components": [
            {"type": "MeshFilter", "mesh": SURFACE_MESH}, {"type": "MeshRenderer", "materials": [f"ground_{LOCATION}"]}]},
    ]
    if TRACK:
        laid.append(strip("Track", TRACK_MESH, "track_gravel", corner))
    at = placement(ROAD_MESH)
    if at is None:
        print(f"tool_levels: content/meshes/{ROAD_MESH}.road.json is missing: run "
              f"build/ci/heli road content/jobs/{ROAD_MESH}.json --out content/meshes", file=sys.stderr)
    else:
        laid.append(strip("Road", ROAD_MESH, "road_asphalt", at))
    obj["name"] = f"terrain_{LOCATION}_laid"
    obj["children"] = laid + children
    write(os.path.join(root, "templates", f"{TEMPLATE}.json"), {
        "description": f"The ground of location {LOCATION} ({place.key}) in its free-flight levels: the terrain file, "
                       f"its visible surface{', the track laid with heli path' if TRACK else ''} and the road laid "
                       "with heli road, made by the level's loader before the first frame. Generated by "
                       "src/tools/make_levels.py (tool_levels.py).",
        "object": obj})


def dress(place, scene):
    """A free-flight level of the location: its loader makes the laid ground."""
    if not applies(place):
        return
    for o in scene["objects"]:
        for c in o.get("components", []):
            if c.get("type") == "loader":
                c["teren_prefab"] = TEMPLATE
