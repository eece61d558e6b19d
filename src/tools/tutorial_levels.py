"""The tutorial hints of the flight levels: what a new pilot is shown, where and when.

Each tutorial flight ("Level_11_<aircraft>_tutorial" and its "LO_" twin) carries one generation of
the lesson, never both, since both teach calibration, the lever, hover and pedals:

- The older lesson (the uh60, which every new pilot flies first, and the armed aircraft): the hint
  toggle at the top left, the opening notes (calibration for the first 7 s, the collective lever
  until lift-off, hover while airborne without auto-hover) and the chain that follows the first
  engaged auto-hover (views, device tilt, tilt forward, tilt sideways, pedals, waypoint, map,
  cockpit), all in one place, the lesson slot, since they come one after another. The armed
  aircraft also carry the weapons chain, which starts with the level whatever the first chain is
  doing: it has a slot of its own at the top right, clear of the lesson slot.
- The fading lesson (the other unarmed aircraft): retained-UI panels from calibration through hover,
  pedals, speed, the sensor view, panning and refuelling to the sensor-view note. A panel may still
  be fading out when the next fades in, so they take turns between the lesson slot and the one over
  it. The tilt-rotor's tutorial has its own collective and flight-modes notes in this lesson.

Both carry the engine-start, engine-off and map notes, which come at moments of their own and have a
slot of their own under the lesson slot (the engine-off note only on the pad, the map note only
above 50 m, so the two never meet).

The four "Nevada1" levels are the older lesson as a whole in the desert, in the uh60: the level-start
pause note holds the game until a tap, then the same opening and chain follow. They carry no pause
screen: the pause screen sets the time scale in every frame and would end the hold at once.

A screen-space picture is drawn at its object's position in viewport units with a pixel inset from
there; the slots are laid out for the screens each level is for (1136 x 640 and larger; the "LO_"
twins for 960 x 640), in the free middle of the flight controls. The pictures drawn by
make_placeholder_assets.py carry the wording, or a text over the panel does.
"""

# The hints' depth among the screen-space pictures: over the HUD and the sensor overlays, under the
# result banners and the game-over picture's neighbours.
DEPTH = 5

# name: (anchor in viewport units, pixel inset x, y, w, h) by layout; "wide" for the full-size levels,
# "lo" for the narrow twins.
SLOTS = {
    "wide": {
        # Left of the middle: the gun readout and the flare and rocket buttons are right of x + 440.
        "lesson": ((0.5, 0.5), (-300, -25, 440, 85)),
        "moment": ((0.5, 0.5), (-300, -120, 440, 85)),
        # Right of the pause button, under the fuel readout, left of the radar.
        "weapons": ((0.5, 1.0), (60, -175, 300, 85)),
        "toggle": ((0.0, 1.0), (104, -56, 96, 48)),
        "pause": ((0.5, 0.5), (-300, -60, 440, 120)),
        # Over the lesson slot, where an armed aircraft has its rocket readout: the fading lesson's
        # second place (its levels fly unarmed aircraft).
        "upper": ((0.5, 0.5), (-300, 75, 440, 85)),
    },
    "lo": {
        "lesson": ((0.5, 0.5), (-150, -34, 290, 50)),
        "moment": ((0.5, 0.5), (-150, -84, 290, 46)),
        # No room of its own on a narrow screen: the weapons chain shares the moment slot, which the
        # engine-off note (on the pad) and the map note (above 50 m) seldom need in its first 35 s.
        "weapons": ((0.5, 0.5), (-150, -84, 290, 46)),
        "toggle": ((0.0, 1.0), (100, -54, 96, 46)),
        "pause": ((0.5, 0.5), (-150, -40, 290, 80)),
        # Under the readouts, left of the flare button, over the gear buttons and the tilt-rotor's
        # mode panel: where an armed aircraft has its missile buttons.
        "upper": ((0.0, 1.0), (30, -200, 460, 76)),
    },
}

# The map note sets its own inset (512 x 256 from x - 256, y + 140): its picture is see-through but
# for a panel that lands in the moment slot, at these anchors.
MAP_NOTE_ANCHOR = {"wide": (0.4375, 0.0194), "lo": (0.4948, 0.0)}

# The first chain: (object, behaviour, picture field, picture).
FIRST_CHAIN = [
    ("Views_note", "Views_NOTE", "views_note", "note_views"),
    ("Accelerometer_note", "accelerometer_note", "accel_note", "note_accel"),
    ("Tilt_note", "NOTE_Tilt", "tilt_note", "note_tilt"),
    ("Tilt_side_note", "tilt_note_side", "tex", "note_tilt_side"),
    ("Pedals_note", "Pedals_NOTE", "pedals_note", "note_pedals"),
    ("Waypoint_note", "Waypoint_NOTE", "waypoint_note", "note_waypoint"),
    ("Map_chain_note", "Map_note", "tex", "note_map_chain"),
    ("Cockpit_note", "NOTE_cockpit", "cockpit_note", "note_cockpit"),
]

