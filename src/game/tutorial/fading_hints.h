// The fading hint chain of the tutorial flights: retained-UI panels that fade in when the player
// reaches a stage of the lesson, fade out once it is done (or after a hold time) and then remove
// their own object. Each note waits for the done flag of the one before it: hover, pedals, control,
// views, pan, refuel, sensor view. The calibration and collective notes stand outside that order.
//
// Several fades of one note may run at once (the exit starts a fade-out and a removal in every frame
// until the object goes). What is seen comes from the sequence runner's resume order: sequences
// started in an earlier frame resume later, so the earliest running fade writes last.
//
// Statics owned here: NOTE_hover.hover_gone, NOTE_pedals.pedals_gone, NOTE_control.controls_gone,
// NOTE_views.views_gone, NOTE_pan.pan_gone, NOTE_refuel.delayed1, NOTE_refuel.refuel_gone,
// GUI_FLIR_tutorial.flir_gone and GUI_FLIR_tutorial.pause_camera_switch (the sensor-view note is
// up; the view button holds the outside view while it is set).
#pragma once

#include "engine/engine.h"

namespace KORVA {

// The constants of one kind of fading note.
struct FadingNoteRow {
    float k = 1;             // a fade of duration d ramps over d / k seconds
    float limit = 1;         // and runs until its t reaches this (1: it stops one step short of the end)
    bool text = false;       // the panel carries wording, which follows the panel's colour
    bool latched = false;    // fades in once, when its in-condition first holds
    float fade_out = 2;      // duration argument of the exit's fade
    float removal_fade = 2;  // duration argument of the removal sequence's fade
    float hold = 0;          // seconds from the fade-in to the timed exit; 0: no timed exit
};

// A panel (a retained-UI image, with its wording as a text on the object or below it) run by the
// fading-note rule: fade in on the in-condition, and in every frame in which the exit holds set the
// done flag, start a fade-out and a removal sequence.
class FadingNote : public engine::Behaviour {
  public:
    // Blends the panel's alpha from startLevel to endLevel; see FadingNoteRow for its pace.
    engine::Sequence Fade(float startLevel, float endLevel, float duration);
    // Fades out, does the note's last action and removes the object.
    engine::Sequence Wait();
    // The hold time, then the timed exit holds.
    engine::Sequence Delay();

    void on_first_frame() override;
    void on_frame() override;

  protected:
    explicit FadingNote(const FadingNoteRow& row) : row_(row) {}

    // The note's own rules.
    virtual bool in_condition() const { return false; }
    // A fade-in request of an unlatched note, consumed when read.
    virtual bool take_fade_in_request() { return false; }
    virtual bool exit_condition() const { return false; }
    virtual void reset_own_flag() {}
    virtual void on_fade_in() {}
    // Runs in every frame from the fade-in until the hold time is over, before the hold starts.
    virtual void before_hold() {}
    virtual void on_exit() {}
    virtual void last_action() {}

    // Finds the panel and its wording (warning once about what is missing) and hides them.
    void set_up_panel();
    void write_alpha(float alpha);

    const FadingNoteRow& row_;
    bool show = false;     // the fade-in has been started
    bool delayed = false;  // the hold time is over

  private:
    engine::Ref<engine::Image> panel_;
    engine::Ref<engine::Text> text_note;
};

// Up when the level starts; goes 5 s after its first frame, or at once on a calibrate request.
class NOTE_calibrate final : public FadingNote {
  public:
    NOTE_calibrate();
    // Waits 5 s and removes the object.
    engine::Sequence Wait();

    void on_first_frame() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<NOTE_calibrate>& c);
};

// The collective lever: comes with each press of the calibrate button, goes once the rotor speed
// passes 0.4.
class NOTE_paka final : public FadingNote {
  public:
    NOTE_paka();
    static void describe(engine::ClassInfo<NOTE_paka>& c);

  private:
    bool take_fade_in_request() override;
    bool exit_condition() const override;
};

class NOTE_hover final : public FadingNote {
  public:
    static inline bool hover_gone = false;

    NOTE_hover();
    static void describe(engine::ClassInfo<NOTE_hover>& c);

  private:
    bool in_condition() const override;
    bool exit_condition() const override;
    void reset_own_flag() override { hover_gone = false; }
    void on_exit() override { hover_gone = true; }
};

class NOTE_pedals final : public FadingNote {
  public:
    static inline bool pedals_gone = false;

    NOTE_pedals();
    static void describe(engine::ClassInfo<NOTE_pedals>& c);

  private:
    bool in_condition() const override;
    bool exit_condition() const override;
    void reset_own_flag() override { pedals_gone = false; }
    void on_exit() override { pedals_gone = true; }
};

class NOTE_control final : public FadingNote {
  public:
    static inline bool controls_gone = false;

    NOTE_control();
    static void describe(engine::ClassInfo<NOTE_control>& c);

  private:
    bool in_condition() const override;
    bool exit_condition() const override;
    void reset_own_flag() override { controls_gone = false; }
    void on_exit() override { controls_gone = true; }
};

class NOTE_views final : public FadingNote {
  public:
    static inline bool views_gone = false;

    NOTE_views();
    static void describe(engine::ClassInfo<NOTE_views>& c);

  private:
    bool in_condition() const override;
    bool exit_condition() const override;
    void reset_own_flag() override { views_gone = false; }
    void on_exit() override { views_gone = true; }
};

class NOTE_pan final : public FadingNote {
  public:
    static inline bool pan_gone = false;

    NOTE_pan();
    void on_create() override;
    static void describe(engine::ClassInfo<NOTE_pan>& c);

  private:
    bool in_condition() const override;
    bool exit_condition() const override { return delayed; }
    void on_exit() override { pan_gone = true; }
    void last_action() override;
};

class NOTE_refuel final : public FadingNote {
  public:
    static inline bool delayed1 = false;  // the pan note has gone
    static inline bool refuel_gone = false;

    NOTE_refuel();
    // 5 s after the fade-in, clears delayed1.
    engine::Sequence Delay1();

    void on_create() override;
    static void describe(engine::ClassInfo<NOTE_refuel>& c);

  private:
    bool in_condition() const override;
    bool exit_condition() const override { return delayed; }
    void on_fade_in() override;
    void on_exit() override { refuel_gone = true; }
};

// The sensor-view note; its object also carries a screen-space texture, its tap area.
class GUI_FLIR_tutorial final : public FadingNote {
  public:
    static inline bool flir_gone = false;
    static inline bool pause_camera_switch = false;

    GUI_FLIR_tutorial();
    void on_create() override;
    void on_first_frame() override;
    static void describe(engine::ClassInfo<GUI_FLIR_tutorial>& c);

  private:
    bool in_condition() const override;
    bool exit_condition() const override { return delayed; }
    void on_fade_in() override { pause_camera_switch = true; }
    void before_hold() override;
    void on_exit() override { flir_gone = true; }
    void last_action() override { pause_camera_switch = false; }

    engine::Ref<engine::ScreenTexture> tap_area_;
};

}  // namespace KORVA
