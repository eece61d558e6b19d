/*
 * Runs the GUI of one world: it gathers immediate-mode items during the paint pass, merges them
 * with screen textures and canvas graphics for the back end, and turns touches into presses,
 * clicks and drags. A paint pass goes on_paint_begin, on_paint_call per behaviour, on_paint_end;
 * add_item accepts items only in between and stamps them with the current state. Touches are
 * tracked per finger in pointers_ from began to ended or canceled. Scripted UI events are injected
 * as touches into the world's input, so they take the same path through on_input as a finger does.
 * Drawing and hit testing share walk() and the canvas order, which keeps what is seen and what is
 * hit in step.
 */
#include "engine/gui/gui_service.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/field_traits.h"
#include "engine/core/log.h"
#include "engine/gui/image_size.h"
#include "engine/gui/screen_texture.h"
#include "engine/gui/ui.h"

namespace engine {
namespace {

// Stands in for a texture with no asset, no file or an unreadable file, and for placeholders, so
// callers can divide width by height.
constexpr Vector2 fallback_texture_size{64, 64};

bool takes_drags(const Behaviour& b) {
    constexpr std::uint32_t bits =
        callback_bit(Callback::drag_begin) | callback_bit(Callback::drag) | callback_bit(Callback::drag_end);
    // One of the three drag callbacks is enough to make a behaviour a drag target.
    return (b.callbacks() & bits) != 0;
}

// Visits the active objects of a canvas tree, parents before children, with each object's rectangle.
template <class F>
void walk(GameObject& go, const Rect& parent, const Rect& screen, F&& visit) {
    // Returning here skips the whole subtree, as does a disabled canvas below. A nested canvas
    // starts again from the full screen, and an object with neither Canvas nor RectTransform
    // passes its parent's rectangle on unchanged.
    if (!go.active_in_hierarchy()) return;
    Rect r = parent;
    if (auto* c = go.get_component<Canvas>()) {
        if (!c->enabled()) return;
        r = screen;
    } else if (auto* rt = go.get_component<RectTransform>()) {
        r = rt->rect_in(parent);
    }
    visit(go, r);
    for (Transform* child : go.transform().children()) walk(child->game_object(), r, screen, visit);
}

}  // namespace

GuiService::GuiService(World& world) : world_(world), back_end_(std::make_unique<NullGuiBackEnd>()) {}
GuiService::~GuiService() = default;

GuiService* GuiService::of(const World& world) { return world.service<GuiService>(); }

GuiService& GuiService::current() {
    World* w = World::current_or_null();
    GuiService* s = w ? of(*w) : nullptr;
    if (!s) throw std::logic_error("the GUI is not available: the world has no GUI service");
    return *s;
}

void GuiService::set_back_end(std::unique_ptr<GuiBackEnd> back_end) {
    // A null back end becomes the null object, so back_end_ is never empty and on_render can call
    // it without a check.
    back_end_ = back_end ? std::move(back_end) : std::make_unique<NullGuiBackEnd>();
}

// --- registration -------------------------------------------------------------------------------

void GuiService::add(ScreenTexture& t) { screen_textures_.add(t); }
void GuiService::remove(ScreenTexture& t) { screen_textures_.remove(t); }
void GuiService::add(Canvas& c) { canvases_.add(c); }
void GuiService::remove(Canvas& c) { canvases_.remove(c); }
void GuiService::add(ScrollRect& s) { scroll_rects_.add(s); }
void GuiService::remove(ScrollRect& s) { scroll_rects_.remove(s); }

void GuiService::on_world_teardown(World& /*world*/) {
    screen_textures_.clear();
    canvases_.clear();
    scroll_rects_.clear();
}

std::vector<ScreenTexture*> GuiService::screen_textures() const {
    std::vector<ScreenTexture*> out = screen_textures_.list();
    // Ascending z puts higher z later in the list and so on top. Creation order breaks ties,
    // because std::sort alone does not keep equal elements in place.
    std::sort(out.begin(), out.end(), [](ScreenTexture* a, ScreenTexture* b) {
        const float za = a->transform().position().z, zb = b->transform().position().z;
        return za != zb ? za < zb : a->creation_order() < b->creation_order();
    });
    return out;
}

std::vector<Canvas*> GuiService::canvases() const {
    std::vector<Canvas*> out;
    for (Canvas* c : canvases_.list()) {
        // A canvas inside another draws as part of that one's tree.
        Transform* p = c->transform().parent();
        // The search starts at the parent so that a canvas does not find itself. Listing nested
        // canvases too would draw their graphics twice.
        if (!p || !p->game_object().get_component_in_parent<Canvas>()) out.push_back(c);
    }
    std::sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
        return a->sort_order != b->sort_order ? a->sort_order < b->sort_order
                                              : a->creation_order() < b->creation_order();
    });
    return out;
}