WEAPONS_CHAIN = [
    ("Target_view_note", "Target_view_note", "note_target_view"),
    ("Target_note", "Target_note", "note_target"),
    ("Fov_note", "Fov_note_script", "note_fov"),
    ("Weapons_note", "Weapons_note", "note_weapons"),
]

NEVADA_LEVELS = ("Nevada1", "Nevada1_arcade", "LO_Nevada1", "LO_Nevada1_arcade")
NEVADA_LOCATION = "desert"
NEVADA_AIRCRAFT = "uh60"


def layout(lo):
    return SLOTS["lo" if lo else "wide"]


def screen_note(name, slot, lo, behaviour, picture, shown=False, extra=()):
    """A hint's object: its screen-space picture in `slot` and its behaviour (type and fields)."""
    (ax, ay), inset = layout(lo)[slot]
    return {"name": name, "position": [ax, ay, DEPTH], "components": [
        {"type": "ScreenTexture", "texture": picture, "enabled": shown, "pixel_inset": list(inset)},
        *extra, behaviour]}


def toggle(lo):
    """The hint toggle at the top left, beside the calibrate button; its click is the buttons' click."""
    return screen_note("Tutorial_toggle", "toggle", lo,
                       {"type": "Tutorial", "tutorialOntex": "hints_on", "tutorialOfftex": "hints_off"},
                       "hints_on", shown=True,
                       extra=[{"type": "AudioSource", "clip": "click", "play_on_start": False}])


def opening(lo):
    """Calibration, the collective lever and hover, in the lesson slot: each follows the one before."""
    return [
        screen_note("Calibrate_note", "lesson", lo,
                    {"type": "GUI_calibrate_note", "calibrateNote": "note_calibrate"}, "note_calibrate"),
        screen_note("Rotor_note", "lesson", lo,
                    {"type": "GUI_rotor_note", "guiRotor_note": "note_collective"}, "note_collective"),
        screen_note("Hover_note", "lesson", lo, {"type": "Hover_note", "tex": "note_hover"}, "note_hover"),
    ]


def first_chain(lo):
    return [screen_note(name, "lesson", lo, {"type": cls, field: picture}, picture)
            for name, cls, field, picture in FIRST_CHAIN]


def weapons_chain(lo):
    return [screen_note(name, "weapons", lo, {"type": cls, "tex": picture}, picture)
            for name, cls, picture in WEAPONS_CHAIN]


def moments(lo):
    """The notes of their own moments, in the moment slot: the engine-start note (a canvas image)
    while the engine is off, the engine-off note with its beep the first time the aircraft sits on
    the pad, and the map note above 50 m until the map button is pressed."""
    (ax, ay), (x, y, w, h) = layout(lo)["moment"]
    start = {"name": "Start_note_canvas", "components": [{"type": "Canvas", "sort_order": 2}], "children": [
        {"name": "Start_note", "components": [
            {"type": "RectTransform", "anchor_min": [ax, ay], "anchor_max": [ax, ay], "pivot": [0, 0],
             "anchored_position": [x, y], "size_delta": [w, h]},
            {"type": "Image", "sprite": "note_engine_start", "raycast_target": False, "enabled": False},
            {"type": "start_note", "gui": "note_engine_start"}]}]}
    engine_off = screen_note("Engine_off_note", "moment", lo,
                             {"type": "GUI_turnoff_engine", "guiTurnOff": "note_engine_off",
                              "beepSound": "Engine_off_note"}, "note_engine_off",
                             extra=[{"type": "AudioSource", "clip": "bingo", "play_on_start": False}])
    mx, my = MAP_NOTE_ANCHOR["lo" if lo else "wide"]
    map_picture = "note_map_lo" if lo else "note_map"
    map_note = {"name": "Map_button_note", "position": [mx, my, DEPTH], "components": [
        {"type": "ScreenTexture", "texture": map_picture, "enabled": False, "pixel_inset": [-256, 140, 512, 256]},
        {"type": "GUI_map_note", "GUI_tex": map_picture}]}
    return [start, engine_off, map_note]


