// Registration and installation of the gui service.
#include "engine/core/registry.h"
#include "engine/core/trace_properties.h"
#include "engine/core/world.h"
#include "engine/gui/gui_service.h"
#include "engine/gui/screen_texture.h"
#include "engine/gui/ui.h"
#include "engine/modules.h"
#include "engine/render/text_mesh.h"

namespace engine {

void register_gui_classes(ClassRegistry& r) {
    r.add<ScreenTexture>("ScreenTexture");
    r.add<Canvas>("Canvas");
    r.add<RectTransform>("RectTransform");
    r.add<Image>("Image");
    r.add<Text>("Text");
    r.add<Button>("Button");
    r.add<Slider>("Slider");
    r.add<ScrollRect>("ScrollRect");
    // Whether the object's screen-space texture is shown (1/0; empty without one): banners, overlays.
    add_trace_property({"screen_texture", {""}, [](GameObject& o, std::vector<std::string>& cells) {
                            if (const ScreenTexture* t = o.get_component<ScreenTexture>())
                                cells.push_back(t->enabled() ? "1" : "0");
                        }});
    // The string of the object's retained-UI text, else of its 3D text (empty without either).
    add_trace_property({"text", {""}, [](GameObject& o, std::vector<std::string>& cells) {
                            if (const Text* t = o.get_component<Text>())
                                cells.push_back(csv_cell(t->text));
                            else if (const TextMesh* m = o.get_component<TextMesh>())
                                cells.push_back(csv_cell(m->text()));
                        }});
}

void install_gui(World& world) {
    auto service = std::make_unique<GuiService>(world);
    world.set_ui_driver(service.get());
    world.add_service(std::move(service));
}

}  // namespace engine
