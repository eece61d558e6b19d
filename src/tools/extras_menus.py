"""The menus' extras, for make_menus.py: the outside links of the main menus (the promotion button
and its panel with the two promoted apps, the social, follow, rating and game-services buttons, the
web-page button and the hidden thank-you picture), the older swipe carousels with their picture
displays that the narrow-screen menus carry in place of the page-snap carousels, and the completed
badge beside the page-snap mission carousel. make_placeholder_assets.py draws the pictures named here.

Layout, in screen pixels (the canvases are not scaled): the web-page button and the promotion button
sit in the top-left corner, clear of the title; the four link buttons fill the gaps of the bottom row
between the tutorial, missions and fly buttons, sized for the smallest screen of each canvas.

The narrow-screen menus are 960 x 640 and laid out by the picture displays' own tables (rows for
widths of 999 or less): the location pictures centred 178 pixels from the top, the aircraft pictures
400, the mission pictures 178 (from the top of the 0.28 of their height above it). The picture sizes
below keep each carousel clear of the title, the other carousel's dots and the bottom row there.
"""

# Every address is the game's own placeholder: the promoted apps' store pages (tablet and phone
# editions), the social page as an app link and as a web page, the follow page and the web page.
ADDRESSES = {
    "valtrin_tablet": "itms-apps://apps.korvagames.example/valtrin-sim-hd",
    "valtrin_phone": "itms-apps://apps.korvagames.example/valtrin-sim",
    "morvane_tablet": "itms-apps://apps.korvagames.example/morvane-sim-hd",
    "morvane_phone": "itms-apps://apps.korvagames.example/morvane-sim",
    "social_app": "https://social.korvagames.example/app/heli",
    "social_page": "https://social.korvagames.example/heli",
    "follow": "https://follow.korvagames.example/heli",
    "web": "https://www.korvagames.example/heli",
}

# Smallest screen width of each main-menu canvas (make_menus.CANVASES), and the narrow menus'.
CANVAS_WIDTH = {"iphone_canvas": 1136, "iphoneLO_canvas": 960, "ipad_canvas": 1024, "iphoneWide_canvas": 1792,
                "Menu_canvas": 960}

# Pictures: name: (width, height). The swipe pictures' sizes fix the narrow menus' layout.
SWIPE_CHOPPER = (640, 180)
SWIPE_LOCATION = (480, 240)  # drawn at 0.84 of its height
SWIPE_MISSION = (560, 210)  # drawn at 0.9 of its width
SWIPE_MISSION_PAGES = 30  # missions 1 to 29 and the entry without a mission
LINK_PICTURES = {
    "link_more_games": ("MORE\nGAMES", (150, 90, 40)),
    "link_rate": ("RATE US", (170, 130, 30)),
    "link_scores": ("SCORES", (60, 120, 90)),
    "link_social": ("OUR PAGE", (50, 80, 160)),
    "link_follow": ("FOLLOW", (40, 130, 170)),
}
WEB_BUTTON = (176, 44)  # pixels on every screen


def chopper_picture(key):
    return f"swipe_chopper_{key}"


def location_picture(key):
    return f"swipe_location_{key}"


def mission_picture(i):
    return f"swipe_mission_{i}"


def picture_captions(data):
    """The swipe pictures' names and captions: every aircraft and location of the older carousels'
    tables (the data's carousel order), and the mission entries they offer."""
    out = {}
    for key in swipe_aircraft(data):
        out[chopper_picture(key)] = data.aircraft[key].name.upper()
    places = {loc.key: loc for loc in data.locations.values()}
    for key in data.location_carousel:
        out[location_picture(key)] = places[key].name.upper()
    for i in range(SWIPE_MISSION_PAGES):
        out[mission_picture(i)] = f"MISSION {i + 1}" if i < SWIPE_MISSION_PAGES - 1 else "MORE MISSIONS\nSOON"
    return out


def swipe_aircraft(data):
    # The older aircraft carousel has no index for the last two of the data's carousel.
    return [k for k in data.aircraft_carousel if k not in ("comanche", "skycrane")]


