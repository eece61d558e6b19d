// Pinch zoom of the view cameras and the free cameras.
//
// Two fingers spread or closed change a camera's field of view by a fixed step per accepted step
// (only the direction of the finger movement counts, not its size): the general variant every frame
// within 15..90 degrees, the sensor and gun variants every physics step within 1..40 and 15..60.
// The free cameras: one that keeps looking at a target, one that creeps forward while a finger rests,
// a two-finger dolly of the main camera with touch labels, and a fly-through camera on the input axes.
//
// Statics owned here: CameraZoomPinch.speed, CameraZoomPinch_FLIR.speed and CameraZoomPinch_GUN.speed
// (the field-of-view step in degrees).
#pragma once

#include "engine/engine.h"

namespace KORVA {

// Which touches a pinch variant accepts, on a screen of that size (pixels from the bottom-left).
enum class PinchRegion {
    look_band,    // both touches inside the look band (see in_look_band)
    second_touch  // the second touch only: right of a fifth of the width, above a third of the height
};
bool pinch_region_accepts(PinchRegion region, engine::Vector2 first, engine::Vector2 second, int width,
                          int height);

// The fields every pinch variant shares, and its one step.
class PinchZoom : public engine::Behaviour {
  public:
    engine::Ref<engine::Camera> selectedCamera;
    float MINSCALE = 2;
    float MAXSCALE = 5;
    float varianceInDistances = 5;
    float touchDelta = 0;
    engine::Vector2 prevDist;
    engine::Vector2 curDist;
    float startAngleBetweenTouches = 0;
    int vertOrHorzOrientation = 0;
    engine::Vector2 midPoint;

  protected:
    // One step: with exactly two moving touches, closing them widens the view by `step` and spreading
    // them narrows it, within min..max, when the region accepts them.
    void pinch_step(PinchRegion region, float step, float min_fov, float max_fov);
    engine::Camera& camera() const;

    template <class T>
    static void describe_fields(engine::ClassInfo<T>& c) {
        c.field("selectedCamera", own<T>(&PinchZoom::selectedCamera))
            .field("MINSCALE", own<T>(&PinchZoom::MINSCALE))
            .field("MAXSCALE", own<T>(&PinchZoom::MAXSCALE))
            .field("varianceInDistances", own<T>(&PinchZoom::varianceInDistances))
            .field("touchDelta", own<T>(&PinchZoom::touchDelta))
            .field("prevDist", own<T>(&PinchZoom::prevDist))
            .field("curDist", own<T>(&PinchZoom::curDist))
            .field("startAngleBetweenTouches", own<T>(&PinchZoom::startAngleBetweenTouches))
            .field("vertOrHorzOrientation", own<T>(&PinchZoom::vertOrHorzOrientation))
            .field("midPoint", own<T>(&PinchZoom::midPoint));
    }

  private:
    // The shared member as a member of the variant, as the class registry takes it.
    template <class T, class V>
    static V T::*own(V PinchZoom::*member) {
        return member;
    }
};

// The general pinch, every frame; starts its camera at 60 degrees.
class CameraZoomPinch : public PinchZoom {
  public:
    static inline float speed = 1;

    void on_first_frame() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<CameraZoomPinch>& c);
};

// The sensor camera's pinch, every physics step.
class CameraZoomPinch_FLIR : public PinchZoom {
  public:
    static inline int speed = 1;

    void on_physics_step() override;

    static void describe(engine::ClassInfo<CameraZoomPinch_FLIR>& c);
};

// The gun camera's pinch, every physics step.
class CameraZoomPinch_GUN : public PinchZoom {
  public:
    static inline int speed = 2;

    void on_physics_step() override;

    static void describe(engine::ClassInfo<CameraZoomPinch_GUN>& c);
};

// Keeps its object looking at `cam`.
class Cam : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> cam;

    void on_frame() override;

    static void describe(engine::ClassInfo<Cam>& c);
};

// Creeps forward at 100 units per second while exactly one finger rests on the screen.
class Camera_test_move : public engine::Behaviour {
  public:
    void on_frame() override;

    static void describe(engine::ClassInfo<Camera_test_move>& c);
};

// Two fingers dolly the main camera along the world z axis by the change of their distance / 100;
// each touch is labelled "Touch#1", "Touch#2".
class Camera_zoom : public engine::Behaviour {
  public:
    float touchDifference = 0;

    void on_gui() override;

    static void describe(engine::ClassInfo<Camera_zoom>& c);
};

// A fly-through camera: "Mouse X" and "Mouse Y" turn it (pitch within -90..90), "Vertical" and
// "Horizontal" move it; both eased toward their goal by a tenth per frame.
class FlyThrough : public engine::Behaviour {
  public:
    float lookSpeed = 4;
    float moveSpeed = 1;
    float rotationX = 0;
    float rotationY = 0;
    engine::Quaternion newRot;
    engine::Vector3 newPos;

    void on_first_frame() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<FlyThrough>& c);
};

}  // namespace KORVA