// Takes a screen point (y up) and returns the graphic drawn last there, which is the topmost one.
// Within a canvas each later hit replaces the earlier one, so children win over their parents. A
// canvas with no hit lets the point through to the one below.
UiGraphic* GuiService::graphic_at(Vector2 p) const {
    const Rect screen(0, 0, static_cast<float>(world_.screen_width()),
                      static_cast<float>(world_.screen_height()));
    std::vector<Canvas*> list = canvases();
    std::reverse(list.begin(), list.end());  // topmost first
    for (Canvas* canvas : list) {
        UiGraphic* top = nullptr;
        walk(canvas->game_object(), screen, screen, [&](GameObject& go, const Rect& r) {
            if (!r.contains(p)) return;
            for (UiGraphic* g : go.get_components<UiGraphic>())
                if (g->enabled() && g->raycast_target) top = g;
        });
        if (top) return top;
    }
    return nullptr;
}

Vector2 GuiService::texture_size(TextureRef texture) const {
    const Asset* a = texture.asset();
    if (!a) return fallback_texture_size;
    if (auto it = texture_sizes_.find(a); it != texture_sizes_.end()) return it->second;
    Vector2 size = fallback_texture_size;
    if (!a->placeholder && !a->file.empty()) {
        if (auto read = read_image_size(a->file))
            size = *read;
        else
            log::warning("texture \"", a->name, "\": cannot read its size from ", a->file.generic_string(),
                         "; taken as 64 x 64");
    }
    // The fallback is stored as well, so an unreadable file is tried, and warned about, once per
    // asset and not on each draw.
    texture_sizes_.emplace(a, size);
    return size;
}

// --- the paint pass -----------------------------------------------------------------------------

void GuiService::on_paint_begin(World& world) {
    // Scroll views move on unscaled time, so they do not depend on the game's time scale. They are
    // updated before any behaviour paints.
    const float dt = world.clock().unscaled_delta_time();
    for (ScrollRect* view : scroll_rects_.list())
        if (view->enabled()) view->update(dt);
    draw_list_.clear();
    state_ = State{};
    source_ = nullptr;
    in_paint_ = true;
}

void GuiService::on_paint_call(World&, Behaviour& behaviour) {
    // Resets colour, depth, matrix and skin so that one behaviour's settings do not leak into the
    // next one's drawing.
    state_ = State{};
    source_ = &behaviour.game_object();
}

void GuiService::on_paint_end(World&) {
    in_paint_ = false;
    state_ = State{};
    source_ = nullptr;
}

void GuiService::on_render(World&) { back_end_->present(*this); }

void GuiService::add_item(GuiDrawItem item, std::string_view what) {
    if (!in_paint_) throw std::logic_error(std::string(what) + " works only inside a paint call (on_gui)");
    // The state is copied into the item, so changing the colour or matrix later leaves items
    // already drawn alone.
    item.color = state_.color;
    item.depth = state_.depth;
    item.matrix = state_.matrix;
    item.source = source_;
    draw_list_.add(std::move(item));
}

