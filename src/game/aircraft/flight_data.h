// The flight data (Dashboard_Gauges_Script): measures the player's aircraft once per frame.
//
// Statics owned here: groundHit (the downward ray's hit; its distance is the height above ground in
// metres), vyskaInt (radar altitude in feet), rychlostInt (speed value: |velocity| x 3), rpmInt
// (rotor speed in percent, once a simulation level was loaded), fYz (fuel in percent), bingo (a
// low-fuel warning is on screen) and Airshow.
#pragma once

#include <cstdint>

#include "engine/engine.h"

namespace KORVA {

class Dashboard_Gauges_Script : public engine::Behaviour {
  public:
    static inline bool Airshow = false;
    static inline int rpmInt = 0;
    static inline bool bingo = false;
    static inline engine::RaycastHit groundHit;
    static inline float fYz = 0;
    static inline int vyskaInt = 0;
    static inline int rychlostInt = 0;

    // Every layer but 2 and 29, which the ground ray must not see.
    static constexpr std::uint32_t ground_layers = 0xdffffffb;

    // Set in the level content; nothing reads them.
    engine::GuiSkin myGUIskin;
    engine::GuiSkin cockpitSkin;
    engine::GuiSkin cockpitSkinRED;
    engine::GuiSkin flirSkin;
    float rpmFloat = 0;
    engine::Ref<engine::GameObject> kulomet;
    float helicopter_throttle = 0;
    bool gaugesOn = false;
    engine::TemplateRef gaugesPrefab;
    float fX = 0;
    float fXz = 0;
    float fY = 0;
    bool retina = false;

    // The aircraft; looked up as "player_Helicopter" on the first frame when the content leaves it empty.
    engine::Ref<engine::GameObject> player_gameobject;
    // The low-fuel warning.
    engine::TemplateRef bingo_prefab;
    engine::LayerMask myLayerMask;

    void on_create() override;
    void on_first_frame() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<Dashboard_Gauges_Script>& c);
};

}  // namespace KORVA
