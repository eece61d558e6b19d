// The older menu carousels, drawn with the immediate-mode GUI by the picture displays
// (swipe_pictures.h): each holds a continuous position smoothValue in pages that follows a drag inside
// its input rectangle, and a whole index currentValue that a drag's end may switch, carried on by the
// last movement. When nobody drags the position glides to the index on real time. Every frame the
// index's value goes to the preference store ("vehicle", "location", "mission"), where the launcher
// finds it; after a launch request the carousel stops reacting but keeps storing.
//
// SwipeControl holds the mechanism; the three classes add their drag gain, index table and what the
// index drives. currentValue is static per class, so it outlives the menu scene.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"

namespace KORVA {

class SwipeControl : public engine::Behaviour {
  public:
    static constexpr int tracked_fingers = 20;
    static constexpr int history_length = 20;

    // --- set per object in the level content ---
    bool controlEnabled = true;
    bool skipAutoSetup = false;
    bool allowInput = true;
    bool clickEdgeToSwitch = false;  // only warned about; taps on the edges switch nothing
    // --- set by the picture display ---
    float partWidth = 0;   // carousel units per page
    float partFactor = 1;  // pages per carousel unit
    int startValue = 0;
    int maxValue = 0;
    engine::Rect mouseRect;
    engine::Rect leftEdgeRectForClickSwitch;
    engine::Rect rightEdgeRectForClickSwitch;
    engine::Matrix4x4 matrix = engine::Matrix4x4::identity();  // carousel space to GUI screen space
    // --- state ---
    bool touched = false;
    std::vector<int> fingerStartArea = std::vector<int>(tracked_fingers, 0);
    int mouseStartArea = 0;
    float smoothValue = 0;
    float smoothStartPos = 0;
    float smoothDragOffset = 0.2f;
    std::vector<float> prevSmoothValue = std::vector<float>(history_length, 0.0f);
    float realtimeStamp = 0;
    float xVelocity = 0;
    float maxSpeed = 20;
    engine::Vector2 mStartPos;
    engine::Vector3 pos;
    engine::Vector2 tPos;
    bool debug = false;

    void Setup();
    void SetMouseRect(engine::Rect myRect) { mouseRect = myRect; }
    void CalculateEdgeRectsFromMouseRect(engine::Rect myRect);
    void CalculateEdgeRectsFromMouseRect() { CalculateEdgeRectsFromMouseRect(mouseRect); }
    void SetEdgeRects(engine::Rect leftRect, engine::Rect rightRect);
    static float GetAvgValue(std::span<const float> arr);
    static void FillArrayWithValue(std::span<float> arr, float val);

    // The class's shared whole index.
    virtual int& current_value() const = 0;
    // Pages per page width of finger movement.
    virtual float drag_gain() const = 0;

    void on_first_frame() override;
    void on_frame() override;

  protected:
    virtual std::string_view key() const = 0;
    virtual std::span<const std::string_view> values() const = 0;
    // What the class does after storing the index; `stored` is false for an index beyond the table.
    virtual void after_store(bool /*stored*/) {}
    // The debug overlay of the aircraft and location controls.
    void paint_debug() const;

  private:
    engine::Sequence start_up();
    bool frozen() const;
    void set_position(engine::Vector2 screen_point);
    void drag_to(float x);
    void switch_rule();
    void update_history();
    void play_sound();
    void glide();
    void store();

    bool warned_no_sound_ = false;
};

class SwipeControl_chopper : public SwipeControl {
  public:
    static inline int currentValue = 0;

    int& current_value() const override { return currentValue; }
    float drag_gain() const override { return 1.0f; }
    void on_gui() override { paint_debug(); }

    static void describe(engine::ClassInfo<SwipeControl_chopper>& c);

  protected:
    std::string_view key() const override { return "vehicle"; }
    std::span<const std::string_view> values() const override;
    void after_store(bool stored) override;
};

class SwipeControl_location : public SwipeControl {
  public:
    static inline int currentValue = 0;
    engine::Ref<engine::GameObject> warningMemory;
    bool lowMemoryDevice = false;

    int& current_value() const override { return currentValue; }
    float drag_gain() const override { return 1.5f; }
    void on_create() override { lowMemoryDevice = true; }
    void on_gui() override { paint_debug(); }

    static void describe(engine::ClassInfo<SwipeControl_location>& c);

  protected:
    std::string_view key() const override { return "location"; }
    std::span<const std::string_view> values() const override;
    void after_store(bool stored) override;
};

class SwipeControl_mission : public SwipeControl {
  public:
    static inline int currentValue = 0;

    int& current_value() const override { return currentValue; }
    float drag_gain() const override { return 1.5f; }

    static void describe(engine::ClassInfo<SwipeControl_mission>& c);

  protected:
    std::string_view key() const override { return "mission"; }
    std::span<const std::string_view> values() const override;
};

// Whole number nearest to v, halves to the even one.
int round_half_even(float v);

}  // namespace KORVA