# The fading lesson, in its order: (object, behaviour, slot, wording or None for the notes whose
# wording is in their picture, picture). Each note takes the other slot from the one before it, so a panel fading in never lies on
# the one fading out.
FADING_CHAIN = [
    ("Fading_calibrate_note", "NOTE_calibrate", "lesson", None, "note_calibrate"),
    ("Fading_lever_note", "NOTE_paka", "upper", "Slide the lever up to start the rotor", "fading_panel"),
    ("Fading_hover_note", "NOTE_hover", "lesson", "Tap HOVER to hold a steady hover", "fading_panel"),
    ("Fading_pedals_note", "NOTE_pedals", "upper", "Hold an arrow to turn on the spot", "fading_panel"),
    ("Fading_control_note", "NOTE_control", "lesson", None, "fading_control"),
    ("Fading_views_note", "NOTE_views", "upper", "Tap the eye button for the sensor view", "fading_panel"),
    ("Fading_pan_note", "NOTE_pan", "lesson", None, "fading_pan"),
    ("Fading_refuel_note", "NOTE_refuel", "upper", "Low on fuel? Land on the pad and tap REFUEL", "fading_panel"),
    ("Fading_sensor_note", "GUI_FLIR_tutorial", "lesson", None, "fading_sensor"),
]
# The tilt-rotor's own collective note takes the collective note's place (both would answer the same
# calibrate press); its flight-modes note comes up as the aircraft lifts off, in the moment slot.
TILTROTOR_NOTES = [
    ("Tiltrotor_lever_note", "NOTE_paka_v22", "upper", "Slide the lever up to spin up both rotors",
     "fading_panel"),
    ("Tiltrotor_modes_note", "NOTE_flight_modes_v22", "moment",
     "The VERTI TO and FLIGHT buttons tilt the rotors", "fading_panel"),
]
# The tutorials that fly the fading lesson: the unarmed aircraft but the first one, which every new
# pilot flies with the older lesson. The armed aircraft keep the older lesson, whose weapons chain
# teaches their target view (the sensor view the fading lesson ends with).
FADING_TUTORIALS = ("chinook", "stealthhawk", "pavehawk", "v22")


def fading_note(name, cls, slot, words, picture, lo):
    """A fading panel: a retained-UI image (see-through until the note fades it in) with its wording
    as a text below it, which takes the panel's colour; the sensor-view note also carries its tap
    area, a hidden screen-space texture over the panel."""
    (ax, ay), (x, y, w, h) = layout(lo)[slot]
    components = [
        {"type": "RectTransform", "anchor_min": [ax, ay], "anchor_max": [ax, ay], "pivot": [0, 0],
         "anchored_position": [x, y], "size_delta": [w, h]},
        {"type": "Image", "sprite": picture, "raycast_target": False, "color": [1, 1, 1, 0]}]
    if cls == "GUI_FLIR_tutorial":
        components.append({"type": "ScreenTexture", "texture": picture, "enabled": False,
                           "pixel_inset": [x, y, w, h]})
    o = {"name": name, "position": [ax, ay, DEPTH], "components": components + [{"type": cls}]}
    if words:
        o["children"] = [{"name": f"{name}_text", "components": [
            {"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [1, 1], "size_delta": [-16, 0]},
            {"type": "Text", "text": words, "font_size": 16 if lo else 24, "alignment": "middle_center",
             "raycast_target": False}]}]
    return o


def fading_hints(craft, lo):
    notes = [n for n in FADING_CHAIN if not (craft.rotors == "tiltrotor" and n[1] == "NOTE_paka")]
    if craft.rotors == "tiltrotor":
        notes[1:1] = TILTROTOR_NOTES
    return {"name": "Fading_hints", "components": [{"type": "Canvas", "sort_order": 2}],
            "children": [fading_note(*n, lo) for n in notes]}


def tutorial_hints(craft, lo):
    """The hints of a tutorial flight, last in the level: the fading lesson, or the older lesson with
    its toggle. The toggle comes before the notes, so that a tap that turns the hints off hides them
    in the same frame."""
    if craft.key in FADING_TUTORIALS:
        return [fading_hints(craft, lo), *moments(lo)]
    return [toggle(lo), *opening(lo), *first_chain(lo), *(weapons_chain(lo) if craft.armed else []), *moments(lo)]


def pause_note(lo):
    """The level-start pause note: the game stands still behind it until a tap."""
    return screen_note("Pause_note", "pause", lo, {"type": "GUI_pause_note", "guiPauseNote": "note_pause"},
                       "note_pause")


def nevada_hints(craft, lo):
    """The older lesson's hints. The pause note comes first: its creation holds the game before the
    calibration note's creation looks, and its per-frame step sees the toggle's flag before a tap on
    the toggle flips it, so the first tap always starts the game."""
    return [pause_note(lo), toggle(lo), *opening(lo), *first_chain(lo),
            *(weapons_chain(lo) if craft.armed else []), *moments(lo)]


def nevada_levels(ml, data):
    """The four "Nevada1" levels: a free flight over the desert in the uh60 (the free-flight marker
    over the pad is the waypoint the chain's waypoint note speaks of), with the older lesson and no
    pause screen. `ml`: the level builder (make_levels)."""
    place = next(p for p in data.locations.values() if p.key == NEVADA_LOCATION)
    craft = data.aircraft[NEVADA_AIRCRAFT]
    _, pad_y, _ = ml.location(place)
    for name in NEVADA_LEVELS:
        lo = name.startswith("LO_")
        _, scene = ml.level(place, craft, pad_y, lo)
        scene["objects"] = [o for o in scene["objects"] if o.get("template") != "pause_menu"]
        scene["objects"] += nevada_hints(craft, lo)
        scene["description"] = (f"The older flying lesson over location {place.number} ({place.key}) in the "
                                f"{craft.key}: the game waits behind the start note for a tap"
                                f"{' (narrow-screen twin)' if lo else ''}. Generated by src/tools/make_levels.py.")
        yield name, scene
