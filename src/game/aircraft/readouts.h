// The numeric readouts: small behaviours that format the flight data and the ammunition counts into
// texts once per frame. Three families:
//  - screen readouts (retained-UI texts over the picture), hidden while the game is paused;
//  - HUD labels (3D texts beside the HUD symbology) with their own view, crash, colour and size rules;
//  - cockpit readouts (3D texts in the cockpit model), rewritten every frame.
// Each keeps its last value in a field of its own that nobody else reads, except Text_fuel.fuel,
// which the fuel colour check reads.
//
// A screen readout's behaviour sits on another object than its text, because it deactivates the
// text's object while paused and must keep running to bring it back.
#pragma once

#include <string>

#include "engine/engine.h"

namespace KORVA {

namespace readout {

// To the nearest whole number, halves to the even neighbour (34.5 -> 34, 35.5 -> 36).
float nearest_even(float value);
// The speed value (|velocity| x 3) as knots, nearest-even.
float knots(int speed_value);
// A whole number's digits alone ("1200", "0"); empty for a value that is not a number.
std::string whole(float value);
// Fixed point with one decimal.
std::string f1(float value);
// The fuel percent's text: empty while there is no fuel percent (no tank counter gives 0/0).
std::string fuel_text(float nearest_even_percent);
// The fuel readout's colour for a nearest-even percent; `current` stays for a value that is not a
// number.
engine::Color fuel_color(float percent, engine::Color current);
// The HUD labels' colour for HUD_color.hudColor; other values keep `current`.
engine::Color hud_color(int hud_color, engine::Color current);
// The first-frame character-size factor of the HUD labels for a screen width (1 for other widths).
float label_scale(int screen_width);

}  // namespace readout

// --- Screen readouts ---------------------------------------------------------------------------------

class Text_fuel : public engine::Behaviour {
  public:
    static inline float fuel = 0;
    engine::Ref<engine::Text> fuelText;
    // The colour check: by the last shown percent.
    void checkFuel();
    void on_first_frame() override;
    void on_frame() override;
    static void describe(engine::ClassInfo<Text_fuel>& c);
};

class Text_gun : public engine::Behaviour {
  public:
    static inline float gunCount = 0;
    engine::Ref<engine::Text> gunText;
    void on_frame() override;
    static void describe(engine::ClassInfo<Text_gun>& c);
};

class Text_gun_oh6 : public engine::Behaviour {
  public:
    static inline float gunCount = 0;
    engine::Ref<engine::Text> gunText;
    void on_frame() override;
    static void describe(engine::ClassInfo<Text_gun_oh6>& c);
};

// The door gun's count: the hh60 gun's while that aircraft's gun look is on, else the uh60 gun's.
class Text_gun_uh60 : public engine::Behaviour {
  public:
    static inline float gunCount = 0;
    engine::Ref<engine::Text> gunText;
    void on_frame() override;
    static void describe(engine::ClassInfo<Text_gun_uh60>& c);
};

class Text_hellfire : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> hellText;
    static inline float hellCount = 0;
    // The chosen aircraft calls its missiles hellfires: "apache", "kiowa" or "cobra".
    static inline bool apache = false;
    void on_create() override;
    void on_frame() override;
    static void describe(engine::ClassInfo<Text_hellfire>& c);
};

// The lofted missile's time to impact: shown only in the sensor view while that missile flies.
class Text_laser : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> hellText;
    static inline float hellCount = 0;
    void on_frame() override;
    static void describe(engine::ClassInfo<Text_laser>& c);
};

class Text_rockets : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> rocketText;
    static inline float rocketsCount = 0;
    // The chosen aircraft calls its rockets hydras: "apache" or "kiowa".
    bool apache = false;
    // The comanche carries its rockets inside: the text is switched off for the level.
    void on_create() override;
    void on_frame() override;
    static void describe(engine::ClassInfo<Text_rockets>& c);
};

