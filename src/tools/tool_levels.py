"""The ground laid with the level-building tools, for src/tools/make_levels.py.

Location 13's free-flight levels ("Level_13_<aircraft>" and their "LO_" twins) get a ground of their
own: a fine terrain file with the same surface as the location's inline collider, a track laid with
the path tool from the base out into the hills (the terrain carved along it and its band painted),
and a road strip from the pad to the track's start. The missions over location 13 keep the inline
collider, so their scripted flights meet the ground they always met.

Written here: the base terrain (content/terrains/afghanistan.terrain.json and its heights), the two
job files (content/jobs/, generated like the rest of content/ and checked with it), the materials
and the ground template the levels' loader makes. The tools' outputs are
committed files that this module reads from the repository's content/; after changing a job,
refresh them (from the repository's root):

    python3 src/tools/tool_levels.py build/ci/heli

which writes the jobs, runs them in order (the road is draped onto the carved terrain, so the path
job runs first), moves their outputs into content/meshes and content/terrains, and regenerates the
content that is made from them.
"""
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile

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
TEMPLATE = f"terrain_{LOCATION}_laid"
# False leaves the track out: the levels then load the base terrain, with the road draped on it.
TRACK = True

# The road: from the pad's north edge across the valley floor to the track's start, in level metres;
# the job gets a point every ROAD_STEP metres or so along a smooth curve through these. It ends half
# a metre past the track's first node, heading the way the track sets off, so the track's end covers
# the road's.
ROAD_CURVE = [(0.0, 11.0), (6.0, 55.0), (34.0, 118.0), (83.05, 168.24), (106.29, 201.41)]
ROAD_STEP = 12.0
ROAD_OPTIONS = {"roadWidth": 3, "groundOffset": 0.08, "uvScale": [1, 0.5]}
# The track: north-east out of the valley and up into the hills, a node every 70 to 90 m.
TRACK_NODES = [(106.0, 201.0), (150.0, 262.0), (205.0, 330.0), (262.0, 392.0), (322.0, 455.0),
               (372.0, 528.0), (410.0, 610.0), (445.0, 690.0)]
# Aligned to the terrain and lifted a height layer of 18 (9 cm, plus the tool's own 1 cm), so the strip
# lies on the fitted ground rather than under its smoothed humps.
TRACK_OPTIONS = {"pathWidth": 4, "pathSmooth": 6, "UV": 1, "alignToTerrain": True, "index": 18,
                 "alignTerrainToRoad": True, "terrainWidth": 2, "terrainDepth": 2,
                 "enableTexturing": True, "isRoad": False, "pathTexture": 1, "TexturesWidth": 2}


def applies(place):
    return place.number == LOCATION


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
    """A laid strip the aircraft may land on: drawn and solid on the tool's own mesh. (The track's
    vertex colours mark its ends for shaders that blend them; a Standard surface ignores them.)"""
    return {"name": name, "tag": "teren", "position": list(position), "components": [
        {"type": "MeshFilter", "mesh": mesh}, {"type": "MeshRenderer", "materials": [material]},
        {"type": "MeshCollider", "mesh": mesh}]}


