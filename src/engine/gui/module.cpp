// Registration and installation of the gui service.
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/gui/gui_service.h"
#include "engine/gui/screen_texture.h"
#include "engine/gui/ui.h"
#include "engine/modules.h"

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
}

void install_gui(World& world) {
    auto service = std::make_unique<GuiService>(world);
    world.set_ui_driver(service.get());
    world.add_service(std::move(service));
}

}  // namespace engine