class Text_rychlost : public engine::Behaviour {
  public:
    static inline float rychlost = 0;
    engine::Ref<engine::Text> rychlostText;
    void on_frame() override;
    static void describe(engine::ClassInfo<Text_rychlost>& c);
};

// The altitude, with a backing panel shown and hidden with it.
class Text_vyska : public engine::Behaviour {
  public:
    float vyska = 0;
    engine::Ref<engine::Text> vyskaText;
    engine::Ref<engine::GameObject> panel;
    void on_frame() override;
    static void describe(engine::ClassInfo<Text_vyska>& c);
};

// --- HUD labels (3D texts; each on its own object, with that object's renderer) ----------------------

class Text_rockets_uh1 : public engine::Behaviour {
  public:
    engine::Ref<engine::TextMesh> Text;
    static inline std::string gunCount;
    void on_first_frame() override;
    void on_frame() override;
    static void describe(engine::ClassInfo<Text_rockets_uh1>& c);
};

class Text_rpm : public engine::Behaviour {
  public:
    engine::Ref<engine::TextMesh> Text;
    static inline std::string rpms;
    void on_first_frame() override;
    void on_frame() override;
    static void describe(engine::ClassInfo<Text_rpm>& c);
};

class Text_rychlost_napis : public engine::Behaviour {
  public:
    engine::Ref<engine::TextMesh> Text;
    static inline std::string rychlost;
    void on_first_frame() override;
    void on_frame() override;
    static void describe(engine::ClassInfo<Text_rychlost_napis>& c);
};

class Text_vyska_napis : public engine::Behaviour {
  public:
    engine::Ref<engine::TextMesh> Text;
    std::string vyska;
    void on_first_frame() override;
    void on_frame() override;
    static void describe(engine::ClassInfo<Text_vyska_napis>& c);
};

// --- Cockpit readouts (3D texts of their own objects, no visibility rule) ------------------------

// The pattern of the seven: the own 3D text taken on the first frame, the text set every frame.
class Cockpit_readout : public engine::Behaviour {
  public:
    engine::Ref<engine::TextMesh> Text;
    void on_first_frame() override;
    void on_frame() override;

  protected:
    virtual std::string& last() = 0;
    virtual std::string compose() const = 0;
};

class text_fuel_cockpit : public Cockpit_readout {
  public:
    static inline std::string fuel;
    static void describe(engine::ClassInfo<text_fuel_cockpit>& c);

  protected:
    std::string& last() override { return fuel; }
    std::string compose() const override;
};

class text_gun_cockpit : public Cockpit_readout {
  public:
    static inline std::string gun;
    static void describe(engine::ClassInfo<text_gun_cockpit>& c);

  protected:
    std::string& last() override { return gun; }
    std::string compose() const override;
};

class text_hellfire_cockpit : public Cockpit_readout {
  public:
    static inline std::string hellfire;
    static void describe(engine::ClassInfo<text_hellfire_cockpit>& c);

  protected:
    std::string& last() override { return hellfire; }
    std::string compose() const override;
};

class text_laser_cockpit : public Cockpit_readout {
  public:
    static inline std::string laser;
    static void describe(engine::ClassInfo<text_laser_cockpit>& c);

  protected:
    std::string& last() override { return laser; }
    std::string compose() const override;
};

class text_rockets_cockpit : public Cockpit_readout {
  public:
    static inline std::string rockets;
    static void describe(engine::ClassInfo<text_rockets_cockpit>& c);

  protected:
    std::string& last() override { return rockets; }
    std::string compose() const override;
};

class text_rychlost_cockpit : public Cockpit_readout {
  public:
    static inline std::string rychlost;
    static void describe(engine::ClassInfo<text_rychlost_cockpit>& c);

  protected:
    std::string& last() override { return rychlost; }
    std::string compose() const override;
};

class text_vyska_cockpit : public Cockpit_readout {
  public:
    static inline std::string vyska;
    static void describe(engine::ClassInfo<text_vyska_cockpit>& c);

  protected:
    std::string& last() override { return vyska; }
    std::string compose() const override;
};

}  // namespace KORVA