# --- retained-UI pieces (make_menus' helpers are passed in, so this module imports nothing) ---------

def bottom_links(button, f, canvas):
    """The rating, game-services, social and follow buttons, two in each gap of the bottom row."""
    w0 = CANVAS_WIDTH[canvas]
    gap_left, gap_right = -w0 / 2 + 296 * f, -128 * f  # the left gap, from the screen's centre
    space = 10
    width = min(150, (gap_right - gap_left - 3 * space) / 2)
    height = min(72 * f, width * 0.6)
    y = 88 * f  # the bottom row's middle
    inner = gap_right - space - width / 2
    outer = inner - space - width
    buttons = [
        ("Rate_the_app", "link_rate", outer, [{"method": "Rate_The_App"}], [{"type": "RateTheApp"}]),
        ("Game_services", "link_scores", inner, [{"method": "GameCenter"}], [{"type": "GameCenter_btn"}]),
        ("Social_page", "link_social", -inner, [{"method": "OpenFacebookPage"}],
         [{"type": "Facebook_page", "facebookApp": ADDRESSES["social_app"],
           "facebookAddress": ADDRESSES["social_page"]}]),
        ("Follow_page", "link_follow", -outer, [{"method": "Twitter_Follow"}],
         [{"type": "Twitter", "followAddress": ADDRESSES["follow"]}]),
    ]
    return [button(name, sprite, (x, y), (width, height), (0.5, 0), calls, extra, pivot=(0.5, 0.5))
            for name, sprite, x, calls, extra in buttons]


def promotion(rect, button, text, f, canvas):
    """The promotion button in the top-left corner under the web-page button, and its panel over the
    middle of the menu (closed at start): the two promoted apps' buttons and a close button that
    presses the promotion button again."""
    top = 12 + WEB_BUTTON[1] + 14
    panel = f"{canvas}/Other_sims_panel"
    more = button("More_games", "link_more_games", (16, -top), (150, 56), (0, 1),
                   [{"method": "MoreGames"}], [{"type": "OtherSims", "otherSims_background": panel}])
    w, h = 760 * f, 520 * f
    app = (300 * f, 220 * f)
    apps = [
        button("Valtrin_app", "promo_valtrin", (-170 * f, 20 * f), app, (0.5, 0.5),
                [{"method": "Quillet_button"}],
                [{"type": "OtherSims_ValtrinInfo", "tabletAddress": ADDRESSES["valtrin_tablet"],
                  "phoneAddress": ADDRESSES["valtrin_phone"]}], sound=False),
        button("Morvane_app", "promo_morvane", (170 * f, 20 * f), app, (0.5, 0.5),
                [{"method": "Quillet_button"}],
                [{"type": "OtherSims_MorvaneInfo", "tabletAddress": ADDRESSES["morvane_tablet"],
                  "phoneAddress": ADDRESSES["morvane_phone"]}], sound=False),
        button("Other_sims_close", "help_close_btn", (0, -h / 2 + 56 * f), (200 * f, 60 * f), (0.5, 0.5),
                [{"target": f"{canvas}/More_games", "method": "MoreGames"}], sound=False),
    ]
    panel_obj = {"name": "Other_sims_panel", "active": False,
                 "components": [rect((0, -10 * f), (w, h)), {"type": "Image", "sprite": "promo_panel"},
                                {"type": "GUI_OtherSims_background"}],
                 "children": [text("Other_sims_title", "More simulators from our hangar", (0, h / 2 - 50 * f),
                                   (w - 40 * f, 60 * f), int(36 * f))] + apps}
    return more, panel_obj


def main_menu_links(rect, button, text, f, canvas):
    """The canvas children of the main menus' links; the panel comes last, so it lies over the rest."""
    more, panel = promotion(rect, button, text, f, canvas)
    return [more] + bottom_links(button, f, canvas) + [panel]


