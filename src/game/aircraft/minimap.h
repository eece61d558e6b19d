// The overhead map of the outside view: the map switch, its button and zoom buttons, the map camera
// and arrow marker that follow the aircraft, the water drawn for the maps, the cockpit's map display.
//
// Statics owned here: Map_script.showMap (the map is open), read by the cockpit HUD and the lock box;
// Sipka.Target (the aircraft the map follows).
#pragma once

#include "engine/engine.h"

namespace KORVA {

// Switches the map cameras: "minimap" only while the map is open in the outside view and the game
// runs, "minimapMFD" (the cockpit display's camera, optional) always.
class Map_script : public engine::Behaviour {
  public:
    static inline bool showMap = false;

    engine::Ref<engine::GameObject> camera_map;      // "minimap"
    engine::Ref<engine::GameObject> camera_map_MFD;  // "minimapMFD"

    void on_create() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<Map_script>& c);
};

// The map button: a retained-UI image whose click calls Map_BTN; shown only in the outside view.
class Map_Icon : public engine::Behaviour {
  public:
    engine::TextureRef mapIcon;

    void Map_BTN();

    void on_create() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<Map_Icon>& c);
};

// The zoom buttons: steps of 500 in the "minimap" camera's orthographic size, within 500..3000.
class map_zoom_in : public engine::Behaviour {
  public:
    void Map_ZoomIn();

    void on_first_frame() override;
    void on_after_frame() override;

    static void describe(engine::ClassInfo<map_zoom_in>& c);
};

class map_zoom_out : public engine::Behaviour {
  public:
    void MapZoomOut();

    void on_first_frame() override;
    void on_after_frame() override;

    static void describe(engine::ClassInfo<map_zoom_out>& c);
};

// On the "minimap" camera: over the aircraft at its own height, turned with the aircraft's heading.
class Map_camera_follow : public engine::Behaviour {
  public:
    int defaultLayer = 0;
    int myLayer = 0;

    void on_frame() override;

    static void describe(engine::ClassInfo<Map_camera_follow>& c);

  private:
    bool warned_ = false;
};

// The arrow marker on the aircraft, drawn by the map cameras only.
class Sipka : public engine::Behaviour {
  public:
    static inline engine::Ref<engine::GameObject> Target;  // "player_Helicopter"

    void on_first_frame() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<Sipka>& c);

  private:
    bool warned_ = false;
};

// Keeps over its target at its own height.
class Sipka_camera_follow : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> Target;

    void on_after_frame() override;

    static void describe(engine::ClassInfo<Sipka_camera_follow>& c);
};

// A water surface that only the maps need: shown while the map is open or in the cockpit view.
class Water_minimap_activator : public engine::Behaviour {
  public:
    engine::Ref<engine::Renderer> rend;

    void on_first_frame() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<Water_minimap_activator>& c);
};

// The cockpit's map display: active only in the cockpit view.
class Apache_MFD_map_enable : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> mfd_map;

    void on_frame() override;

    static void describe(engine::ClassInfo<Apache_MFD_map_enable>& c);
};

// A screen-space map overlay, given its texture and kept hidden.
class Map_overlay : public engine::Behaviour {
  public:
    engine::TextureRef mapOverlay;

    void on_create() override;

    static void describe(engine::ClassInfo<Map_overlay>& c);
};

}  // namespace KORVA
