"""Mission content: the rescue and insertion missions' people and props.

- mission 2: the VIP's car by the VIP zone, the object whose loss (hidden by a kill before the VIP
  landing) fails the mission; two escorts stand by it.
- mission 5: a battle by the VIP zone: the enemy groups (the rule's `enemy` list, from the level's
  groups) face a friendly line of seven soldiers and two vehicles, the friendly-fire watch's units;
  the battle noise loops until the enemies are all down.
- mission 9: the survivor waiting in the hoist zone, the hoist rope under the aircraft, and the hoist's
  dressing: two winders and two movers carrying the rescuer down and the survivor up.
- mission 10: two escorts by the VIP zone.
- missions 27 and 32: six soldiers in the cabin who leave by the fast ropes, the squad on the ground
  after the insertion, the squad waiting by the VIP zone for the pick-up, its smoke marker, and (27)
  the computer-flown helicopter lost when the squad comes back, with its wreck and blast.

A level's "rescue" field places what the zones do not: {"car", "friendly", "squad", "pickup",
"helicopter"}: [x, z] each, metres from the base pad; each has a default by its zone.
"""

import math
import sys

FIELDS = ("rescue",)  # the level fields this module reads

POINTS = ("car", "friendly", "squad", "pickup", "helicopter")
MISSIONS = (2, 5, 9, 10, 27, 32)
PLAYER_COLLIDER = "player_Helicopter/Collider"
SQUAD = 6  # the soldiers of a troop chain
FRIENDLY_SOLDIERS, FRIENDLY_VEHICLES = 7, 2  # the friendly-fire watch's units, in its list order
ROPE_LENGTH = 15.0  # the hoist rope: down to a survivor under a hover at the hoist height
FAST_ROPE_LENGTH = 14.0


def check(r, desc, here, data):
    """This module's level fields of `desc`, checked with the reader `r` (faults name the file and `here`)."""
    rescue = r.get(desc, "rescue", here, dict, None, required=False)
    if rescue is None:
        return {}
    where = f"{here}.rescue"
    r.unknown(rescue, POINTS, where)
    points = {}
    for key, value in rescue.items():
        at = r.numbers(value, f"{where}.{key}", 2)
        if any(abs(c) > 1800 for c in at):
            r.fail(f"{where}.{key}", f"{value} lies off the location (x and z within 1800 m)")
        points[key] = tuple(at)
    return {"rescue": points}


def _fail(kit, message):
    sys.exit(f"src/tools/data/missions.json: the level of mission{kit.number}: {message}")


def _zone(kit, kind):
    """The number (from 1) and description of the level's first zone of behaviour `kind`."""
    for k, z in enumerate(kit.level.zones, 1):
        if z.type == kind:
            return k, z
    _fail(kit, f"the level needs a {kind} zone")


def _point(kit, key, default):
    return kit.level.extras.get("rescue", {}).get(key, default)


def _beside(zone, out, side=0.0):
    """A point `out` metres off the zone's middle to its right (by its heading), `side` metres ahead."""
    h = math.radians(zone.heading)
    x = zone.at[0] + math.cos(h) * out + math.sin(h) * side
    z = zone.at[1] - math.sin(h) * out + math.cos(h) * side
    return round(x, 2), round(z, 2)


def _on_ground(kit, x, z, up=0.0):
    return [x, round(kit.ml.ground_at(kit.place, x, z) + up, 2), z]


def figure(kit, name, position, active=True, heading=0.0, seated=False):
    """A person who is not a target: a body with no collider or tag, so neither the weapons' locks
    nor the zones see him; `position` is his feet (seated: his seat)."""
    height = 1.0 if seated else 1.8
    body = kit.ml.visual(f"{name}_body", "Cube", "fuselage", position=(0, height / 2, 0),
                         scale=(0.6, height, 0.45), layer=0)
    head = kit.ml.visual(f"{name}_head", "Sphere", "wreck", position=(0, height + 0.15, 0), scale=(0.3, 0.3, 0.3),
                         layer=0)
    out = {"name": name, "position": list(position), "rotation": [0, heading, 0], "children": [body, head]}
    if not active:
        out["active"] = False
    return out


def friendly_soldier(kit, name, x, z, heading):
    """A friendly soldier: a standing soldier who can be killed (his root falls as a rigid body) but
    carries no "Enemy" tag and takes no cover."""
    s = kit.ml.soldier(name, _on_ground(kit, x, z), zalehavaci=False)
    s["rotation"] = [0, heading, 0]
    body = s["children"][0]
    body.pop("tag", None)
    body["components"][1] = {"type": "MeshRenderer", "materials": ["fuselage"]}
    return s