def main_menu_roots():
    """The main menus' objects outside the canvases: the rating prompt's receiver, the web-page button
    and the thank-you picture (screen-space textures)."""
    w, h = WEB_BUTTON
    roots = [
        {"name": "Pellrater", "components": [{"type": "RaterPrompt"}]},
        {"name": "Web_page", "position": [0, 1, 0],
         "components": [{"type": "ScreenTexture", "texture": "web_page_btn", "pixel_inset": [16, -12 - h, w, h]},
                        {"type": "Base", "guiFreeFlight": "web_page_btn", "guiFreeFlight_tapped": "web_page_btn_tapped",
                         "webAddress": ADDRESSES["web"]}]},
        {"name": "Thank_you", "position": [0.5, 0.5, 0],
         "components": [{"type": "ScreenTexture", "texture": "thank_you", "pixel_inset": [-256, -64, 512, 128]},
                        {"type": "ThankYou"}]},
    ]
    return roots


# The narrow main menu's help overlay: over the location pictures, which hide while it is up (the
# aircraft pictures do not, and the immediate-mode pictures draw over the canvas), clear of the
# corner buttons; its close button beside it, clear of the aircraft pictures.
NARROW_HELP = ((0, 150), (560, 260))  # centre from the screen's centre, size; pixels
NARROW_HELP_CLOSE = ((360, 47), (100, 36))
NARROW_HELP_WORDS = ("HOW TO FLY\nTILT THE DEVICE TO FLY\nTHE LEVER ON THE RIGHT LIFTS\n"
                     "THE ARROWS TURN ON THE SPOT\nTAP HOVER TO HOLD STILL\nTAP CAL WITH THE DEVICE LEVEL")


def narrow_help(children, rect):
    """Moves the narrow main menu's help overlay and its close button (make_menus.help_overlay) to
    where the older carousels leave them room, with the overlay's picture of that size."""
    for o in children:
        if o["name"] not in ("NOTE_help", "Help_close"):
            continue
        pos, size = NARROW_HELP if o["name"] == "NOTE_help" else NARROW_HELP_CLOSE
        o["components"][0] = rect(pos, size)
        if o["name"] == "NOTE_help":
            o["components"][1]["sprite"] = "help_overlay_lo"
    return children


def _swipe(name, control, display, pictures, extra=None):
    """A swipe control and its picture display on one object, with the control's switch sound; the
    display is created with the object, before the control's first frame."""
    return {"name": name, "components": [
        {"type": "AudioSource", "clip": "click", "play_on_start": False},
        dict({"type": control}, **(extra or {})),
        {"type": display, "swipeCtrl": name, "img": pictures, "img_high": pictures[:1],
         "arrow_left": "swipe_arrow_left", "arrow_right": "swipe_arrow_right",
         "dot": ["swipe_dot_off", "swipe_dot_on"]}]}


def swipe_main(data):
    """The narrow main menu's older aircraft and location carousels."""
    return [
        _swipe("Chopper_swipe", "SwipeControl_chopper", "ImageDisplay_chopper",
               [chopper_picture(k) for k in swipe_aircraft(data)]),
        _swipe("Location_swipe", "SwipeControl_location", "ImageDisplay_location",
               [location_picture(k) for k in data.location_carousel],
               {"warningMemory": "Menu_canvas/Warning_memory"}),
    ]


def swipe_missions():
    """The narrow mission list's older mission carousel."""
    return [_swipe("Mission_swipe", "SwipeControl_mission", "ImageDisplay_mission",
                   [mission_picture(i) for i in range(SWIPE_MISSION_PAGES)])]


def completed_badge(rect, f):
    """The completed badge over the top-right corner of the page-snap mission carousel (page 1000 x
    520 at y 40, make_menus.missions_layout); hidden until the badge finds its page completed."""
    w, h = 260 * f, 70 * f
    return {"name": "Completed_badge",
            "components": [rect((500 * f - w / 2, 40 * f + 260 * f + 12 * f + h / 2), (w, h)),
                           {"type": "Image", "sprite": "completed_badge", "raycast_target": False,
                            "enabled": False},
                           {"type": "GUI_completed"}]}
