// Mission messages: pictures that come up when a mission reaches a given point.
//
// Statics owned here: entering_trigger.show_note (the aircraft's body collider has entered the note
// volume; cleared by the note sequences).
//
// Land_capture (missions 2 and 6) and Land_rescue (mission 5) run the result banners' timeline once
// a level: 2 s after their condition, sound and picture, an 8 s fade, 7 s more, then hidden and
// "mission_complete" = 0. entering_note shows its note 2 s after each entry into the volume of an
// entering_trigger, the delivered picture once mission 28's objective holds. Panel_text_radar shows
// its panel for 5 s as each of mission 37's three radar sites is done. incoming_note shows its
// picture at once and removes its object after `timeOut` seconds. A message that has started always
// runs to its end.
#pragma once

#include <vector>

#include "engine/engine.h"

namespace KORVA {

// What Land_capture and Land_rescue share, on an object with a ScreenTexture (the message)
// and an AudioSource (its sound).
class MissionMessage : public engine::Behaviour {
  public:
    bool show = false;  // the message has been started; once a level

    // Wait 2 s, sound and picture, fade, one frame and 7 s more, hide; "mission_complete" = 0; one
    // frame more.
    engine::Sequence Delay();
    engine::Sequence Fade(float startLevel, float endLevel, float duration);

    void on_create() override;

    static void describe(engine::ClassInfo<MissionMessage>& c);

  protected:
    void start_message();
    // Reported once each when missing; the message then goes without it.
    engine::ScreenTexture* image();
    engine::AudioSource* sound();

  private:
    bool image_reported_ = false;
    bool sound_reported_ = false;
};

// Mission 2: the three vehicles killed (hidden) stop the VIP car and bring the message unless the
// mission has failed. Mission 6: both vehicles gone and terrorists 0 to 4 killed bring it, failed or
// not.
class Land_capture final : public MissionMessage {
  public:
    static constexpr int terrorists_watched = 5;

    engine::Ref<engine::GameObject> uaz1, uaz2, uaz3;
    engine::Ref<engine::GameObject> vip_car;  // moved by a path mover
    std::vector<engine::Ref<engine::GameObject>> terrorist;

    void on_frame() override;

    static void describe(engine::ClassInfo<Land_capture>& c);

  private:
    void report_unset_once(int mission);
    bool hidden(const engine::Ref<engine::GameObject>& vehicle);
    bool terrorists_killed();
    bool unset_reported_ = false;
    bool renderer_reported_ = false;
};

// Mission 5: the mission's targets done, not failed, not crashed.
class Land_rescue final : public MissionMessage {
  public:
    void on_frame() override;

    static void describe(engine::ClassInfo<Land_rescue>& c);
};

// The volume whose entry by the aircraft's body collider ("Collider") requests the note.
class entering_trigger : public engine::Behaviour {
  public:
    static inline bool show_note = false;

    void on_first_frame() override;
    void on_trigger_enter(engine::Collider& other) override;

    static void describe(engine::ClassInfo<entering_trigger>& c);
};

// The note of mission 28, on an object with a ScreenTexture. While the note is requested a note
// sequence starts every frame until the first of them clears the request, so they overlap: the note
// is up from 2 s to about 12 s after the entry. An entry after the request was cleared ends the
// earlier entry's sequences, so that each such entry brings the note in full.
class entering_note : public engine::Behaviour {
  public:
    engine::TextureRef tex;      // before the delivery
    engine::TextureRef tex_out;  // after it; kept once given

    engine::Sequence Delay();
    engine::Sequence Delay_out();
    engine::Sequence Fade(float startLevel, float endLevel, float duration);

    void on_first_frame() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<entering_note>& c);

  private:
    engine::Sequence note(bool delivered);
    engine::ScreenTexture* image();
    bool requested_ = false;  // the request held in the previous frame
    bool image_reported_ = false;
};

// Mission 37's radar panel: its own Image and the text `textRadar`, shown for 5 s as each of the
// first three radar sites is done.
class Panel_text_radar : public engine::Behaviour {
  public:
    static constexpr float shown_seconds = 5;

    engine::Ref<engine::Text> textRadar;
    int radarDone_num = 0;  // radar notes shown so far, up to 3

    engine::Sequence hide();

    void on_create() override;
    void on_first_frame() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<Panel_text_radar>& c);

  private:
    void show_panel(bool on);
    bool image_reported_ = false;
};

// A picture shown from the moment its object exists until the object removes itself `timeOut`
// seconds later, on an object with a ScreenTexture.
class incoming_note : public engine::Behaviour {
  public:
    engine::TextureRef incoming_tex;
    bool detachChildren = false;  // the children stay in the level when the note goes
    float timeOut = 15;

    void on_create() override;
    void DestroyNow();

    static void describe(engine::ClassInfo<incoming_note>& c);
};

}  // namespace KORVA
