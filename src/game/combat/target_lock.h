// Target lock and laser marks.
//
// Statics owned here: target_helfires.locked (a lock is held), tempLocked (a lock request waits for the
// next sight ray), mytargets (the objects tagged "Enemy"), targetPos (the locked object's transform,
// kept after the lock ends), screenPos (its screen position, pixels from the bottom-left, z = depth),
// target1..target3 (laser-only mode: the sight rests on that laser target) and cross_active (the sight
// rests on something lockable); GUI_target_switch.target1_marked..target3_marked;
// target_laser_mark.screenPos1..screenPos3; cross_active.cobra_chopper and showInHud.
//
// Every kill elsewhere sets locked false and tempLocked true, so the sight re-locks on whatever lies
// under it at its next ray.
#pragma once

#include <vector>

#include "engine/engine.h"

namespace KORVA {

// The sight: on the object of the lock indicator (a ScreenTexture shown exactly while locked). Casts
// the sight ray of the sensor or cockpit view, takes and drops the lock, and draws the lock box.
class target_helfires : public engine::Behaviour {
  public:
    static inline engine::Vector3 screenPos;
    static inline std::vector<engine::Ref<engine::GameObject>> mytargets;
    static inline bool target1 = false;
    static inline bool target2 = false;
    static inline bool target3 = false;
    static inline bool locked = false;
    static inline engine::Ref<engine::Transform> targetPos;
    static inline bool tempLocked = false;
    static inline bool cross_active = false;

    engine::TextureRef aTexture;                    // cockpit box, green HUD
    engine::TextureRef bTexture;                    // cockpit box, other HUD colours
    engine::TextureRef cTexture;                    // sensor-view box
    engine::Ref<engine::Camera> CockpitCamera;      // projects the target in the cockpit view
    engine::Ref<engine::Camera> FlirCockpitCamera;  // casts the sight ray in the cockpit view
    engine::Ref<engine::Camera> FlirCamera;         // casts and projects in the sensor view
    int yOffset = 0;  // lock-box offset, pixels (the comanche sets its own every frame)
    int xOffset = 0;
    bool Laser_only = false;
    // The last sight ray's result; while locked in normal mode it keeps the hit that took the lock.
    engine::RaycastHit hit;

    void on_create() override;
    void on_first_frame() override;
    void on_frame() override;
    void on_gui() override;

    static void describe(engine::ClassInfo<target_helfires>& c);

  private:
    // One ray from the camera along its forward axis into `hit`; the object hit, or nullptr.
    engine::GameObject* sight_ray(const engine::Ref<engine::Camera>& camera);
    static void decide_lock(const engine::GameObject& object);
    void show_indicator(bool shown);
};

// The lock button (TargetLock), the laser-mark button (TargetLockLaseerOnly) and the lock and unlock
// icons.
class GUI_target_switch : public engine::Behaviour {
  public:
    static inline bool target1_marked = false;
    static inline bool target2_marked = false;
    static inline bool target3_marked = false;

    engine::Ref<engine::GameObject> target_lock;    // icon shown while not locked
    engine::Ref<engine::GameObject> target_unlock;  // icon shown while locked
    engine::Ref<engine::AudioSource> Click_sound;
    engine::Ref<engine::AudioSource> Laser_audioSource;  // from "GUI_Helfire_Artillery" when it exists

    // A tap requests a lock; a second tap cancels the lock or the pending request.
    void TargetLock();
    // Marks the laser target that lies under the sight.
    void TargetLockLaseerOnly();

    void on_create() override;
    void on_first_frame() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<GUI_target_switch>& c);
};

// Draws the marks over the marked laser targets in the sensor view.
class target_laser_mark : public engine::Behaviour {
  public:
    static inline engine::Vector3 screenPos1;
    static inline engine::Vector3 screenPos2;
    static inline engine::Vector3 screenPos3;

    engine::TextureRef cTexture;
    engine::Ref<engine::Camera> FlirCamera;
    int yOffset = 0;  // pixels
    int xOffset = 0;
    bool Laser_only = false;
    engine::Ref<engine::Transform> targetPos1;
    engine::Ref<engine::Transform> targetPos2;
    engine::Ref<engine::Transform> targetPos3;

    void on_frame() override;
    void on_gui() override;

    static void describe(engine::ClassInfo<target_laser_mark>& c);
};

// The crosshair tint while the sight rests on a target; on a retained-UI Image.
class cross_active : public engine::Behaviour {
  public:
    static inline bool cobra_chopper = false;
    static inline bool showInHud = false;

    engine::TextureRef cross_active_tex;

    void on_first_frame() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<cross_active>& c);
};

}  // namespace KORVA