// Builds the full frame back to front: screen textures, then canvases, then the immediate items on
// top. The list order is already the drawing order, and add() renumbers the items to match it.
// draw_list_ itself is not changed.
GuiDrawList GuiService::compose() const {
    GuiDrawList out;
    const auto height = static_cast<float>(world_.screen_height());
    const Rect screen(0, 0, static_cast<float>(world_.screen_width()), height);
    // Layout rectangles are in screen coordinates and items in GUI coordinates. On a screen 600
    // high, y 100 with height 50 becomes 450.
    auto to_gui = [height](const Rect& r) { return Rect(r.x, height - (r.y + r.height), r.width, r.height); };
    auto set_texture = [](GuiDrawItem& item, TextureRef t) {
        item.texture = t;
        if (t && t.asset()->placeholder) {
            item.placeholder = true;
            item.text = std::string(t.name());
        }
    };
    for (ScreenTexture* t : screen_textures()) {
        if (!t->enabled() || !t->texture) continue;
        GuiDrawItem item;
        item.kind = GuiDrawItem::Kind::screen_texture;
        item.rect = to_gui(t->screen_rect());
        item.color = t->color;
        item.source = &t->game_object();
        set_texture(item, t->texture);
        out.add(std::move(item));
    }
    for (Canvas* c : canvases()) {
        walk(c->game_object(), screen, screen, [&](GameObject& go, const Rect& r) {
            for (UiGraphic* g : go.get_components<UiGraphic>()) {
                if (!g->enabled()) continue;
                GuiDrawItem item;
                item.rect = to_gui(r);
                item.color = g->color;
                item.source = &go;
                if (auto* image = dynamic_cast<Image*>(g)) {
                    item.kind = GuiDrawItem::Kind::ui_image;
                    set_texture(item, image->sprite);
                    if (image->sprite && image->preserve_aspect) {
                        const Vector2 size = texture_size(image->sprite);
                        // item.rect can be both input and output because fit_texture takes the
                        // position by value. The fit is centred, so it makes no difference that y
                        // has already been flipped.
                        fit_texture(item.rect, size.x / size.y, ScaleMode::scale_to_fit, item.rect, item.uv);
                    }
                } else if (auto* text = dynamic_cast<Text*>(g)) {
                    item.kind = GuiDrawItem::Kind::ui_text;
                    item.text = text->text;
                    item.style.font_size = text->font_size;
                    item.style.alignment = text->alignment;
                } else {
                    // A graphic that is neither Image nor Text adds no item, yet graphic_at can
                    // still hit it, so it can serve as an invisible touch area.
                    continue;
                }
                out.add(std::move(item));
            }
        });
    }
    for (const GuiDrawItem* item : draw_list_.in_draw_order()) out.add(*item);
    return out;
}

// --- presses and drags ------------------------------------------------------------------------------

Component* GuiService::press_target_of(GameObject* o) const {
    // The first enabled button or slider takes the press, even one that is not interactable (it then
    // does nothing with it), as a press lands on what the finger is over.
    for (; o; o = o->transform().parent() ? &o->transform().parent()->game_object() : nullptr) {
        if (auto* b = o->get_component<Button>(); b && b->is_active_and_enabled()) return b;
        if (auto* s = o->get_component<Slider>(); s && s->is_active_and_enabled()) return s;
    }
    return nullptr;
}

// Finds the nearest object, from the hit one upwards, that has an active slider, an active scroll
// view or an enabled behaviour with drag callbacks. It is looked up separately from the press
// target, so a button inside a scroll view can be pressed while its drag moves the view.
GameObject* GuiService::drag_object_of(GameObject* o) const {
    for (; o; o = o->transform().parent() ? &o->transform().parent()->game_object() : nullptr) {
        if (auto* s = o->get_component<Slider>(); s && s->is_active_and_enabled()) return o;
        if (auto* s = o->get_component<ScrollRect>(); s && s->is_active_and_enabled()) return o;
        for (const auto& c : o->components())
            if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->enabled() && takes_drags(*b)) return o;
    }
    return nullptr;
}

GuiService::Pointer* GuiService::find_pointer(int finger_id) {
    for (Pointer& p : pointers_)
        if (p.finger_id == finger_id) return &p;
    return nullptr;
}

void GuiService::on_input(World& world) {
    for (const Touch& t : world.input().touches()) {
        switch (t.phase) {
            case TouchPhase::began:
                touch_began(t);
                break;
            case TouchPhase::moved:
                // A finger without a pointer record, one whose began was not seen, is ignored.
                if (Pointer* p = find_pointer(t.finger_id)) touch_moved(*p, t);
                break;
            case TouchPhase::stationary:
                break;
            case TouchPhase::ended:
            case TouchPhase::canceled:
                if (Pointer* p = find_pointer(t.finger_id)) {
                    // The record is copied and erased before the handlers run: erasing would leave
                    // p dangling, and the finger no longer counts as down while click or drag_end
                    // code executes.
                    Pointer done = *p;
                    std::erase_if(pointers_, [&](const Pointer& q) { return q.finger_id == t.finger_id; });
                    touch_finished(done, t);
                }
                break;
        }
    }
}

