// Achievement points for landings, and the holders that keep copies of the totals.
//
// Statics owned here: _Achievement.previous_points (the point total read just before an award) and
// _Achievement.leaderBoard (the total the award wrote back); collider_reka.water_land (a water landing
// has happened); Game_Center.leaderBoard, crashes, vehicles, buildings, leaderboardID and
// achievementID. Only the point total in the preference "achievement_points" and the award flags in
// the preferences matter: the statics and the flag copies are read by nothing else.
#pragma once

#include <string>

#include "engine/engine.h"

namespace KORVA {

// Adds `points` to "achievement_points" through _Achievement's statics and plays the audio source of
// `achievement_audio` (the "_Achievements" object) when it is there.
void award_achievement_points(int points, const engine::Ref<engine::GameObject>& achievement_audio);

// The achievements holder. Its operations and its per-frame step do nothing.
class _Achievement : public engine::Behaviour {
  public:
    static inline int previous_points = 0;
    static inline int leaderBoard = 0;

    // Copies of the award flags, loaded before the first frame.
    bool takeoff = false;
    bool crash = false;
    bool fast_250 = false;
    bool fast_400 = false;
    bool landing = false;
    bool landing_hard = false;
    bool landing_perfect = false;
    bool hellfire_Hit_vehicle = false;
    bool rocket_Hit_vehicle = false;
    bool hellfire_Hit_building = false;
    bool rocket_Hit_building = false;

    engine::Ref<engine::AudioSource> achievement_sound;  // its own audio source

    void TakeOff() {}
    void Check() {}
    void Crashes() {}

    void on_create() override;
    void on_first_frame() override;

    static void describe(engine::ClassInfo<_Achievement>& c);
};

// Clears nothing.
class _Achievement_reset : public engine::Behaviour {
  public:
    static void describe(engine::ClassInfo<_Achievement_reset>& c);
};

// The landing grades of one contact.
enum class LandingGrade { none, landing, hard, perfect };

// The grade of a contact whose vertical sink speed is `vy` (m/s, positive descending): more than 8
// a landing, more than 3 a hard landing, more than 1 a perfect one.
LandingGrade landing_grade(float vy);

// On the player aircraft: the hard-contact sound and the landing awards.
class Landing_hard : public engine::Behaviour {
  public:
    // Copies of the award flags, loaded when created.
    bool landing = false;
    bool landing_hard = false;
    bool landing_perfect = false;
    bool takeoff_done = false;  // more than 10 m above ground since the last graded touchdown

    engine::Ref<engine::GameObject> achievement_audio;  // "_Achievements" unless the content names one
    engine::Ref<engine::AudioSource> sound_Land_Hard;
    // Taken like the hard-contact sound but never played: no contact that skips that sound is fast
    // enough for it.
    engine::Ref<engine::AudioSource> sound_Land_Hard_Gear;

    void on_create() override;
    void on_first_frame() override;
    void on_frame() override;
    void on_contact_begin(const engine::Contact& contact) override;

    // The grading of a contact at relative velocity `v` (the other collider's minus the aircraft's).
    void touch(engine::Vector3 v);

    static void describe(engine::ClassInfo<Landing_hard>& c);
};

// The river's trigger volume: notes a water landing.
class collider_reka : public engine::Behaviour {
  public:
    static inline bool water_land = false;

    engine::Ref<engine::GameObject> player_Helicopter;
    engine::Ref<engine::GameObject> achievement_audio;  // "_Achievements", looked up while not landed

    void on_create() override;
    void on_trigger_enter(engine::Collider& other) override;

    static void describe(engine::ClassInfo<collider_reka>& c);
};

// Copies of the leaderboard preferences.
class Game_Center : public engine::Behaviour {
  public:
    static inline int leaderBoard = 0;
    static inline int crashes = 0;
    static inline int vehicles = 0;
    static inline int buildings = 0;
    static inline std::string leaderboardID;
    static inline std::string achievementID;

    std::string scoreText;
    std::string achievementText;

    void LeaderBoard_reload();
    void Achievement_reload() {}

    void on_first_frame() override;

    static void describe(engine::ClassInfo<Game_Center>& c);
};

}  // namespace KORVA