def write_all(ml, root, place, terrain_tmpl):
    """Writes the base terrain, the jobs, the materials and the laid ground's
    template; `terrain_tmpl` is the location's own ground template, which the missions keep."""
    base = base_heights(ml, place)
    rise = max(place.relief, 1)
    header = {"resolution": RESOLUTION, "size": [ml.SIZE, rise, ml.SIZE], "heights": f"{BASE}.heights.r16",
              "alphamap_resolution": ALPHAMAP_RESOLUTION, "layers": LAYERS}
    ml.write(os.path.join(root, "terrains", f"{BASE}.terrain.json"), header)
    with open(os.path.join(root, "terrains", f"{BASE}.heights.r16"), "wb") as f:
        f.write(struct.pack(f"<{len(base)}H", *base))
    ground = CARVED if TRACK else BASE
    ml.write(os.path.join(root, "jobs", f"{ROAD_MESH}.json"), road_job(ml, place, ground))
    if TRACK:
        ml.write(os.path.join(root, "jobs", f"{TRACK_MESH}.json"), track_job(ml, place))
    for name, material in materials().items():
        ml.write(os.path.join(root, "materials", f"{name}.json"), material)

    if TRACK and not os.path.exists(os.path.join(REPO_CONTENT, "terrains", f"{CARVED}.terrain.json")):
        print(f"tool_levels: content/terrains/{CARVED}.terrain.json is missing: run "
              "python3 src/tools/tool_levels.py build/ci/heli", file=sys.stderr)
        ground = BASE

    corner = [-ml.SIZE / 2, 0, -ml.SIZE / 2]
    obj = json.loads(json.dumps(terrain_tmpl["object"]))
    children = [c for c in obj["children"] if c["name"] != "Terrain"]
    laid = [
        # Drawn by the renderer from its collider, in the colour of its sibling "Ground".
        {"name": "Terrain", "tag": "teren", "position": corner, "components": [{"type": "Terrain", "terrain": ground}]},
    ]
    if TRACK:
        if os.path.exists(os.path.join(REPO_CONTENT, "meshes", f"{TRACK_MESH}.json")):
            laid.append(strip("Laid_track", TRACK_MESH, "track_gravel", corner))
        else:
            print(f"tool_levels: content/meshes/{TRACK_MESH}.json is missing: run "
                  "python3 src/tools/tool_levels.py build/ci/heli", file=sys.stderr)
    at = placement(ROAD_MESH)
    if at is None:
        print(f"tool_levels: content/meshes/{ROAD_MESH}.road.json is missing: run "
              "python3 src/tools/tool_levels.py build/ci/heli", file=sys.stderr)
    else:
        laid.append(strip("Laid_road", ROAD_MESH, "road_asphalt", at))
    obj["name"] = f"terrain_{LOCATION}_laid"
    obj["children"] = laid + children
    ml.write(os.path.join(root, "templates", f"{TEMPLATE}.json"), {
        "description": f"The ground of location {LOCATION} ({place.key}) in its free-flight levels: the terrain file"
                       f"{', the track laid with heli path' if TRACK else ''} and the road laid "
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


def refresh(heli):
    """Runs the jobs with the `heli` program and moves their outputs into the repository's content/."""
    tools = os.path.dirname(os.path.abspath(__file__))
    make_levels = os.path.join(tools, "make_levels.py")

    def run(*args):
        done = subprocess.run(list(args))
        if done.returncode != 0:
            sys.exit(f"tool_levels: {' '.join(args)} failed (exit status {done.returncode})")

    run(sys.executable, make_levels)  # the jobs and the base terrain
    jobs = os.path.join(REPO_CONTENT, "jobs")
    with tempfile.TemporaryDirectory(prefix="heli-laid-") as out:
        if TRACK:
            run(heli, "path", os.path.join(jobs, f"{TRACK_MESH}.json"), "--out", out, "--quiet")
            shutil.move(os.path.join(out, f"{TRACK_MESH}.json"), os.path.join(REPO_CONTENT, "meshes", f"{TRACK_MESH}.json"))
            for name in (f"{CARVED}.terrain.json", f"{CARVED}.heights.r16"):
                shutil.move(os.path.join(out, name), os.path.join(REPO_CONTENT, "terrains", name))
        run(heli, "road", os.path.join(jobs, f"{ROAD_MESH}.json"), "--out", os.path.join(REPO_CONTENT, "meshes"),
            "--quiet")
    run(sys.executable, make_levels)  # the template from the outputs


if __name__ == "__main__":
    if len(sys.argv) != 2 or sys.argv[1] in ("-h", "--help"):
        print("usage: tool_levels.py HELI (the heli program, e.g. build/ci/heli): runs the level-building jobs "
              "and refreshes their outputs in content/", file=sys.stderr)
        sys.exit(2)
    sys.dont_write_bytecode = True
    refresh(sys.argv[1])