void GuiService::touch_began(const Touch& t) {
    // A finger id that begins again without having ended replaces its old record, so there is at
    // most one pointer per finger.
    std::erase_if(pointers_, [&](const Pointer& q) { return q.finger_id == t.finger_id; });
    Pointer p;
    p.finger_id = t.finger_id;
    p.press_position = t.position;
    UiGraphic* hit = graphic_at(t.position);
    Component* target = hit ? press_target_of(&hit->game_object()) : nullptr;
    GameObject* drags = hit ? drag_object_of(&hit->game_object()) : nullptr;
    p.press_target = target;
    p.drag_object = drags;
    auto* button = dynamic_cast<Button*>(target);
    // Remembered because interactable may change while the finger is down; touch_finished sends
    // pointer_up only if pointer_down was sent.
    p.down_fired = button && button->interactable;
    pointers_.push_back(p);

    // A finger on a gliding view stops it.
    if (drags)
        if (auto* view = drags->get_component<ScrollRect>(); view && view->is_active_and_enabled())
            view->velocity = {};
    if (button) {
        // Counts fingers on the button, even when it is not interactable; touch_finished takes one
        // off for each.
        ++button->presses_;
        if (button->interactable) button->pointer_down();
    } else if (auto* slider = dynamic_cast<Slider*>(target); slider && slider->interactable) {
        slider->set_value_from_point(t.position);
    }
}

void GuiService::touch_moved(Pointer& p, const Touch& t) {
    GameObject* target = p.drag_object.get();
    if (!target || !target->active_in_hierarchy()) return;
    const DragEvent e{t.position, t.delta_position, p.press_position, t.finger_id};
    if (!p.dragging) {
        auto* slider = target->get_component<Slider>();
        const bool at_once = slider && slider->is_active_and_enabled();
        // The distance is measured from where the finger went down, not from the last move, so
        // slow movement adds up too. A slider skips the threshold because it should follow the
        // finger at once.
        if (!at_once && Vector2::distance(t.position, p.press_position) < drag_threshold) return;
        // dragging enables the drag and drag_end events, while dragged rules out a click later,
        // even if the finger returns to the button.
        p.dragging = p.dragged = true;
        deliver_drag(*target, Callback::drag_begin, e);
        // The handlers may have switched the target off.
        if (!p.drag_object || !target->active_in_hierarchy()) return;
    }
    // The move that starts a drag also delivers its first drag event, straight after drag_begin.
    deliver_drag(*target, Callback::drag, e);
}

void GuiService::touch_finished(Pointer& p, const Touch& t) {
    const DragEvent e{t.position, t.delta_position, p.press_position, t.finger_id};
    if (p.dragging)
        if (GameObject* target = p.drag_object.get(); target && target->active_in_hierarchy())
            deliver_drag(*target, Callback::drag_end, e);
    auto* button = dynamic_cast<Button*>(p.press_target.get());
    if (!button) return;
    button->presses_ = std::max(0, button->presses_ - 1);
    // The button gets its pointer_up even when the touch was canceled or became a drag; only the
    // click below depends on those.
    if (p.down_fired && button->is_active_and_enabled()) button->pointer_up();
    // A click needs a normal end, no drag, and a button that can still be pressed. The hit test is
    // then repeated at the release point, so sliding off the button before letting go cancels the
    // click.
    if (t.phase != TouchPhase::ended || p.dragged || !button->can_press()) return;
    UiGraphic* hit = graphic_at(t.position);
    if (hit && press_target_of(&hit->game_object()) == button) button->click();
}