def friendly_vehicle(kit, name, x, z, heading, rigid):
    """A friendly vehicle: destroyed by a kill, or with `rigid` hidden and back later."""
    body = [{"type": "Rigidbody", "mass": 3000, "is_kinematic": True}] if rigid else []
    return {"name": name, "position": _on_ground(kit, x, z, 1.2), "rotation": [0, heading, 0], "scale": [2.4, 2.4, 5],
            "components": [{"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer", "materials": ["fuselage"]},
                           {"type": "BoxCollider"}, *body,
                           {"type": "Destruct", "explosion_Prefab": "explosion", "vrak_Prefab": "vehicle_wreck"}]}


def _escorts(kit, zone, count, out):
    return [figure(kit, f"Escort_{i + 1}", _on_ground(kit, *_beside(zone, out, 2.5 * i - 1.25)), heading=zone.heading - 90)
            for i in range(count)]


def _children(kit, objects):
    kit.aircraft_object.setdefault("children", []).extend(objects)


def _below_aircraft(kit):
    """The height of the aircraft's belly below its origin."""
    return -kit.craft.body[1] / 2


# --- missions --------------------------------------------------------------------------------------


def mission2(kit):
    k, vip = _zone(kit, "trigger_landing_vip")
    x, z = _point(kit, "car", _beside(vip, vip.size[0] / 2 + 12))
    kit.failed_target = "VIP_car"
    return [friendly_vehicle(kit, "VIP_car", x, z, vip.heading, rigid=True),
            *_escorts(kit, vip, 2, vip.size[0] / 2 + 7)]


def mission5(kit):
    k, vip = _zone(kit, "trigger_landing_vip")
    fx, fz = _point(kit, "friendly", _beside(vip, -(vip.size[0] / 2 + 15)))
    enemy = kit.rule.get("enemy", [])
    if len(enemy) < 15:
        _fail(kit, f"the rule's enemy list has {len(enemy)} members; the battle needs 15 (8 soldiers, 7 vehicles)")
    # The friendly line faces the enemies' middle, spread across that line.
    groups = kit.level.groups
    ex = sum(g.at[0] for g in groups) / len(groups)
    ez = sum(g.at[1] for g in groups) / len(groups)
    facing = math.degrees(math.atan2(ex - fx, ez - fz))
    h = math.radians(facing)
    across = (math.cos(h), -math.sin(h))
    units, names = [], []
    for i in range(FRIENDLY_SOLDIERS):
        off = 4.0 * (i - (FRIENDLY_SOLDIERS - 1) / 2)
        name = f"Friendly_soldier_{i + 1}"
        units.append(friendly_soldier(kit, name, round(fx + across[0] * off, 2), round(fz + across[1] * off, 2), facing))
        names.append(f"Friendly/{name}")
    for i in range(FRIENDLY_VEHICLES):
        # Behind the line, at its ends.
        off, back = 12.0 * (i - 0.5), 10.0
        x = round(fx + across[0] * off - math.sin(h) * back, 2)
        z = round(fz + across[1] * off - math.cos(h) * back, 2)
        name = f"Friendly_vehicle_{i + 1}"
        units.append(friendly_vehicle(kit, name, x, z, facing, rigid=False))
        names.append(f"Friendly/{name}")
    kit.rule["war_audio"] = "Battle_noise"
    noise = {"name": "Battle_noise", "position": _on_ground(kit, round((fx + ex) / 2, 2), round((fz + ez) / 2, 2), 2),
             "components": [{"type": "AudioSource", "clip": "enemy_gun", "loop": True, "play_on_start": True}]}
    watch = {"name": "Friendly_watch", "components": [{"type": "Mission_failed_targets", "enemy": names}]}
    return [{"name": "Friendly", "children": units}, noise, watch]


