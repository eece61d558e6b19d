// The GUI service: the immediate-mode paint pass and its draw list, the screen-space textures, the
// retained UI's canvases and the presses that reach them, the scripted runs' UI events, and the back
// end that draws it all.
//
// Frame phases: presses and drags are routed after the input snapshot (phase 3); scroll views move and
// the draw list is cleared when painting begins (phase 9); each behaviour's paint call starts with
// fresh GUI state; the back end draws after the pass.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/registered_list.h"
#include "engine/core/service.h"
#include "engine/core/world.h"
#include "engine/gui/gui.h"

namespace engine {

class Button;
struct DragEvent;
struct Touch;
class Canvas;
class GuiService;
class RectTransform;
class ScreenTexture;
class ScrollRect;
class Slider;
class UiGraphic;

// Consumes what the service holds after each paint pass (the window back end draws compose()).
class GuiBackEnd {
  public:
    virtual ~GuiBackEnd() = default;
    virtual void present(const GuiService& gui) = 0;
};

// Tests and headless runs: draws nothing.
class NullGuiBackEnd final : public GuiBackEnd {
  public:
    void present(const GuiService&) override {}
};

class GuiService final : public Service, public UiDriver {
  public:
    explicit GuiService(World& world);
    ~GuiService() override;

    // The world's GUI service, or nullptr when it has none.
    static GuiService* of(const World& world);
    // The current world's; throws std::logic_error when there is none.
    static GuiService& current();

    std::string_view name() const override { return "gui"; }
    void on_input(World& world) override;
    void on_paint_begin(World& world) override;
    void on_paint_call(World& world, Behaviour& behaviour) override;
    void on_paint_end(World& world) override;
    void on_render(World& world) override;
    void on_scene_unloaded(World& world) override;
    void on_world_teardown(World& world) override;

    // Scripted UI events: a touch injected at the element's screen centre (see UiDriver).
    std::optional<std::string> act(GameObject& object, Action action) override;
    std::optional<std::string> set_slider(GameObject& object, float value) override;

    // --- immediate mode ---
    struct State {
        Color color = Color::white();
        int depth = 0;
        Matrix4x4 matrix;
        GuiSkin skin;
    };
    const GuiDrawList& draw_list() const { return draw_list_; }
    State& state() { return state_; }
    bool in_paint_pass() const { return in_paint_; }
    // Adds an item with this call's source; throws std::logic_error outside a paint call.
    void add_item(GuiDrawItem item, std::string_view what);

    // --- retained UI and screen textures ---
    // Active screen textures, back to front.
    std::vector<ScreenTexture*> screen_textures() const;
    // Active canvases, back to front.
    std::vector<Canvas*> canvases() const;
    // The graphic a press at this screen point would reach (topmost raycast target), or nullptr.
    UiGraphic* graphic_at(Vector2 screen_point) const;
    // Everything drawn this frame, back to front, in GUI coordinates: enabled screen textures, then the
    // canvases' enabled images and texts, then the immediate-mode items.
    GuiDrawList compose() const;

    // A texture's size in pixels, read once from its file's header; placeholders and unreadable files
    // are 64 x 64 (the latter with one warning).
    Vector2 texture_size(TextureRef texture) const;

    void set_back_end(std::unique_ptr<GuiBackEnd> back_end);

    // Components register themselves while active.
    void add(ScreenTexture& t);
    void remove(ScreenTexture& t);
    void add(Canvas& c);
    void remove(Canvas& c);
    void add(ScrollRect& s);
    void remove(ScrollRect& s);

  private:
    struct Pointer {
        int finger_id = 0;
        Vector2 press_position;
        Ref<Component> press_target;  // Button or Slider
        Ref<GameObject> drag_object;  // where drags go
        bool dragging = false;
        bool dragged = false;     // a drag began during this press: no click
        bool down_fired = false;  // the button had its pointer down, so it gets its pointer up
    };
    void touch_began(const Touch& t);
    void touch_moved(Pointer& p, const Touch& t);
    void touch_finished(Pointer& p, const Touch& t);
    void deliver_drag(GameObject& object, Callback kind, const DragEvent& e);
    Pointer* find_pointer(int finger_id);
    // Who takes a press and its drags that hit a graphic on `from`: the first fit on it or above it.
    Component* press_target_of(GameObject* from) const;
    GameObject* drag_object_of(GameObject* from) const;
    std::optional<std::string> element_centre(GameObject& object, Action action, Vector2& centre) const;
    int new_finger() { return next_finger_++; }

    World& world_;
    GuiDrawList draw_list_;
    State state_;
    Ref<GameObject> source_;
    bool in_paint_ = false;
    RegisteredList<ScreenTexture> screen_textures_;
    RegisteredList<Canvas> canvases_;
    RegisteredList<ScrollRect> scroll_rects_;
    std::vector<Pointer> pointers_;
    // Objects pressed by scripted events, and the finger holding each.
    std::unordered_map<std::uint64_t, int> scripted_presses_;
    int next_finger_ = 1000;  // scripted touches stay clear of the window's and the scripts' ids
    mutable std::unordered_map<const Asset*, Vector2> texture_sizes_;
    std::unique_ptr<GuiBackEnd> back_end_;
};

}  // namespace engine
