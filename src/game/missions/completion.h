// The per-mission completion rules: Complete_mission_0 .. Complete_mission_41, one in each mission level.
//
// Every class clears its flags when created, evaluates its mission's objectives every frame (each
// objective flag, once raised, stays raised for the level), moves the objective cursor as they are met
// and raises `complete` when the last is met and the aircraft is on the base pad uncrashed (and, in most
// missions, the mission has not failed). The rules themselves are data (completion_rules.h); the
// classes differ only in which statics and content fields they carry.
//
// Statics owned here, each class its own: `complete`; the objective flags `splneno` or `splneno1` ..
// `splneno4` as the mission has them; `hooked` (missions 20, 34, 40: a boat hangs from the aircraft);
// `failed` (mission 39: a protected unit has been lost).
#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "engine/engine.h"
#include "game/missions/completion_rules.h"

namespace KORVA {

// Complete_mission_<mission>.complete; a flag that stays false for a number outside 0..41.
bool& complete_flag(int mission);

using ObjectList = std::vector<engine::Ref<engine::GameObject>>;

// The pattern all completion classes share, run on their mission's rule.
class MissionCompletion : public engine::Behaviour {
  public:
    int mission() const { return mission_; }
    // The class's list of that name, or null when the class has none.
    const ObjectList* objects(MissionList which) const { return list(which); }

    void on_create() override;
    void on_frame() override;

    // The lists too short for this mission's rule, each with its length and the minimum; empty when
    // every list is long enough.
    std::string list_problems() const;

  protected:
    MissionCompletion(int mission, bool& complete);

    // The class's list of that name, or null when the class has none.
    virtual const ObjectList* list(MissionList which) const = 0;
    virtual void clear_own_flags() = 0;
    virtual void apply(ObjectiveEffect effect) = 0;

  private:
    bool holds(const ListRange& range) const;
    bool held_back(const ObjectiveRule& objective);
    bool met(const ObjectiveRule& objective) const;
    bool completes() const;

    int mission_;
    bool* complete_;
    const MissionRule* rule_;
};

namespace mission_members {

// Which statics and fields each mission's class carries.
enum Flag : unsigned { S = 1, S1 = 2, S2 = 4, S3 = 8, S4 = 16, HOOKED = 32, FAILED = 64 };
enum Field : unsigned {
    ENEMY = 1,
    TERRORIST = 2,
    FRIENDLY = 4,
    RADAR_1_2 = 8,
    RADAR_3_4 = 16,
    WAR_AUDIO = 32,
    RADAR_PANEL = 64,
    VYPNOUT = 128,
};
struct Shape {
    unsigned flags = 0;
    unsigned fields = 0;
};

constexpr Shape shape(int mission) {
    switch (mission) {
        case 5:
            return {S, ENEMY | WAR_AUDIO};
        case 7:
        case 8:
        case 10:
        case 11:
        case 12:
        case 14:
        case 16:
        case 22:
        case 31:
        case 33:
        case 35:
        case 36:
            return {S, ENEMY};
        case 9:
        case 17:
        case 18:
        case 19:
        case 24:
        case 26:
        case 27:
        case 28:
        case 30:
        case 32:
            return {S, 0};
        case 13:
        case 25:
            return {S1 | S2, ENEMY};
        case 20:
        case 40:
            return {S1 | S2 | HOOKED, 0};
        case 23:
            return {S1 | S2, ENEMY | TERRORIST};
        case 34:
            return {HOOKED, 0};
        case 37:
            return {S | S1 | S2 | S3 | S4, RADAR_1_2 | RADAR_3_4};
        case 38:
            return {S | S1 | S2, RADAR_1_2 | RADAR_PANEL};
        case 39:
            return {S | FAILED, FRIENDLY | VYPNOUT};
        case 41:
            return {S1 | S2, 0};
        default:  // 0 to 4, 6, 15, 21, 29: no objectives of their own
            return {};
    }
}

// A part a mission does not have; the tag keeps every absent part a distinct base.
template <int N, unsigned Tag>
struct Absent {};

template <int N>
struct Splneno {
    static inline bool splneno = false;
};
template <int N>
struct Splneno1 {
    static inline bool splneno1 = false;
};
template <int N>
struct Splneno2 {
    static inline bool splneno2 = false;
};
template <int N>
struct Splneno3 {
    static inline bool splneno3 = false;
};
template <int N>
struct Splneno4 {
    static inline bool splneno4 = false;
};
template <int N>
struct Hooked {
    static inline bool hooked = false;
};
template <int N>
struct Failed {
    static inline bool failed = false;
};

struct EnemyList {
    ObjectList enemy;
};
struct TerroristList {
    ObjectList terrorist;
};
struct FriendlyList {
    ObjectList friendly;
};
struct RadarSites12 {
    ObjectList Radar1_enemy;
    ObjectList Radar2_enemy;
};
struct RadarSites34 {
    ObjectList Radar3_enemy;
    ObjectList Radar4_enemy;
};
struct WarAudio {
    engine::Ref<engine::AudioSource> war_audio;  // the battle noise
};
// The radar panel: an object with a retained-UI image and an audio source, and a text.
struct RadarPanel {
    engine::Ref<engine::GameObject> TextCanvas;
    engine::Ref<engine::Text> textRadar;

