"""The front end's and the levels' sound and adverts, for src/tools/make_menus.py and make_levels.py.

- Every menu scene carries `variables_reset` (music may play) and "Music", the looping menu track:
  the first one survives scene loads, later copies remove themselves, a launch ends it.
- The boot scene carries "Ads": the ads controller, kept across scenes, with the simulator's
  settings and test unit identifiers. Nothing writes the preference "showAds": absent, it reads 0
  and no advert ever shows, so a fresh player's flights open as they always did; a build that is to
  show adverts stores "showAds" = 1.
- Every flight level carries the radio chatter: "Radio_chatter" (starts clip1 by itself, clip2
  much later, then clip1 again, heard in the cockpit and sensor views only) and "Radio_reply",
  which follows it once its first line has ended.
- The flight levels with a pause screen carry the advert gate "Interstitial" beside that screen, so
  a level opened behind an advert stays frozen until the player resumes; a level without the pause
  screen (the older flying lesson) has no way to resume and so no gate.
- A mission whose friendly units move to a place (a column or vehicle driving to the end of its
  road, a chinook flying to its landing zone) carries "Battle_sound" there: a trigger volume that
  plays the battle sound whenever a "Friendly" unit enters it.
- Every aircraft carries `SoundScript`, naming its rotor sound (the loop on its own object), which
  it resumes where it was when the application comes back from the background.
"""

# The chatter's clips, the reply and the battle sound (make_placeholder_assets.py writes them).
CHATTER_CLIPS = ("radio_chatter_1", "radio_chatter_2")
REPLY_CLIP = "radio_chatter_3"
BATTLE_CLIP = "battle"
MUSIC_CLIP = "menu_music"
# The chatter's starting volume, as its behaviour sets it every frame in the cockpit.
CHATTER_VOLUME = 0.252
# The battle volume: as wide as the place the units stop in and tall enough for a landing chinook.
BATTLE_ZONE = (60.0, 40.0, 60.0)

# Placeholder unit identifiers: the simulator serves them; a store build puts its own here.
ADS_SETTINGS = {"type": "AdsSettings", "interstitial_unit": "test-interstitial-unit",
                "rewarded_unit": "test-rewarded-unit", "banner_unit": "test-banner-unit",
                "test_device": "SIMULATOR"}


def menu_objects():
    """The music objects of a menu scene; `variables_reset` first, so the flag is up before the
    music's first frame."""
    return [
        {"name": "Variables_reset", "components": [{"type": "variables_reset"}]},
        {"name": "Music", "components": [
            {"type": "AudioSource", "clip": MUSIC_CLIP, "loop": True, "play_on_start": True},
            {"type": "music"}]},
    ]


def boot_objects():
    """The ads controller of the boot scene, kept across scenes from there."""
    return [{"name": "Ads", "components": [dict(ADS_SETTINGS), {"type": "AdsController"}]}]


def gate():
    """The advert gate, a child of the pause screen's template instance: it goes where the pause
    screen goes."""
    return {"name": "Interstitial", "components": [{"type": "AdMob_Interstitial"}]}


def level_objects():
    """The radio chatter of every flight level."""
    first, second = CHATTER_CLIPS
    return [
        {"name": "Radio_chatter", "components": [
            {"type": "AudioSource", "clip": first, "volume": CHATTER_VOLUME, "play_on_start": True},
            {"type": "chatter_1", "clip1": first, "clip2": second}]},
        {"name": "Radio_reply", "components": [
            {"type": "AudioSource", "clip": REPLY_CLIP, "volume": CHATTER_VOLUME, "play_on_start": False},
            {"type": "chatter_2", "audio1": "Radio_chatter"}]},
    ]


def aircraft(heli):
    """The rotor sound's keeper on the aircraft's own object, beside the rotor loop."""
    heli["components"].append({"type": "SoundScript", "helicopterSound": "."})


def _friendly_movers(objects):
    """Whether any object in `objects` (and their children) is a "Friendly" unit that moves."""
    for o in objects:
        if o.get("tag") == "Friendly" and any(c.get("type") == "PathMover" for c in o.get("components", [])):
            return True
        if _friendly_movers(o.get("children", [])):
            return True
    return False


def mission_objects(kit, extra):
    """The battle sound where the mission's friendly units go: the end of its escort road, when the
    mission's own objects (`extra`) move "Friendly" units along it."""
    escort = kit.level.extras.get("escort")
    if not escort or not _friendly_movers(extra):
        return []
    x, z = escort["route"][-1]
    w, h, l = BATTLE_ZONE
    y = round(kit.ml.ground_at(kit.place, x, z), 2)
    # On the layer the zones of the road use, which the units' bodies meet.
    return [{"name": "Battle_sound", "layer": 2, "position": [x, y, z], "components": [
        {"type": "BoxCollider", "is_trigger": True, "size": [w, h, l], "center": [0, h / 2 - 2, 0]},
        {"type": "AudioSource", "clip": BATTLE_CLIP, "play_on_start": False},
        {"type": "war_sound"}]}]
