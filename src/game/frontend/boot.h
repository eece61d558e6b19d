// Boot and screen adaptation: the boot scene's script, the start counter, the frame-rate cap and its
// label, the tunnelling guard, and the behaviours that pick canvases, texts and pictures by the exact
// screen width.
//
// Statics owned here: Resolution_script.lowRes (the low-resolution flag; cleared at boot, set by
// nothing), startCount_script.started.
#pragma once

#include <span>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/engine.h"

namespace KORVA {

// The layouts the game knows, by the screen's exact pixel width.
enum class WidthClass { tablet, wide_phone, low_res_phone, phone };
WidthClass width_class(int screen_width);

// The boot scene: clears the start-up state, then switches to the main menu.
class Resolution_script : public engine::Behaviour {
  public:
    static inline bool lowRes = false;

    void on_create() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<Resolution_script>& c);
};

// Counts the starts in the preference "startCount".
class startCount_script : public engine::Behaviour {
  public:
    static inline int started = 0;

    void on_create() override;

    static void describe(engine::ClassInfo<startCount_script>& c);
};

// Caps the frame rate at 25 and shows the measured rate on the retained-UI text of its object.
class FpsDisplayScript : public engine::Behaviour {
  public:
    float updateInterval = 0.5f;  // s
    float accum = 0;
    int frames = 0;
    float timeleft = 0;  // s

    void on_create() override;
    void on_first_frame() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<FpsDisplayScript>& c);
};

// Keeps a fast rigid body from passing through thin colliders: when it moved further in one physics
// step than its smallest half-extent, a ray along the move puts it back just before what it passed.
class DontGoTroughThings : public engine::Behaviour {
  public:
    engine::LayerMask layerMask;
    float skinWidth = 0.1f;
    float minimumExtent = 0;     // m
    float partialExtent = 0;     // m
    float sqrMinimumExtent = 0;  // m²
    engine::Vector3 previousPosition;

    void on_create() override;
    void on_physics_step() override;

    static void describe(engine::ClassInfo<DontGoTroughThings>& c);

  private:
    engine::Ref<engine::Rigidbody> myRigidbody;
};

// The menu canvases: one of four, by width class.
class Canvas_resolution : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> iphone_canvas;
    engine::Ref<engine::GameObject> iphoneLO_canvas;
    engine::Ref<engine::GameObject> ipad_canvas;
    engine::Ref<engine::GameObject> iphoneWide_canvas;

    void on_create() override;

    static void describe(engine::ClassInfo<Canvas_resolution>& c);
};

// The level canvases: tablet or phone.
class Canvas_resolution_game : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> iphone_canvas;
    engine::Ref<engine::GameObject> ipad_canvas;

    void on_create() override;

    static void describe(engine::ClassInfo<Canvas_resolution_game>& c);
};

// The loading picture, a screen-space texture on its object.
class Loading_img : public engine::Behaviour {
  public:
    void on_first_frame() override;

    static void describe(engine::ClassInfo<Loading_img>& c);
};

// Chooses between the menu texts "Text" and "Text_LO".
class Text_switch : public engine::Behaviour {
  public:
    void on_first_frame() override;

    static void describe(engine::ClassInfo<Text_switch>& c);
};

// The menu stripe, a screen-space texture shown only on 1136-pixel screens.
class menu_pruh : public engine::Behaviour {
  public:
    void on_first_frame() override;

    static void describe(engine::ClassInfo<menu_pruh>& c);
};

// Content values only.
class SplashScript : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> splash;

    static void describe(engine::ClassInfo<SplashScript>& c);
};

// Content values only.
class EmitParticles : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> left;
    engine::Ref<engine::Transform> right;
    engine::Ref<engine::Transform> up;
    engine::Ref<engine::Transform> down;

    static void describe(engine::ClassInfo<EmitParticles>& c);
};

namespace StringExtensions {

// The elements' text forms joined with the delimiter; empty for an empty array.
template <class T>
std::string ToFormattedString(std::span<const T> array, std::string_view delimiter) {
    std::ostringstream out;
    for (std::size_t i = 0; i < array.size(); ++i) {
        if (i > 0) out << delimiter;
        out << array[i];
    }
    return out.str();
}

}  // namespace StringExtensions

}  // namespace KORVA
