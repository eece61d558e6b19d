#!/usr/bin/env python3
"""Generates the front end's scenes: the boot scene "Boot", the menus "Main_menu" and "missions" with
their narrow-screen twins "Main_menu_LO" and "missions_LO" (the same layout at half size, for 960 by
640 screens), the loading scene "temp_scene" and the return scene "temp_scene_menu", and the pause
template that every flight level carries.

    python3 src/tools/make_menus.py [CONTENT_DIR]

The carousels' pages come from src/tools/data/ (see game_data.py): the aircraft and location pages in
the carousel order the data gives, which the carousel behaviours' page tables follow, and a page per
mission and a last one without a mission. Deterministic: running it again writes the same files.
Edit the data, not the output.
"""
import json
import os
import sys

sys.dont_write_bytecode = True  # no __pycache__ beside the sources
import extras_menus  # noqa: E402
import game_data  # noqa: E402
import sound_levels  # noqa: E402


# The screen's centre in viewport units, where the full-screen pictures are anchored.
CENTRE = [0.5, 0.5, 0]


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=2)
        f.write("\n")


def rect(pos, size, anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchor_min": list(anchor), "anchor_max": list(anchor), "pivot": list(pivot),
            "anchored_position": [round(pos[0], 1), round(pos[1], 1)], "size_delta": [round(size[0], 1), round(size[1], 1)]}


