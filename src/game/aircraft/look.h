// Cockpit and sensor look: the cockpit camera turned by a finger dragged across the middle of the
// screen (re-centred by a double tap or a view change), the cockpit HUD turned by one dragging finger,
// and the sensor turned by the device tilt within per-aircraft and per-seat limits, more slowly the
// narrower its field of view; outside the sensor view the sensor keeps pointing at the last locked
// target. Small companions: a swipe detector, a transform follower (physics step), a stick-driven look
// and a data-only orbit holder. Everything else runs in per-frame calls.
//
// Statics owned here: Cockpit_Look.vycentrovat and Cockpit_Look_HUD.doKokpitu (re-centre requests of
// the cockpit and HUD looks), MouseLook.calibrateFlir (re-centre request of the sensor look),
// MouseLook.hh60 and MouseLook.chinook (aircraft flags), MouseLook.rotationX and rotationY (the sensor's
// yaw and pitch, degrees), and the look angles, calibration and movement flags of the cockpit looks.
// The view button sets the re-centre requests.
//
// The look band is where look touches count: x above a fifth of the screen width and below the width
// minus a fifth, y above a fifth of the height (whole-pixel fifths, screen pixels from the bottom-left).
#pragma once

#include <array>
#include <string>

#include "engine/engine.h"

namespace KORVA {

// True inside the look band of a screen of that size.
bool in_look_band(engine::Vector2 at, int width, int height);

// The sensor look's speed constant: its sensitivity is k / field of view.
float sensor_look_k(bool locked, bool wide, bool minigun);

// The cockpit look, on the cockpit camera.
class Cockpit_Look : public engine::Behaviour {
  public:
    float sensitivityX = 55;
    float sensitivityY = 55;
    float default_sensX = 0;
    float default_sensY = 0;
    float minimumX = -360;
    float maximumX = 360;
    float minimumY = -60;
    float maximumY = 60;
    static inline float rotationX = 0;
    static inline float rotationY = 0;
    engine::Quaternion originalRotation;
    float x = 0;  // yaw, degrees
    float y = 0;  // pitch, degrees
    float z = 0;
    static inline bool vycentrovat = false;
    engine::Vector3 myCamPos;
    engine::Vector3 restPosition{0, 0, -1};
    engine::Quaternion calibrationRotation;
    static inline bool calibrateFlir = false;
    static inline bool moving = false;
    float ButtonCooler = 0.5f;  // double-tap window, seconds left
    int ButtonCount = 0;

    void on_create() override;
    void on_first_frame() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<Cockpit_Look>& c);

  private:
    void touch_look();
    void double_tap();
};

// The HUD look, on the cockpit HUD: one dragging finger, cockpit view only.
class Cockpit_Look_HUD : public engine::Behaviour {
  public:
    static inline bool doKokpitu = false;

    float sensitivityX = 55;
    float sensitivityY = 55;
    float minimumX = -360;
    float maximumX = 360;
    float minimumY = -60;
    float maximumY = 60;
    static inline float rotationX = 0;
    static inline float rotationY = 0;
    engine::Quaternion originalRotation;
    float x = 0;
    float y = 0;
    float z = 0;
    static inline bool vycentrovat = false;
    engine::Vector3 myCamPos;
    engine::Vector3 restPosition{0, 0, -1};
    engine::Quaternion calibrationRotation;
    static inline bool calibrateFlir = false;

    void on_create() override;
    void on_first_frame() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<Cockpit_Look_HUD>& c);
};

// The sensor look, on the sensor camera rig.
class MouseLook : public engine::Behaviour {
  public:
    static inline bool calibrateFlir = false;
    static inline bool hh60 = false;
    static inline bool chinook = false;

    float sensitivityX = 15;
    float sensitivityY = 15;
    float minimumX = -360;
    float maximumX = 360;
    float minimumY = -60;
    float maximumY = 60;
    static inline float rotationX = 0;  // yaw, degrees
    static inline float rotationY = 0;  // pitch, degrees
    engine::Quaternion originalRotation;
    engine::Vector3 myCamPos;
    engine::Vector3 restPosition{0, 0, -1};
    engine::Quaternion calibrationRotation;
    engine::Quaternion xQuaternion;
    engine::Quaternion yQuaternion;
    engine::Quaternion flir_rotation;
    engine::Ref<engine::Transform> player;
    engine::Quaternion tempPosition;
    engine::Ref<engine::GameObject> Flir_Camera;  // "Flir_camera"
    bool minigun = false;

    void on_create() override;
    void on_first_frame() override;
    void on_frame() override;

    // The yaw limits (and the chinook's minimum pitch) of the pavehawk's and the chinook's seats.
    void apply_seat_limits(bool gunner_seat);

    static void describe(engine::ClassInfo<MouseLook>& c);

  private:
    void shake(bool gun_firing);
};

// One finger's swipe record.
struct TouchInfo {
    engine::Vector2 touchPosition;
    bool swipeComplete = false;
    float timeSwipeStarted = 0;  // seconds
};

// The swipe detector: shows "swipe right  " or "swipe left  " on its own text when a finger moves
// sideways far enough (and soon enough, when timeToSwipe is set). One slot per finger id 0..4;
// other fingers are ignored.
class Cockpit_PAN : public engine::Behaviour {
  public:
    static constexpr int slots = 5;

    int swipeLength = 0;    // pixels
    int swipeVariance = 0;  // pixels
    float timeToSwipe = 0;  // seconds; 0 shows every swipe
    engine::Ref<engine::Text> swipeText;
    std::array<TouchInfo, slots> touchInfoArray{};
    int activeTouch = -1;

    void on_first_frame() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<Cockpit_PAN>& c);

  private:
    void complete_swipe(int finger, TouchInfo& info, const char* text);
};

// The transform follower: takes the position and rotation of `player` every physics step.
class CokcpitCamPoint : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> player;

    void on_physics_step() override;

    static void describe(engine::ClassInfo<CokcpitCamPoint>& c);
};

// The stick-driven look: turned by SetInput, open to the level content.
class MouseLookiPhone : public engine::Behaviour {
  public:
    enum class RotationAxes { MouseXAndY = 0, MouseX = 1, MouseY = 2 };

    RotationAxes axes = RotationAxes::MouseXAndY;
    float sensitivityX = 15;
    float sensitivityY = 15;
    float minimumX = -360;
    float maximumX = 360;
    float minimumY = -60;
    float maximumY = 60;
    float rotationX = 0;
    float rotationY = 0;
    float inputX = 0;
    float inputY = 0;
    engine::Quaternion originalRotation;

    // Stores a tenth of the stick's deflection as the look input.
    void SetInput(engine::Vector2 stick);

    void on_first_frame() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<MouseLookiPhone>& c);
};

// Orbit values for the level content; nothing acts on them.
class Orbit_touch : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> target;
    float distance = 10;
    float xSpeed = 250;
    float ySpeed = 120;
    float yMinLimit = -20;
    float yMaxLimit = 80;
    float x = 0;
    float y = 0;

    static void describe(engine::ClassInfo<Orbit_touch>& c);
};

}  // namespace KORVA

template <>
struct engine::EnumNames<KORVA::MouseLookiPhone::RotationAxes> {
    static constexpr std::pair<std::string_view, KORVA::MouseLookiPhone::RotationAxes> values[] = {
        {"MouseXAndY", KORVA::MouseLookiPhone::RotationAxes::MouseXAndY},
        {"MouseX", KORVA::MouseLookiPhone::RotationAxes::MouseX},
        {"MouseY", KORVA::MouseLookiPhone::RotationAxes::MouseY}};
};