void GuiService::deliver_drag(GameObject& object, Callback kind, const DragEvent& e) {
    // The engine's own scroll view and slider react first, so the behaviours dispatched below
    // already see the new scroll position or slider value.
    if (auto* view = object.get_component<ScrollRect>()) {
        if (kind == Callback::drag_end)
            view->end_drag(e);  // also for a view switched off meanwhile, so it stops dragging
        else if (view->is_active_and_enabled())
            kind == Callback::drag_begin ? view->begin_drag(e) : view->drag(e);
    }
    if (kind == Callback::drag)
        if (auto* slider = object.get_component<Slider>(); slider && slider->can_press())
            slider->set_value_from_point(e.position);
    world_.dispatch(object, kind, false, [&](Behaviour& b) {
        if (kind == Callback::drag_begin)
            b.on_drag_begin(e);
        else if (kind == Callback::drag)
            b.on_drag(e);
        else
            b.on_drag_end(e);
    });
}

// Forgets which objects scripts were holding; a release event after an unload is then reported as
// not held.
void GuiService::on_scene_unloaded(World&) { scripted_presses_.clear(); }

// --- scripted UI events -----------------------------------------------------------------------------

std::optional<std::string> GuiService::element_centre(GameObject& object, Action action,
                                                      Vector2& centre) const {
    const std::string name = "\"" + object.name() + "\"";
    const char* verb = action == Action::press ? "press" : action == Action::release ? "release" : "click";
    if (!object.get_component<Button>() && !object.get_component<Slider>())
        return "object " + name + " has no button or slider to " + verb;
    auto* rt = object.get_component<RectTransform>();
    if (!rt) return "object " + name + " has no RectTransform, so it has no place on the screen";
    if (!rt->canvas()) return "object " + name + " is on no canvas, so it is not on the screen";
    // A screen point, y up, as touches use. It is worked out anew for each event, so a release
    // lands where the object is now, not where it was pressed.
    centre = rt->screen_rect().center();
    return std::nullopt;
}

// Returns a message when the event cannot be carried out, otherwise nullopt. Success means that
// the touch was injected, not that the object reacted: on_input still hit-tests the point, so a
// graphic on top of the object takes the press.
std::optional<std::string> GuiService::act(GameObject& object, Action action) {
    InputState& input = world_.input();
    if (action == Action::tap_screen_texture) {
        auto* texture = object.get_component<ScreenTexture>();
        if (!texture) return "object \"" + object.name() + "\" has no screen texture to tap";
        const Rect r = texture->screen_rect();
        if (!(r.width > 0 && r.height > 0))
            return "the screen texture of \"" + object.name() + "\" has no area to tap (see its pixel_inset)";
        // A press and its release: the release waits for the next snapshot.
        const int finger = new_finger();
        input.inject_touch(finger, TouchPhase::began, r.center());
        input.inject_touch(finger, TouchPhase::ended, r.center());
        return std::nullopt;
    }
    Vector2 centre;
    if (auto problem = element_centre(object, action, centre)) return problem;
    const std::uint64_t key = pack_handle(object.handle());
    switch (action) {
        case Action::press: {
            if (scripted_presses_.contains(key))
                return "\"" + object.name() + "\" is already held by an earlier press event";
            const int finger = new_finger();
            // The finger id is kept under the object's handle because the release comes as a
            // separate event and must end this same touch.
            scripted_presses_.emplace(key, finger);
            input.inject_touch(finger, TouchPhase::began, centre);
            return std::nullopt;
        }
        case Action::release: {
            auto it = scripted_presses_.find(key);
            if (it == scripted_presses_.end())
                return "\"" + object.name() + "\" is not held: a release follows a press event";
            input.inject_touch(it->second, TouchPhase::ended, centre);
            scripted_presses_.erase(it);
            return std::nullopt;
        }
        case Action::click: {
            const int finger = new_finger();
            input.inject_touch(finger, TouchPhase::began, centre);
            input.inject_touch(finger, TouchPhase::ended, centre);
            return std::nullopt;
        }
        case Action::tap_screen_texture:
            break;
    }
    return std::nullopt;
}

std::optional<std::string> GuiService::set_slider(GameObject& object, float value) {
    auto* slider = object.get_component<Slider>();
    if (!slider) return "object \"" + object.name() + "\" has no slider";
    // As a drag there: a slider that takes no drags keeps its value.
    if (slider->can_press()) slider->set_value(value);
    return std::nullopt;
}

}  // namespace engine
