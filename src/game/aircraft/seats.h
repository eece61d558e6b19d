// Seat switches and door-gun cameras: the cockpit seat button and its 0.05 s pulse, the cockpit camera
// moving between the pilot's and the gunner's eye point on that pulse, the chinook's sensor camera
// moving between its own point and its gun camera point on the sensor-change pulse, the mount that
// keeps a door-gun camera rig on the aircraft, and an image shown after a delay and removed later.
//
// Statics owned here: GUI_pilot_change.click (true for 0.05 s of game time after a press on the seat
// button) and Minigun_camera_script.gunFired.
#pragma once

#include "engine/engine.h"

namespace KORVA {

// The cockpit seat button, on an object with a retained-UI image and a button whose click calls
// ChangePilot; shown in the cockpit view while the game runs and the aircraft is whole.
class GUI_pilot_change : public engine::Behaviour {
  public:
    static inline bool click = false;

    engine::TextureRef pilot_change_tex;

    // One press: the pulse.
    void ChangePilot();

    void on_first_frame() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<GUI_pilot_change>& c);

  private:
    engine::Sequence EndPulse();
};

// A camera that moves between its first position (marked by `origPosition`) and `gun_cam_point`,
// once per pulse while its view is on. `clicked` follows 0.1 s after each move, so every frame of one
// 0.05 s pulse moves it to the same point.
class SeatCamera : public engine::Behaviour {
  public:
    bool clicked = false;
    engine::Ref<engine::GameObject> origPosition;
    float speed = 0.5f;
    engine::Ref<engine::GameObject> gun_cam_point;

    void on_create() override;

  protected:
    void switch_on(bool view_on, bool pulse);

    template <class T>
    static void describe_fields(engine::ClassInfo<T>& c) {
        c.field("clicked", own<T>(&SeatCamera::clicked))
            .field("origPosition", own<T>(&SeatCamera::origPosition))
            .field("speed", own<T>(&SeatCamera::speed))
            .field("gun_cam_point", own<T>(&SeatCamera::gun_cam_point));
    }

  private:
    template <class T, class V>
    static V T::*own(V SeatCamera::*member) {
        return member;
    }
    engine::Sequence SetClicked(bool value);
};

// The cockpit camera: pilot and gunner eye points on the seat button's pulse, in the cockpit view.
class Apache_cockpitCam : public SeatCamera {
  public:
    void on_frame() override;

    static void describe(engine::ClassInfo<Apache_cockpitCam>& c);
};

// The chinook's sensor camera: its own point and its gun camera point on the sensor-change pulse, in
// the sensor view.
class Chinook_changeCam : public SeatCamera {
  public:
    void on_frame() override;

    static void describe(engine::ClassInfo<Chinook_changeCam>& c);
};

// Keeps a door-gun camera rig (and its origin marker) at the aircraft's position, no offset.
class Minigun_camera_script : public engine::Behaviour {
  public:
    static inline bool gunFired = false;

    engine::Ref<engine::GameObject> origPosition;
    engine::Ref<engine::GameObject> helicopter;
    float speed = 0.5f;
    engine::Ref<engine::Transform> end;
    bool uh60 = false;

    void on_create() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<Minigun_camera_script>& c);

  private:
    void follow();
};

// Shows its object's image and first child `timeIn` seconds after creation and removes the object
// `timeOut` seconds after creation (scaled time), detaching its children first if asked.
class TimedObjectDestructor_showDelay : public engine::Behaviour {
  public:
    float timeIn = 1;
    float timeOut = 1;
    bool detachChildren = false;

    void ShowNow();
    void DestroyNow();

    void on_create() override;

    static void describe(engine::ClassInfo<TimedObjectDestructor_showDelay>& c);
};

}  // namespace KORVA