def mission9(kit):
    k, zone = _zone(kit, "Rescue_trigger")
    x, z = zone.at
    ground = kit.ml.ground_at(kit.place, x, z)
    kit.zone_fields[k] = {"player_collider": PLAYER_COLLIDER, "rescue_target": "Survivor"}
    belly = _below_aircraft(kit)
    side = round(kit.craft.body[0] / 2 + 0.3, 2)
    # The rope hangs from the right door: "Rope" is looked up by name, so it is on at the start.
    _children(kit, [
        kit.ml.visual("Rope", "Cylinder", "wreck", position=(side, round(belly - ROPE_LENGTH / 2, 2), 0.5),
                      scale=(0.06, ROPE_LENGTH / 2, 0.06), layer=0),
        {"name": "Hoist_door", "position": [side, round(belly, 2), 0.5]},
        {"name": "Hoist_line", "position": [side, round(belly, 2), 0.5],
         "components": [{"type": "Rescue_rope_windDown"}]},
    ])

    def spot(name, up, winder=None):
        return {"name": name, "position": [x, round(ground + up, 2), z],
                "components": [{"type": winder}] if winder else []}

    # The survivor rises with the winch's lifting point toward the door; the rescuer goes down with the
    # line from it. Entries 1 and 4 of each path are the ones followed.
    up_path = ["Hoist/Ground_spot", "Hoist/Hoist_lift", "Hoist/Mid_low", "Hoist/Mid_high", "player_Helicopter/Hoist_door"]
    down_path = ["player_Helicopter/Hoist_door", "player_Helicopter/Hoist_line", "Hoist/Mid_high", "Hoist/Mid_low",
                 "Hoist/Ground_spot"]
    hoist = {"name": "Hoist", "components": [{"type": "Show_rope"}], "children": [
        spot("Ground_spot", 0), spot("Hoist_lift", 0, "Rescue_rope_windUp"), spot("Mid_low", 5), spot("Mid_high", 10),
        {"name": "Survivor_lift", "position": [x, round(ground, 2), z],
         "components": [{"type": "Rescue_target_moveUp", "chain": up_path, "vojak": "Hoist/Survivor_lift/Hoisted_survivor"}],
         "children": [figure(kit, "Hoisted_survivor", [0, 0, 0])]},
        {"name": "Rescuer_line", "position": [x, round(ground + 12, 2), z],
         "components": [{"type": "Rescue_target_moveDown", "chain": down_path, "vojak": "Hoist/Rescuer_line/Rescuer"}],
         "children": [figure(kit, "Rescuer", [0, 0, 0])]}]}
    return [figure(kit, "Survivor", [x, round(ground, 2), round(z + 3, 2)]), hoist]


def mission10(kit):
    k, vip = _zone(kit, "trigger_landing_vip")
    return _escorts(kit, vip, 2, vip.size[0] / 2 + 5)