    void show(engine::Behaviour& owner);  // speaks, shows itself and starts `hide`
    void hide_now();
    engine::Sequence hide();  // 5 s later
};
struct VehiclesSwitchedOff {
    engine::Ref<engine::GameObject> vypnout_some_vehicles;

    // The level's "VYPNOUT_mission_39" object goes, with everything under it.
    void switch_off_vehicles();
};

template <int N, unsigned Bit, class Member>
using FlagMember = std::conditional_t<(shape(N).flags & Bit) != 0, Member, Absent<N, Bit>>;
template <int N, unsigned Bit, class Member>
using FieldMember = std::conditional_t<(shape(N).fields & Bit) != 0, Member, Absent<N, (Bit << 8)>>;

// Before the first frame of mission 38: no failure carried over, the cursor on step 1.
void reset_mission_38_start();

}  // namespace mission_members

template <int N>
class Complete_mission final
    : public MissionCompletion,
      public mission_members::FlagMember<N, mission_members::S, mission_members::Splneno<N>>,
      public mission_members::FlagMember<N, mission_members::S1, mission_members::Splneno1<N>>,
      public mission_members::FlagMember<N, mission_members::S2, mission_members::Splneno2<N>>,
      public mission_members::FlagMember<N, mission_members::S3, mission_members::Splneno3<N>>,
      public mission_members::FlagMember<N, mission_members::S4, mission_members::Splneno4<N>>,
      public mission_members::FlagMember<N, mission_members::HOOKED, mission_members::Hooked<N>>,
      public mission_members::FlagMember<N, mission_members::FAILED, mission_members::Failed<N>>,
      public mission_members::FieldMember<N, mission_members::ENEMY, mission_members::EnemyList>,
      public mission_members::FieldMember<N, mission_members::TERRORIST, mission_members::TerroristList>,
      public mission_members::FieldMember<N, mission_members::FRIENDLY, mission_members::FriendlyList>,
      public mission_members::FieldMember<N, mission_members::RADAR_1_2, mission_members::RadarSites12>,
      public mission_members::FieldMember<N, mission_members::RADAR_3_4, mission_members::RadarSites34>,
      public mission_members::FieldMember<N, mission_members::WAR_AUDIO, mission_members::WarAudio>,
      public mission_members::FieldMember<N, mission_members::RADAR_PANEL, mission_members::RadarPanel>,
      public mission_members::FieldMember<N, mission_members::VYPNOUT, mission_members::VehiclesSwitchedOff> {
    static_assert(N >= 0 && N < mission_count);
    static constexpr mission_members::Shape layout = mission_members::shape(N);
    static constexpr bool has_flag(unsigned f) { return (layout.flags & f) != 0; }
    static constexpr bool has_field(unsigned f) { return (layout.fields & f) != 0; }

  public:
    static inline bool complete = false;

    Complete_mission() : MissionCompletion(N, complete) {}

    void on_first_frame() override {
        if constexpr (N == 38) {
            mission_members::reset_mission_38_start();
            this->hide_now();
        }
        if constexpr (N == 39) this->switch_off_vehicles();
    }

    static void describe(engine::ClassInfo<Complete_mission>& c) {
        using namespace mission_members;
        // A list element the rule reads must lead to an object, or its objective could never be met.
        constexpr engine::FieldOptions kNamed{.names_required = true};
        c.static_field("complete", &complete);
        if constexpr (has_flag(S)) c.static_field("splneno", &Complete_mission::splneno);
        if constexpr (has_flag(S1)) c.static_field("splneno1", &Complete_mission::splneno1);
        if constexpr (has_flag(S2)) c.static_field("splneno2", &Complete_mission::splneno2);
        if constexpr (has_flag(S3)) c.static_field("splneno3", &Complete_mission::splneno3);
        if constexpr (has_flag(S4)) c.static_field("splneno4", &Complete_mission::splneno4);
        if constexpr (has_flag(HOOKED)) c.static_field("hooked", &Complete_mission::hooked);
        if constexpr (has_flag(FAILED)) c.static_field("failed", &Complete_mission::failed);
        if constexpr (has_field(ENEMY))
            c.template field<ObjectList>("enemy", &Complete_mission::enemy, kNamed);
        if constexpr (has_field(TERRORIST))
            c.template field<ObjectList>("terrorist", &Complete_mission::terrorist, kNamed);
        if constexpr (has_field(FRIENDLY))
            c.template field<ObjectList>("friendly", &Complete_mission::friendly, kNamed);
        if constexpr (has_field(RADAR_1_2)) {
            c.template field<ObjectList>("Radar1_enemy", &Complete_mission::Radar1_enemy, kNamed);
            c.template field<ObjectList>("Radar2_enemy", &Complete_mission::Radar2_enemy, kNamed);
        }
        if constexpr (has_field(RADAR_3_4)) {
            c.template field<ObjectList>("Radar3_enemy", &Complete_mission::Radar3_enemy, kNamed);
            c.template field<ObjectList>("Radar4_enemy", &Complete_mission::Radar4_enemy, kNamed);
        }
        if constexpr (has_field(WAR_AUDIO))
            c.template field<engine::Ref<engine::AudioSource>>("war_audio", &Complete_mission::war_audio);
        if constexpr (has_field(RADAR_PANEL)) {
            c.template field<engine::Ref<engine::GameObject>>("TextCanvas", &Complete_mission::TextCanvas);
            c.template field<engine::Ref<engine::Text>>("textRadar", &Complete_mission::textRadar);
        }
        if constexpr (has_field(VYPNOUT))
            c.template field<engine::Ref<engine::GameObject>>("vypnout_some_vehicles",
                                                              &Complete_mission::vypnout_some_vehicles);
        if constexpr (has_field(ENEMY | TERRORIST | FRIENDLY | RADAR_1_2 | RADAR_3_4))
            c.validate([](const Complete_mission& m) { return m.list_problems(); });
    }

  protected:
    const ObjectList* list(MissionList which) const override {
        using namespace mission_members;
        switch (which) {
            case MissionList::enemy:
                if constexpr (has_field(ENEMY)) return &this->enemy;
                break;
            case MissionList::terrorist:
                if constexpr (has_field(TERRORIST)) return &this->terrorist;
                break;
            case MissionList::friendly:
                if constexpr (has_field(FRIENDLY)) return &this->friendly;
                break;
            case MissionList::Radar1_enemy:
                if constexpr (has_field(RADAR_1_2)) return &this->Radar1_enemy;
                break;
            case MissionList::Radar2_enemy:
                if constexpr (has_field(RADAR_1_2)) return &this->Radar2_enemy;
                break;
            case MissionList::Radar3_enemy:
                if constexpr (has_field(RADAR_3_4)) return &this->Radar3_enemy;
                break;
            case MissionList::Radar4_enemy:
                if constexpr (has_field(RADAR_3_4)) return &this->Radar4_enemy;
                break;
        }
        return nullptr;
    }

    void clear_own_flags() override {
        using namespace mission_members;
        complete = false;
        if constexpr (has_flag(S)) this->splneno = false;
        if constexpr (has_flag(S1)) this->splneno1 = false;
        if constexpr (has_flag(S2)) this->splneno2 = false;
        if constexpr (has_flag(S3)) this->splneno3 = false;
        if constexpr (has_flag(S4)) this->splneno4 = false;
        if constexpr (has_flag(HOOKED)) this->hooked = false;
        if constexpr (has_flag(FAILED)) this->failed = false;
    }

    void apply(ObjectiveEffect effect) override {
        using namespace mission_members;
        switch (effect) {
            case ObjectiveEffect::none:
                return;
            case ObjectiveEffect::stop_war_audio:
                if constexpr (has_field(WAR_AUDIO)) {
                    this->war_audio->stop();
                    return;
                }
                break;
            case ObjectiveEffect::show_radar_panel:
                if constexpr (has_field(RADAR_PANEL)) {
                    this->show(*this);
                    return;
                }
                break;
        }
        engine::log::error("Complete_mission_", N, " has no objects for that objective's effect");
    }
};

using Complete_mission_0 = Complete_mission<0>;
using Complete_mission_1 = Complete_mission<1>;
using Complete_mission_2 = Complete_mission<2>;
using Complete_mission_3 = Complete_mission<3>;
using Complete_mission_4 = Complete_mission<4>;
using Complete_mission_5 = Complete_mission<5>;
using Complete_mission_6 = Complete_mission<6>;
using Complete_mission_7 = Complete_mission<7>;
using Complete_mission_8 = Complete_mission<8>;
using Complete_mission_9 = Complete_mission<9>;
using Complete_mission_10 = Complete_mission<10>;
using Complete_mission_11 = Complete_mission<11>;
using Complete_mission_12 = Complete_mission<12>;
using Complete_mission_13 = Complete_mission<13>;
using Complete_mission_14 = Complete_mission<14>;
using Complete_mission_15 = Complete_mission<15>;
using Complete_mission_16 = Complete_mission<16>;
using Complete_mission_17 = Complete_mission<17>;
using Complete_mission_18 = Complete_mission<18>;
using Complete_mission_19 = Complete_mission<19>;
using Complete_mission_20 = Complete_mission<20>;
using Complete_mission_21 = Complete_mission<21>;
using Complete_mission_22 = Complete_mission<22>;
using Complete_mission_23 = Complete_mission<23>;
using Complete_mission_24 = Complete_mission<24>;
using Complete_mission_25 = Complete_mission<25>;
using Complete_mission_26 = Complete_mission<26>;
using Complete_mission_27 = Complete_mission<27>;
using Complete_mission_28 = Complete_mission<28>;
using Complete_mission_29 = Complete_mission<29>;
using Complete_mission_30 = Complete_mission<30>;
using Complete_mission_31 = Complete_mission<31>;
using Complete_mission_32 = Complete_mission<32>;
using Complete_mission_33 = Complete_mission<33>;
using Complete_mission_34 = Complete_mission<34>;
using Complete_mission_35 = Complete_mission<35>;
using Complete_mission_36 = Complete_mission<36>;
using Complete_mission_37 = Complete_mission<37>;
using Complete_mission_38 = Complete_mission<38>;
using Complete_mission_39 = Complete_mission<39>;
using Complete_mission_40 = Complete_mission<40>;
using Complete_mission_41 = Complete_mission<41>;

}  // namespace KORVA