def stretch():
    return {"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [1, 1], "size_delta": [0, 0]}


def text(name, value, pos, size, font, anchor=(0.5, 0.5), align="middle_center", active=True):
    o = {"name": name, "components": [rect(pos, size, anchor),
                                      {"type": "Text", "text": value, "font_size": font, "alignment": align,
                                       "raycast_target": False}]}
    if not active:
        o["active"] = False
    return o


def label(value, font):
    return {"name": "Label", "components": [stretch(), {"type": "Text", "text": value, "font_size": font,
                                                       "alignment": "middle_center", "raycast_target": False}]}


def button(name, sprite, pos, size, anchor, calls, extra=(), caption=None, font=28, sound=True, pivot=None):
    comps = [rect(pos, size, anchor, pivot or anchor), {"type": "Image", "sprite": sprite},
             {"type": "Button", "on_click": calls}]
    if sound:
        comps.append({"type": "AudioSource", "clip": "click", "play_on_start": False})
    comps += list(extra)
    o = {"name": name, "components": comps}
    if caption:
        o["children"] = [label(caption, font)]
    return o


def carousel(name, cls, pages, pos, size, f, canvas, extra_fields=None, icons=True):
    """A horizontal page-snap carousel: the scroll view, its content of pages, page icons and buttons.
    The carousel lays the pages out itself at start. Its references are paths from the canvas, a root."""
    CANVAS = canvas + "/"
    w, h = size
    fields = {"type": cls, "prevButton": f"{CANVAS}{name}_prev", "nextButton": f"{CANVAS}{name}_next"}
    if icons:
        fields.update({"unselectedPage": "page_icon_off", "selectedPage": "page_icon_on",
                       "pageSelectionIcons": f"{CANVAS}{name}_icons"})
    fields.update({k: CANVAS + v for k, v in (extra_fields or {}).items()})
    view = {"name": name,
            "components": [rect(pos, size), {"type": "Image", "color": [0, 0, 0, 0.25]},
                           {"type": "ScrollRect", "content": f"{CANVAS}{name}/{name}_content", "vertical": False,
                            "inertia": False},
                           {"type": "AudioSource", "clip": "click", "play_on_start": False},
                           fields],
            "children": [{"name": f"{name}_content", "components": [rect((0, 0), (w * len(pages), h))],
                          "children": pages}]}
    arrow = 56 * f
    gap = w / 2 + arrow
    out = [view,
           button(f"{name}_prev", "back_btn", (pos[0] - gap, pos[1]), (arrow, arrow * 1.5), (0.5, 0.5), [],
                  caption="<", font=int(32 * f), sound=False),
           button(f"{name}_next", "back_btn", (pos[0] + gap, pos[1]), (arrow, arrow * 1.5), (0.5, 0.5), [],
                  caption=">", font=int(32 * f), sound=False)]
    if icons:
        step = max(22, 30 * f)
        first = -step * (len(pages) - 1) / 2
        out.append({"name": f"{name}_icons",
                    "components": [rect((pos[0], pos[1] - h / 2 - 24 * f), (step * len(pages), 24 * f))],
                    "children": [{"name": f"icon_{i}",
                                  # The carousel gives the marked icon its picture's own size: keep all at that.
                                  "components": [rect((first + i * step, 0), (16, 16)),
                                                 {"type": "Image", "sprite": "page_icon_off", "raycast_target": False}]}
                                 for i in range(len(pages))]})
    return out


def page(name, size, colour, caption, font):
    w, h = size
    return {"name": name,
            "components": [rect((0, 0), (w * 0.92, h * 0.92)), {"type": "Image", "sprite": "carousel_page",
                                                                "color": list(colour) + [1]}],
            "children": [label(caption, font)]}


# The menus' canvases by width class, each laid out at the scale that fits the class's smallest
# screen (phone 1136 x 640, tablet 1024 x 768, wide phone 1792 x 828); one is switched on at start.
CANVASES = [("iphone_canvas", 0.6), ("iphoneLO_canvas", 0.5), ("ipad_canvas", 0.75), ("iphoneWide_canvas", 0.8)]


# The narrow-screen menus' one canvas.
NARROW_CANVAS = "Menu_canvas"


def menu_scene(data, lo, layout):
    """A menu: its canvas or canvases around `layout(f, canvas)`, and the objects every menu carries."""
    if lo:
        roots = [{"name": NARROW_CANVAS, "components": [{"type": "Canvas"}, {"type": "Text_switch"}],
                  "children": layout(data, 0.5, NARROW_CANVAS)}]
    else:
        # Inactive until the width class picks one, so only that canvas's buttons and carousels start.
        roots = [{"name": name, "active": False, "components": [{"type": "Canvas"}, {"type": "Text_switch"}],
                  "children": layout(data, f, name)} for name, f in CANVASES]
        roots.append({"name": "Canvas_resolution",
                      "components": [dict({"type": "Canvas_resolution"}, **{name: name for name, _ in CANVASES})]})
    return [background()] + roots + [
        {"name": "Mission1", "components": [{"type": "Mission1"}, {"type": "Fly_control"}]},
        # The launcher's step; its curtain is a screen-space picture that it hides at start.
        {"name": "Menu_controls", "components": [{"type": "ScreenTexture", "texture": "loading_screen"},
                                                 {"type": "Menu_controls"}]},
        # A screen-space picture is drawn at its object's position in viewport units; its inset, like
        # the loading pictures' (Loading_img), is reckoned from the screen's centre.
        {"name": "Menu_stripe", "position": CENTRE, "components": [{"type": "ScreenTexture", "texture": "progress_back",
                                                "pixel_inset": [-568, 250, 1136, 16]}, {"type": "menu_pruh"}]},
        *sound_levels.menu_objects(),
    ]


def background():
    """The menu's backdrop: a screen-space picture under every other, centred and large enough for the
    widest and tallest screens (2436 x 1536). Screen-space pictures draw before the canvases, so the
    menu stripe shows over it and the canvases' buttons over both."""
    return {"name": "Background", "position": [0.5, 0.5, -1],
            "components": [{"type": "ScreenTexture", "texture": "menu_background",
                            "pixel_inset": [-1218, -768, 2436, 1536]}]}


def main_menu_layout(data, f, canvas):
    # An aircraft page shows a tint so pages are told apart; the display name comes from the carousel
    # itself (written into "Chopper_name").
    page_size = (900 * f, 340 * f)
    chopper_pages = [page(f"Chopper_{k}", page_size, tint(i), k.upper(), int(64 * f))
                     for i, k in enumerate(data.aircraft_carousel)]
    loc_size = (720 * f, 200 * f)
    places = {loc.key: loc for loc in data.locations.values()}
    location_pages = [page(f"Location_{k}", loc_size, places[k].colour, places[k].name, int(44 * f))
                      for k in data.location_carousel]
    children = [
        text("Text", "Choose your aircraft and location", (0, -40 * f), (1400 * f, 80 * f), int(48 * f),
             anchor=(0.5, 1)),
        text("Text_LO", "Aircraft and location", (0, -40 * f), (1000 * f, 80 * f), int(48 * f), anchor=(0.5, 1),
             active=False),
    ]
    warning_y = -335 * f
    if canvas == NARROW_CANVAS:
        # The older carousels (extras_menus.swipe_main) draw themselves; the warning goes under them.
        warning_y = -460 * f
    else:
        children += carousel("Chopper_carousel", "ScrollSnapRect_Chopper", chopper_pages, (0, 190 * f), page_size,
                             f, canvas, {"chopper_name": "Chopper_name"})
        children.append(text("Chopper_name", "", (0, -42 * f), (700 * f, 60 * f), int(44 * f)))
        children += carousel("Location_carousel", "ScrollSnapRect_Location", location_pages, (0, -190 * f),
                             loc_size, f, canvas, {"warningMemory": "Warning_memory"})
    children.append(text("Warning_memory", "A large location: it needs a device with plenty of memory",
                         (0, warning_y), (1200 * f, 50 * f), int(28 * f)))
    bottom = 40 * f
    children += [
        button("Fly", "fly_btn", (-40 * f, bottom), (256 * f, 96 * f), (1, 0), [{"method": "Mission_Start"}],
               [{"type": "simulation_btn", "simulation": "fly_btn"}], "FLY", int(36 * f)),
        button("Tutorial", "tutorial_btn", (40 * f, bottom), (256 * f, 96 * f), (0, 0),
               [{"method": "Tutorial_Start"}], [{"type": "ControlsInfo", "guiFreeFlight": "tutorial_btn"}],
               "TUTORIAL", int(30 * f)),
        button("Missions", "missions_btn", (0, bottom), (256 * f, 96 * f), (0.5, 0), [{"method": "Campaign"}],
               [{"type": "missions_btn", "simulation": "missions_btn"}], "MISSIONS", int(30 * f), pivot=(0.5, 0)),
        button("Help", "help_btn", (-40 * f, -40 * f), (96 * f, 96 * f), (1, 1), [{"method": "Help_BTN"}],
               [{"type": "help_button"}], "?", int(40 * f)),
        *help_overlay(f),
    ]
    if canvas == NARROW_CANVAS:
        extras_menus.narrow_help(children, rect)
    return children + extras_menus.main_menu_links(rect, button, text, f, canvas)


def help_overlay(f):
    """The help overlay over the middle of the menu, up on the first launch and at each press of the
    help button, with its close button at the bottom; each hides with the flag, so the close button
    takes presses only while the overlay is up. The overlay itself lets presses through to the
    carousels under it, and its wording is in its picture, since it hides only its own image."""
    return [
        {"name": "NOTE_help", "components": [
            rect((0, -20 * f), (960 * f, 720 * f)),
            {"type": "Image", "sprite": "help_overlay", "raycast_target": False, "enabled": False},
            {"type": "NOTE_help"}]},
        {"name": "Help_close", "components": [
            rect((0, -320 * f), (240 * f, 72 * f)), {"type": "Image", "sprite": "help_close_btn", "enabled": False},
            {"type": "Button", "on_click": [{"method": "Restore_NOTE"}]},
            {"type": "AudioSource", "clip": "click", "play_on_start": False}, {"type": "NOTE_help"}]},
    ]


def main_menu(data, lo):
    name = "Main_menu_LO" if lo else "Main_menu"
    return name, {
        "description": "The main menu: the aircraft and location carousels, fly, tutorial, missions, help and the "
                       "outside links"
                       f"{' (narrow-screen layout, with the older swipe carousels)' if lo else ''}. "
                       "Generated by src/tools/make_menus.py.",
        "objects": menu_scene(data, lo, main_menu_layout) + extras_menus.main_menu_roots()
        + (extras_menus.swipe_main(data) if lo else [])}


def tint(i):
    shades = [(0.45, 0.5, 0.35), (0.35, 0.45, 0.55), (0.5, 0.4, 0.3), (0.4, 0.4, 0.5)]
    return shades[i % len(shades)]


def missions_layout(data, f, canvas):
    page_size = (1000 * f, 520 * f)
    pages = [page(f"Mission_{n}", page_size, tint(n), f"Mission {n + 1}", int(64 * f)) for n in data.missions]
    pages.append(page("Mission_more", page_size, (0.3, 0.3, 0.3), "More missions soon", int(56 * f)))
    children = [
        text("Text", "Missions", (0, -40 * f), (1000 * f, 80 * f), int(48 * f), anchor=(0.5, 1)),
        text("Text_LO", "Missions", (0, -40 * f), (1000 * f, 80 * f), int(48 * f), anchor=(0.5, 1), active=False),
    ]
    if canvas != NARROW_CANVAS:  # the narrow list has the older carousel (extras_menus.swipe_missions)
        # 43 icons do not fit a phone's width: this carousel goes without them.
        children += carousel("Mission_carousel", "ScrollSnapRect_Mission", pages, (0, 40 * f), page_size, f,
                             canvas, icons=False)
        children.append(extras_menus.completed_badge(rect, f))
    bottom = 40 * f
    children += [
        button("Fly", "fly_btn", (-40 * f, bottom), (256 * f, 96 * f), (1, 0), [{"method": "Mission_Start"}],
               [{"type": "simulation_btn", "simulation": "fly_btn"}], "FLY", int(36 * f)),
        button("Back", "back_btn", (40 * f, bottom), (160 * f, 96 * f), (0, 0), [{"method": "Back_BTN"}],
               [{"type": "Back", "backBtn": "back_btn"}], "BACK", int(30 * f)),
    ]
    return children


def missions_menu(data, lo):
    name = "missions_LO" if lo else "missions"
    return name, {
        "description": f"The mission list: the mission carousel ({len(data.missions)} missions and a page without "
                       "one) with its completed badge, fly and back"
                       f"{' (narrow-screen layout, with the older swipe carousel of 29 missions)' if lo else ''}. "
                       "Generated by src/tools/make_menus.py.",
        "objects": menu_scene(data, lo, missions_layout) + (extras_menus.swipe_missions() if lo else [])}


def boot():
    return {
        "description": "The boot scene: clears the start-up state, counts the start, caps the frame rate, starts "
                       "the ads controller and goes on to the main menu. Generated by src/tools/make_menus.py.",
        "objects": [
            {"name": "Boot", "components": [{"type": "Resolution_script"}, {"type": "startCount_script"}]},
            {"name": "Boot_canvas", "components": [{"type": "Canvas"}], "children": [
                {"name": "Fps", "components": [rect((-20, -20), (260, 40), (1, 1), (1, 1)),
                                               {"type": "Text", "text": "", "font_size": 24, "alignment": "upper_right",
                                                "raycast_target": False},
                                               {"type": "FpsDisplayScript"}]}]},
            *sound_levels.boot_objects(),
        ]}


def loading_picture():
    """The loading picture, sized about the screen's centre. Loading_img fits it to the screen on its
    first frame; until then it is Loading_img's size for other screens, so the frame it first shows
    in is covered too."""
    return {"type": "ScreenTexture", "texture": "loading_screen", "pixel_inset": [-1024, -768, 2048, 1536]}


def temp_scene():
    return {
        "description": "The loading scene: loads the level the launcher chose behind the loading picture and its "
                       "progress bar. Generated by src/tools/make_menus.py.",
        "objects": [
            {"name": "Loader", "components": [{"type": "temp_scene", "loadingScreen": "Loading_screen",
                                               "slider": "Loading_screen/Progress"}]},
            {"name": "Loading_screen", "active": False, "components": [{"type": "Canvas"}], "children": [
                {"name": "Loading_picture", "position": CENTRE, "components": [loading_picture(),
                                                           {"type": "Loading_img"}]},
                text("Loading_text", "Loading...", (0, 80), (600, 60), 40),
                {"name": "Progress",
                 "components": [rect((0, 0), (800, 32)), {"type": "Image", "sprite": "progress_back"},
                                {"type": "Slider", "interactable": False, "fill_rect": "Loading_screen/Progress/Fill"}],
                 "children": [{"name": "Fill", "components": [stretch(), {"type": "Image", "sprite": "progress_fill",
                                                                          "raycast_target": False}]}]},
            ]},
        ]}


def temp_scene_menu():
    return {
        "description": "The return scene: loads the menu the player came from (the main menu after a free flight, "
                       "the mission list after a mission). Generated by src/tools/make_menus.py.",
        "objects": [
            {"name": "Return", "components": [{"type": "temp_scene_menu"}]},
            {"name": "Return_picture", "position": CENTRE, "components": [loading_picture(),
                                                      {"type": "Loading_img"}]},
        ]}


def pause_menu():
    """The pause screen of the flight levels: the pause button, and while paused the resume and quit
    buttons. The pause button's script sits beside the button, which it hides while paused."""
    return {
        "description": "The pause screen of a flight level: pause button, resume and quit. "
                       "Generated by src/tools/make_menus.py.",
        "object": {
            "name": "Pause_menu",
            "components": [{"type": "Canvas", "sort_order": 10}],
            "children": [
                {"name": "Pause_icon", "components": [{"type": "Pause_icon"}]},
                button("Pause_btn", "pause_btn", (0, -40), (96, 96), (0.5, 1),
                       [{"target": "Pause_icon", "method": "PauseClicked"}], pivot=(0.5, 1), sound=False),
                {"name": "Resume", "components": [rect((0, 70), (320, 96)), {"type": "Image", "sprite": "resume_btn"},
                                                  {"type": "Button", "on_click": [{"method": "Pause_BTN"}]},
                                                  {"type": "Pause_script", "guiResume": "resume_btn"}]},
                {"name": "Quit", "components": [rect((0, -70), (320, 96)), {"type": "Image", "sprite": "quit_btn"},
                                                {"type": "Button", "on_click": [{"method": "Quit_BTN"}]},
                                                {"type": "GUI_guit", "guiQuit": "quit_btn"}]},
            ],
        }}


def main():
    root = game_data.content_root("make_menus", __doc__, os.path.join(os.path.dirname(__file__), "..", "..", "content"))
    data = game_data.load_or_exit("make_menus")
    scenes = {"Boot": boot(), "temp_scene": temp_scene(), "temp_scene_menu": temp_scene_menu()}
    for lo in (False, True):
        for make in (main_menu, missions_menu):
            name, scene = make(data, lo)
            scenes[name] = scene
    for name, scene in scenes.items():
        write(os.path.join(root, "scenes", f"{name}.json"), scene)
    write(os.path.join(root, "templates", "pause_menu.json"), pause_menu())
    print(f"make_menus: {len(scenes)} scenes and the pause template in {os.path.normpath(root)}")


if __name__ == "__main__":
    main()