def _squad(kit, name, member, x, z, heading, active):
    members = [figure(kit, f"{member}_{i + 1}", _on_ground(kit, round(x + 2.0 * (i % 3) - 2, 2), round(z + 2.5 * (i // 3), 2)),
                      heading=heading) for i in range(SQUAD)]
    return {"name": name, "active": active, "children": members}


def troop_insertion(kit, control):
    """The fast-rope insertion and the pick-up: the cabin soldiers and the ropes on the aircraft, the
    squad on the ground, the returning squad by the VIP zone, its smoke, and the squad's control."""
    rope_k, rope = _zone(kit, "Rope_trigger")
    vip_k, vip = _zone(kit, "trigger_landing_vip")
    kit.zone_fields[rope_k] = {"player_collider": PLAYER_COLLIDER, "ropes": "player_Helicopter/Fast_ropes"}
    w, h, l = kit.craft.body
    belly = _below_aircraft(kit)
    seats = [figure(kit, f"Cabin_soldier_{i + 1}", [round(0.5 * (1 if i % 2 else -1), 2), round(belly + 0.1, 2),
                                                     round(-0.8 + 0.8 * (i // 2), 2)],
                    heading=90 if i % 2 else -90, seated=True) for i in range(SQUAD)]
    ropes = {"name": "Fast_ropes", "children": [
        kit.ml.visual(f"Fast_rope_{side}", "Cylinder", "wreck", position=(x, round(belly - FAST_ROPE_LENGTH / 2, 2), 0.3),
                      scale=(0.08, FAST_ROPE_LENGTH / 2, 0.08), layer=0)
        for side, x in (("left", round(-w / 2 - 0.3, 2)), ("right", round(w / 2 + 0.3, 2)))]}
    _children(kit, [*seats, ropes])
    sx, sz = _point(kit, "squad", _beside(rope, 8))
    px, pz = _point(kit, "pickup", _beside(vip, vip.size[0] / 2 + 8))
    forward = _squad(kit, "Squad_inserted", "Inserted_marine", sx, sz, rope.heading, False)
    back = _squad(kit, "Squad_return", "Marine", px, pz, vip.heading - 90, False)
    smoke = {"name": "Pickup_smoke", "active": False, "position": _on_ground(kit, *_beside(vip, 0, vip.size[2] / 2 + 4)),
             "components": [{"type": "ParticleSystem", "looping": True, "duration": 2, "emission_rate": 25,
                             "start_lifetime": 4, "start_speed": 3, "start_size": 3, "start_color": [0.35, 0.85, 0.3, 0.7]}]}
    fields = {"marines_forward": "Squad_inserted", "marines_rev": "Squad_return", "smoke": "Pickup_smoke",
              "landing_trigger_vip": f"Zones/Zone_{vip_k}"}
    cabin = {f"soldier{i}": f"player_Helicopter/Cabin_soldier_{i}" for i in range(1, SQUAD + 1)}
    cabin.update({f"wait_soldier{i}": f"Squad_return/Marine_{i}" for i in range(1, SQUAD + 1)})
    objects = [forward, back, smoke, {"name": "Squad_cabin", "components": [{"type": "marine_triger_in", **cabin}]}]
    if control == "marine_control":
        hx, hz = _point(kit, "helicopter", _beside(vip, -(vip.size[0] / 2 + 25)))
        objects += other_helicopter(kit, hx, hz, vip.heading)
        fields.update({"mh60_ai": "Escort_helicopter", "mh60_ai_vrak": "Escort_helicopter_wreck",
                       "explosion": "Escort_explosion"})
    else:
        fields["ropes"] = "player_Helicopter/Fast_ropes"
        # Off until the squad is back, so only the pick-up landing counts.
        kit.zones_off = [vip_k]
    objects.append({"name": "Squad_control", "components": [{"type": control, **fields}]})
    return objects


def other_helicopter(kit, x, z, heading):
    """The computer-flown helicopter parked by the pick-up zone (a utility helicopter's shape), its
    wreck (off) and the blast copied where it stands when it is lost."""
    ground = kit.ml.ground_at(kit.place, x, z)
    ml = kit.ml
    model = {"name": "Escort_helicopter", "position": [x, round(ground + 1.2, 2), z], "rotation": [0, heading, 0],
             "children": [ml.visual("Escort_body", "Cube", "fuselage", scale=(2.2, 2.0, 8.5), layer=0),
                          ml.visual("Escort_tail", "Cube", "fuselage", position=(0, 0.4, -6.5), scale=(0.5, 0.6, 5), layer=0),
                          ml.visual("Escort_rotor", "Cylinder", "rotor", position=(0, 1.3, 0), scale=(16.4, 0.02, 16.4),
                                    layer=0)]}
    wreck = {"name": "Escort_helicopter_wreck", "active": False, "position": [x, round(ground + 0.6, 2), z],
             "rotation": [0, heading + 25, 0], "children": [
                 ml.visual("Escort_wreck_body", "Cube", "wreck", rotation=(0, 0, 12), scale=(2.2, 1.2, 7.5), layer=0),
                 ml.visual("Escort_wreck_tail", "Cube", "wreck", position=(1.5, -0.2, -5.5), rotation=(0, 30, 0),
                           scale=(0.5, 0.5, 4), layer=0)]}
    blast = {"template": "explosion", "name": "Escort_explosion", "active": False,
             "position": [x, round(ground + 2, 2), z]}
    return [model, wreck, blast]


def build(kit):
    """The objects this module adds to a mission level; it may also add to kit.rule and kit.aircraft_object."""
    if kit.number not in MISSIONS:
        return []
    if kit.number in (27, 32):
        return troop_insertion(kit, "marine_control" if kit.number == 27 else "marine_control_32")
    return {2: mission2, 5: mission5, 9: mission9, 10: mission10}[kit.number](kit)


def finish(kit):
    """Settles what lies outside this module's objects once the level is whole: the failure banner's
    `target` and zones that start switched off."""
    if kit.number not in MISSIONS:
        return
    target = getattr(kit, "failed_target", None)
    if target:
        failed = next(o for o in kit.objects if o.get("name") == "Mission_failed")
        next(c for c in failed["components"] if c["type"] == "Mission_failed")["target"] = target
    zones = next((o for o in kit.objects if o.get("name") == "Zones"), None)
    for k in getattr(kit, "zones_off", []):
        next(o for o in zones["children"] if o["name"] == f"Zone_{k}")["active"] = False
