// Each engine service registers its component classes and installs itself into a world here.
// One pair per module folder, defined in that folder's module.cpp.
#pragma once

namespace engine {

class ClassRegistry;
class World;

void register_physics_classes(ClassRegistry& registry);
void register_gui_classes(ClassRegistry& registry);
void register_render_classes(ClassRegistry& registry);
void register_audio_classes(ClassRegistry& registry);
void register_anim_classes(ClassRegistry& registry);
void register_services_classes(ClassRegistry& registry);

void install_physics(World& world);
void install_gui(World& world);
void install_render(World& world);
void install_audio(World& world);
void install_anim(World& world);
void install_services(World& world);

}  // namespace engine
