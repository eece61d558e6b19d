"""Mission content: the troop missions' soldiers (1, 6, 15, 21, 30 and 31).

Each troop zone of a level ("trigger_landing", "trigger_landing_in" and their _21, _30 and _31
copies) gets its soldiers: a file of figures standing off the zone's pad, seven to a zone (four for
the _21 copies), which a pick-up zone sees waiting and a drop-off zone shows once the aircraft has
landed. Where the troops ride in view, the aircraft carries them: the tilt-rotor's cabin seats
"SIT_soldier1" .. "SIT_soldier7" (mission 30 fills them at the pick-up, mission 31 starts with them
full), mission 31's squad behind the ramp, standing at the aircraft's wheel level so that, let go at
the zone, they stand on its pad; and the seated troops of missions 15 and 21 ("Marines_sit", in the
open doorways), shown by "Chinook_marines" between pick-up and drop-off. The figures are friendly: no tag, no collider, so
neither the sight nor the guns take them.

Level field read here: "troops", one [dx, dz] per zone (metres from the zone's middle along its own
axes: x to its right, z ahead): where the file of soldiers starts; by default 24 m to the right. The
file runs ahead from there, 3 m between soldiers.
"""
import json
import math

FIELDS = ("troops",)  # the level fields this module reads

MISSIONS = (1, 6, 15, 21, 30, 31)
# Per zone type: how many soldiers, whether they wait on the ground (a pick-up) or appear (a drop-off
# or the ramp's let-out), and whether the zone has cabin seats.
ZONE_SOLDIERS = {"trigger_landing": 7, "trigger_landing_in": 7, "trigger_landing_21": 4, "trigger_landing_in_21": 4,
                 "trigger_landing_30": 7, "trigger_landing_in_30": 7, "trigger_landing_in_31": 7}
SEATED_ZONES = ("trigger_landing_in_30", "trigger_landing_in_31")
DEFAULT_OFFSET = (24.0, 0.0)
SPACING = 3.0
SEATED_TROOPS = (15, 21)  # the missions whose seated troops show between pick-up and drop-off


def check(r, desc, here, data):
    """This module's level fields of `desc`, checked with the reader `r` (faults name the file and `here`)."""
    if "troops" not in desc:
        return {}
    troops = r.get(desc, "troops", here, list)
    zones = desc.get("zones", [])
    if len(troops) > len(zones):
        r.fail(f"{here}.troops", f"{len(troops)} offsets for {len(zones)} zones")
    for j, offset in enumerate(troops):
        r.numbers(offset, f"{here}.troops[{j}]", 2)
        if any(abs(c) > 80 for c in offset):
            r.fail(f"{here}.troops[{j}]", f"{json.dumps(offset)}: soldiers stand within 80 m of their zone")
    return {"troops": tuple(tuple(float(c) for c in o) for o in troops)}


def figure(ml, name, position, heading=0.0, seated=False):
    """A friendly soldier: a figure without collider or tag, standing (or sitting) at `position`."""
    size, y = ((0.5, 1.0, 0.5), 0.5) if seated else ((0.6, 1.8, 0.4), 0.9)
    return {"name": name, "position": [round(c, 2) for c in position], "rotation": [0, heading, 0],
            "children": [ml.visual(f"{name}_model", "Cube", "pad", position=(0, y, 0), scale=size, layer=0)]}


def cabin_places(craft, count, doors=False):
    """Seat positions along the middle of the body, alternately left and right: in the cabin, two rows
    facing in; or in the open doorways, sitting on the sill, where the outside view sees them."""
    w, h, l = craft.body
    places = []
    for i in range(count):
        side = -1 if i % 2 == 0 else 1
        x, y = (side * (w / 2 + 0.2), -h / 2) if doors else (side * w * 0.25, -h * 0.4)
        places.append((x, y, -l * 0.3 + (i // 2) * l * 0.15))
    return places


def ground_file(kit, k, zone, count):
    """Zone k's soldiers on the ground: a file from the zone's offset, each at the ground's height."""
    ml, offsets = kit.ml, kit.level.extras.get("troops", ())
    dx, dz = offsets[k - 1] if k - 1 < len(offsets) else DEFAULT_OFFSET
    h = math.radians(zone.heading)
    right, ahead = (math.cos(h), -math.sin(h)), (math.sin(h), math.cos(h))
    people = []
    for i in range(count):
        along = dz + i * SPACING
        x = zone.at[0] + right[0] * dx + ahead[0] * along
        z = zone.at[1] + right[1] * dx + ahead[1] * along
        # Facing the zone.
        people.append(figure(ml, f"Zone_{k}_soldier{i + 1}", (x, ml.ground_at(kit.place, x, z), z), zone.heading - 90))
    return people


def build(kit):
    """The objects this module adds to a mission level; it may also add to kit.rule and kit.aircraft_object."""
    if kit.number not in MISSIONS:
        return []
    ml, craft, heli = kit.ml, kit.craft, kit.aircraft_object
    w, h, l = craft.body
    wheels = -(h + 0.6) / 2  # the body collider's lower face: the ground under the aircraft at rest
    troops, aboard = [], []
    for k, zone in enumerate(kit.level.zones, 1):
        count = ZONE_SOLDIERS.get(zone.type)
        if not count:
            continue
        fields = {}
        if zone.type == "trigger_landing_in_31":
            # Behind the ramp, in two files, down at the wheels.
            for i in range(count):
                x, z = (-1.2 if i % 2 == 0 else 1.2), -l / 2 - 3.0 - (i // 2) * 1.5
                aboard.append(figure(ml, f"Ramp_soldier{i + 1}", (x, wheels, z), 180))
                fields[f"soldier{i + 1}"] = f"player_Helicopter/Ramp_soldier{i + 1}"
        else:
            people = ground_file(kit, k, zone, count)
            troops += people
            fields.update({f"soldier{i + 1}": f"Troops/{p['name']}" for i, p in enumerate(people)})
        if zone.type in SEATED_ZONES:
            seats = [figure(ml, f"SIT_soldier{i + 1}", place, 90 if place[0] < 0 else -90, seated=True)
                     for i, place in enumerate(cabin_places(craft, count))]
            aboard.append({"name": "Cabin", "children": seats})
            fields.update({f"SIT_soldier{i + 1}": f"player_Helicopter/Cabin/SIT_soldier{i + 1}" for i in range(count)})
        kit.zone_fields[k] = fields
    objects = [{"name": "Troops", "children": troops}] if troops else []
    if kit.number in SEATED_TROOPS:
        count = max((ZONE_SOLDIERS.get(z.type, 0) for z in kit.level.zones), default=0)
        # Facing out of their doorways.
        seated = [figure(ml, f"Marine_sit{i + 1}", place, -90 if place[0] < 0 else 90, seated=True)
                  for i, place in enumerate(cabin_places(craft, count, doors=True))]
        aboard.append({"name": "Marines_sit", "active": False, "children": seated})
        objects.append({"name": "Seated_troops", "components": [
            {"type": "Chinook_marines", "Marines_sit": "player_Helicopter/Marines_sit"}]})
    if aboard:
        heli.setdefault("children", []).extend(aboard)
    return objects
