// The screen radar and the free-flight marker, both drawn by the immediate-mode GUI.
//
// Radar_new: a disc near the top right corner with a 3 x 3 pixel blip for every active object of
// the configured tags within range of the centre object, turned to its heading. Hidden while the
// sensor camera's object is active and whenever the game does not run at normal speed.
//
// FreeFlight_waypoint: a 30 x 30 pixel marker over the screen position of the level's "Refuel"
// pad in the outside and cockpit views while the HUD is green. It projects only through a camera
// that is on: after a crash the outside view is flagged before its camera is back, and the last
// position is kept meanwhile.
#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"

namespace KORVA {

class Radar_new : public engine::Behaviour {
  public:
    // One kind of blip: the objects tagged TagName, drawn with OnRadar.
    struct RComp {
        engine::TextureRef OnRadar;
        std::string TagName;
    };

    engine::Ref<engine::GameObject> Flir_camera;  // while active, the radar is hidden
    engine::TextureRef radarBG;
    engine::Ref<engine::Transform> centerObject;
    float mapScale = 0.3f;  // a blip lies distance x mapScale x 0.5 pixels from the centre
    float RadarSize = 150;  // side of the radar square, px (doubled on wide screens)
    float maxDist = 200;    // m
    std::vector<RComp> RadaObjects;
    engine::Vector2 mapCenter;  // GUI pixels

    // Where a blip's 3 x 3 square starts (top-left, GUI pixels) for an object at `object`, or false
    // when it lies beyond maxDist.
    bool blip_corner(engine::Vector3 object, engine::Vector2& corner) const;

    void on_first_frame() override;
    void on_gui() override;

    static void describe(engine::ClassInfo<Radar_new>& c);
};

class FreeFlight_waypoint : public engine::Behaviour {
  public:
    static inline int waypoint_nr = 1;  // its own step counter, apart from the mission cursor

    engine::Ref<engine::Transform> target;  // the "Refuel" object, found on the first frame
    engine::TextureRef aTexture;
    engine::Ref<engine::Camera> CockpitCamera;  // default: the camera of "Cockpit_camera"
    engine::Vector3 screenPos;                  // px from the bottom left; z the depth in front of the camera
    int yOffset = 20;

    void on_create() override;
    void on_first_frame() override;
    void on_frame() override;
    void on_gui() override;

    static void describe(engine::ClassInfo<FreeFlight_waypoint>& c);
};

}  // namespace KORVA
