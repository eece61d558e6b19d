// The mission result banners and the friendly-fire watch.
//
// Statics owned here: Mission_complete.missionComplete (the mission is complete; raised at most once
// a level), Mission_failed.missionFailed (the mission has failed), Mission_failed_targets.friendly_fire
// (a protected unit of missions 5 and 26 has been lost), Mission_failed.bannerRaised (the failed
// banner's own rule fired). The complete banner stores the result
// ("mission_complete" = N, "levelN" = 1) the moment the mission's completion flag rises; either
// banner comes up 2 s later with its sound, fades, and a tap on it while it is up goes back to the
// menus.
#pragma once

#include <vector>

#include "engine/engine.h"

namespace KORVA {

// The banner's fade: the alpha of the image's tint goes from startLevel towards endLevel by
// 0.25 / duration per second of scaled time, one value a frame, and ends once that progress reaches 1
// without a last change; (1, 0, 2) takes 8 s.
engine::Sequence banner_fade(engine::ScreenTexture& image, float startLevel, float endLevel, float duration);

// Whether the failure rule of `mission` holds now (rows 2, 3, 4, 5, 11, 17 to 20, 26, 28, 33, 35 and
// 39; every other mission never fails here). `target` is the banner's object whose loss fails
// missions 2 to 4; it is only looked at in those missions.
bool mission_failure_holds(int mission, const engine::Ref<engine::GameObject>& target);

// The mission-complete banner, on an object with a ScreenTexture (the banner image) and an
// AudioSource (its sound).
class Mission_complete : public engine::Behaviour {
  public:
    static inline bool missionComplete = false;

    engine::TextureRef guiComplete;
    bool showGUI = false;  // up and tappable

    // Wait 2 s, sound and picture, fade, one frame and 7 s more, hide; "mission_complete" = 0.
    engine::Sequence Delay();
    engine::Sequence Fade(float startLevel, float endLevel, float duration);

    void on_create() override;
    void on_frame() override;
    void on_app_quit() override;

    static void describe(engine::ClassInfo<Mission_complete>& c);
};

// Whether a failure keeps `mission` from completing: in mission 4 only a failure its banner has
// announced (the deck raises the flag silently, and the player can still finish the job); in every
// other mission any failure.
bool failure_refuses_completion(int mission);

// The mission-failed banner, the same kind of object.
class Mission_failed : public engine::Behaviour {
  public:
    static inline bool missionFailed = false;
    static inline bool bannerRaised = false;  // this banner's own failure rule has fired in this level

    engine::TextureRef GUI_missionFailed;
    bool showGUI = false;
    engine::Ref<engine::GameObject> target;  // its loss fails missions 2, 3 and 4

    engine::Sequence Delay();
    engine::Sequence Fade(float startLevel, float endLevel, float duration);

    void on_create() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<Mission_failed>& c);
};

// The friendly-fire watch of missions 5 and 26.
class Mission_failed_targets : public engine::Behaviour {
  public:
    static inline bool friendly_fire = false;

    // The protected units, despite the name: 0..3 in mission 26 (lost when destroyed); 0..8 elsewhere
    // (0..6 lost when they carry a rigid body, as a killed soldier's object does; 7 and 8 when
    // destroyed).
    std::vector<engine::Ref<engine::GameObject>> enemy;

    void on_first_frame() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<Mission_failed_targets>& c);

  private:
    const engine::Ref<engine::GameObject>* element(std::size_t i);
    bool short_list_reported_ = false;
};

}  // namespace KORVA
