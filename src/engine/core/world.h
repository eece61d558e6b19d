// The world: every object of the running game, the engine's services, and the frame loop.
//
// One world exists at a time (World::current()); game code reaches it through the facades of
// api.h. The world owns objects in a slot table with generations, keeps the name and tag indexes,
// the per-callback behaviour lists, the sequence scheduler, the clock, input, preferences, assets,
// templates and the content library, and runs the frame phases of frame_loop.h.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/behaviour.h"
#include "engine/core/frame_loop.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/service.h"
#include "engine/core/template_ref.h"
#include "engine/core/time.h"
#include "engine/input/input_state.h"
#include "engine/prefs/prefs_store.h"

namespace engine {

class ClassDesc;
class ClassRegistry;
class ContentLibrary;
class SequenceScheduler;
struct CompiledContent;
namespace content {
struct ContentError;
}

struct WorldOptions {
    std::filesystem::path content_root = "content";
    int screen_width = 1920;
    int screen_height = 1080;
    // Preference file; none keeps preferences in memory only.
    std::optional<std::filesystem::path> prefs_file = {};
    std::uint64_t random_seed = 1;
};

// A scene load in progress (see Scenes::load_async).
class AsyncLoad {
  public:
    const std::string& scene() const { return scene_; }
    // 0 .. 0.9 while loading; 1 once the scene has replaced the old one.
    float progress() const { return progress_; }
    bool is_done() const { return done_; }
    // The scene could not be loaded (unknown name, bad content) or another load replaced it.
    bool failed() const { return failed_; }

  private:
    friend class World;
    std::string scene_;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
    int steps_ = 0;
    std::uint64_t request_ = 0;
};

// What a scripted run's UI events need from the GUI service (installed with it).
class UiDriver {
  public:
    virtual ~UiDriver() = default;
    enum class Action { press, release, click, tap_screen_texture };
    // Performs the action as a touch on the object's UI element would; an error text when the object
    // has no element it applies to.
    virtual std::optional<std::string> act(GameObject& object, Action action) = 0;
    virtual std::optional<std::string> set_slider(GameObject& object, float value) = 0;
};

class World {
  public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& current();
    static World* current_or_null() noexcept;

    const WorldOptions& options() const { return options_; }

    // --- the frame -------------------------------------------------------------------------
    // One frame of `real_seconds` (headless runs use 1/25 s).
    void step_frame(double real_seconds = 1.0 / 25.0);
    void step_frame_us(std::int64_t real_us);
    FramePhase phase() const { return phase_; }
    // Frames started so far (the first frame is frame 1).
    std::uint64_t frame() const { return clock_.frame_count(); }
    // Observes each phase as it begins (the golden-order test, tracing).
    void set_phase_observer(std::function<void(FramePhase)> observer) {
        phase_observer_ = std::move(observer);
    }

    // --- services ----------------------------------------------------------------------------
    Clock& clock() { return clock_; }
    InputState& input() { return input_; }
    PrefsStore& prefs() { return *prefs_; }
    AssetLibrary& assets() { return assets_; }
    ContentLibrary& content() { return *content_; }
    SequenceScheduler& sequences() { return *sequences_; }
    Random& random() { return random_; }
    void add_service(std::unique_ptr<Service> service);
    template <class S>
    S* service() const {
        for (const auto& s : services_)
            if (auto* p = dynamic_cast<S*>(s.get())) return p;
        return nullptr;
    }
    void set_ui_driver(UiDriver* driver) { ui_driver_ = driver; }
    UiDriver* ui_driver() const { return ui_driver_; }

    int screen_width() const { return screen_width_; }
    int screen_height() const { return screen_height_; }
    void set_screen_size(int width, int height);

    // --- scenes ------------------------------------------------------------------------------
    const std::string& active_scene() const { return active_scene_; }
    // Loads a scene now, replacing the current one (outside the frame: start-up and tests).
    bool load_scene_now(std::string_view name);
    // Switches at the end of this frame; the last request of a frame wins. False (and an error in
    // the log) when there is no such scene or its content is broken.
    bool request_scene(std::string_view name);
    std::shared_ptr<AsyncLoad> request_scene_async(std::string_view name);
    bool scene_exists(std::string_view name) const;
    // Every content problem reported while running (loads, templates, assets).
    const std::vector<content::ContentError>& content_errors() const { return content_errors_; }
    void report_content_errors(const std::vector<content::ContentError>& errors);
    // The same for assets read on demand: to the running world, or to the log when none runs.
    static void report_to_current(const std::vector<content::ContentError>& errors);

    // --- objects -----------------------------------------------------------------------------
    GameObject& create_object(std::string name);
    // First active object with the name (or '/'-separated path of names), in creation order.
    GameObject* find(std::string_view name_or_path) const;
    // Like find, but falls back to the first inactive live object of that name (tools, traces).
    GameObject* find_any(std::string_view name) const;
    GameObject* find_with_tag(std::string_view tag) const;
    std::vector<GameObject*> find_all_with_tag(std::string_view tag) const;
    // Live root objects of the scene (kept-across-scene ones included), creation order.
    std::vector<GameObject*> roots() const;
    template <class T>
    std::vector<T*> find_objects_of_type() const;

    GameObject& instantiate(const GameObject& original, const Vector3* position = nullptr,
                            const Quaternion* rotation = nullptr, Transform* parent = nullptr);
    // The template by name, loaded on first use; empty (and an error) when it cannot be loaded.
    TemplateRef get_template(std::string_view name);

    // Takes effect at the next flush (phases 2 and 8, and the end of the frame).
    void destroy(GameObject& object);
    void destroy(Component& component);
    // After `seconds` of scaled game time.
    void destroy(GameObject& object, float seconds);
    void keep_across_scenes(GameObject& object);

    // Calls the named method on every behaviour of the object that has it. With require_receiver,
    // finding none is an error in the log.
    bool send_message(GameObject& object, std::string_view method, const MethodArg& arg = {},
                      bool require_receiver = false);
    // Delivers a per-object event (contacts, triggers, drags) to the object's behaviours that take
    // it; `include_disabled` also reaches disabled ones.
    template <class F>
    void dispatch(GameObject& object, Callback callback, bool include_disabled, F&& call);

    // --- application -------------------------------------------------------------------------
    void app_pause(bool paused);
    void app_quit();
    void request_quit() { quit_requested_ = true; }
    bool quit_requested() const { return quit_requested_; }

    // --- faults ------------------------------------------------------------------------------
    // Runs a callback inside the guard.
    template <class F>
    void guarded(Component& target, Callback callback, F&& call) noexcept;
    void report_fault(const Component& target, Callback callback, std::string_view what);

    // --- engine internals (loader, cloning, scheduler) -----------------------------------------
    Object* resolve(Handle h) const noexcept {
        if (h.index == 0 || h.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[h.index];
        return s.generation == h.generation ? s.object : nullptr;
    }
    std::string dead_description(Handle h) const;

    // A batch of new objects and components whose creation calls run together when it finishes:
    // every object made first, then every field set, then engine components activated, then the
    // behaviours' creation calls in creation order.
    class Construction {
      public:
        Construction(World& world, bool templates);
        ~Construction();
        Construction(const Construction&) = delete;
        Construction& operator=(const Construction&) = delete;
        GameObject& create(std::string name, Transform* parent);
        void configure(GameObject& object, std::string tag, int layer, bool active, bool keep_across_scenes);
        // nullptr if the class cannot be constructed.
        Component* attach(GameObject& object, const ClassDesc& desc);
        void finish();

      private:
        friend class World;
        World& world_;
        bool templates_;
        bool finished_ = false;
        std::vector<GameObject*> objects_;
        std::vector<Component*> components_;
    };

  private:
    friend class GameObject;
    friend class Behaviour;
    friend class SequenceScheduler;
    friend class Transform;
    struct Slot {
        Object* object = nullptr;
        std::unique_ptr<GameObject> owned;
        std::uint32_t generation = 0;
        std::string dead_name;
    };
    enum List {
        list_physics,
        list_frame,
        list_after,
        list_gui,
        list_camera,
        list_pause,
        list_quit,
        list_count
    };
    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>()(s); }
    };
    using Index = std::unordered_map<std::string, std::vector<GameObject*>, StringHash, std::equal_to<>>;

    void assign_slot(Object& object, std::unique_ptr<GameObject> owned);
    void free_slot(Object& object);
    GameObject& new_object(std::string name, Transform* parent, bool is_template);
    Component& attach_component(GameObject& object, std::unique_ptr<Component> component,
                                const ClassDesc* desc, std::uint32_t callbacks, Construction* batch);
    void finish_components(const std::vector<GameObject*>& objects,
                           const std::vector<Component*>& components);
    void refresh_activity(GameObject& root, std::vector<Component*>* newly_active);
    void activate_components(const std::vector<Component*>& components);
    void deactivate_component(Component& c);
    void index_add(Index& index, const std::string& key, GameObject& object);
    void index_remove(Index& index, const std::string& key, GameObject& object);
    void on_renamed(GameObject& object, const std::string& old_name);
    void on_retagged(GameObject& object, const std::string& old_tag);
    void on_reparented(GameObject& object);

    void flush_destroyed();
    void destroy_now(GameObject& object);
    void destroy_component_now(Component& c);
    void compact_lists();
    void unload_scene_objects();
    bool switch_scene(const std::string& name);
    void end_of_frame();
    void enter(FramePhase phase);
    void run_delayed_destroys();
    void end_bulk_removal();

    template <class F>
    void run_list(List list, F&& call, Callback callback);

    WorldOptions options_;
    Clock clock_;
    InputState input_;
    std::unique_ptr<PrefsStore> prefs_;
    AssetLibrary assets_;
    std::unique_ptr<ContentLibrary> content_;
    std::unique_ptr<SequenceScheduler> sequences_;
    Random random_;
    std::vector<std::unique_ptr<Service>> services_;
    UiDriver* ui_driver_ = nullptr;
    int screen_width_;
    int screen_height_;

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_slots_;
    std::uint64_t next_creation_order_ = 1;
    Index by_name_;
    Index by_tag_;
    std::vector<GameObject*> roots_;
    std::vector<Behaviour*> lists_[list_count];
    std::vector<Behaviour*> pending_start_;
    bool lists_dirty_ = false;
    // While a flush or an unload removes many objects, index and root entries are pruned once at
    // the end instead of one by one.
    bool bulk_removal_ = false;
    bool roots_dirty_ = false;
    std::unordered_set<std::string> stale_names_;
    std::unordered_set<std::string> stale_tags_;
    // Parents whose destroyed children are dropped from their lists when the flush ends.
    std::vector<Transform*> stale_parents_;
    // The world itself is going: no description is kept for the references left behind.
    bool tearing_down_ = false;
    std::vector<Handle> destroy_queue_;
    struct DelayedDestroy {
        Handle target;
        std::int64_t due_us;
        std::uint64_t min_frame;
    };
    std::vector<DelayedDestroy> delayed_destroys_;
    // Destroyed objects and components live until the end of their flush, so the behaviour lists
    // can be compacted without touching freed memory.
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::vector<std::unique_ptr<Component>> component_graveyard_;
    std::unordered_map<std::string, Ref<GameObject>, StringHash, std::equal_to<>> templates_;
    std::vector<std::string> templates_loading_;

    std::string active_scene_;
    struct SceneRequest {
        std::string scene;
        std::uint64_t order = 0;
    };
    std::optional<SceneRequest> scene_request_;
    std::vector<std::shared_ptr<AsyncLoad>> async_loads_;
    std::uint64_t request_counter_ = 0;
    std::vector<content::ContentError> content_errors_;
    std::unordered_set<std::string> reported_content_;

    std::unordered_set<std::string> reported_faults_;
    FramePhase phase_ = FramePhase::idle;
    std::function<void(FramePhase)> phase_observer_;
    bool quit_requested_ = false;
    bool quit_dispatched_ = false;
};

template <class F>
void World::guarded(Component& target, Callback callback, F&& call) noexcept {
    try {
        call();
    } catch (const std::exception& e) {
        report_fault(target, callback, e.what());
    } catch (...) {
        report_fault(target, callback, "unknown exception");
    }
}

template <class F>
void World::dispatch(GameObject& object, Callback callback, bool include_disabled, F&& call) {
    const std::uint32_t bit = callback_bit(callback);
    // Index loop: a handler may add components to its own object.
    for (std::size_t i = 0; i < object.components().size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(object.components()[i].get());
        if (!b || !(b->callbacks_ & bit) || !b->created_ || b->removing_) continue;
        if (!include_disabled && !b->enabled_) continue;
        if (!object.active_in_hierarchy()) return;
        guarded(*b, callback, [&] { call(*b); });
    }
}

template <class T>
std::vector<T*> World::find_objects_of_type() const {
    std::vector<T*> out;
    for (const Slot& s : slots_) {
        auto* go = dynamic_cast<GameObject*>(s.object);
        if (!go || !go->active_in_hierarchy()) continue;
        for (T* t : go->get_components<T>()) out.push_back(t);
    }
    std::sort(out.begin(), out.end(), [](T* a, T* b) { return a->creation_order() < b->creation_order(); });
    return out;
}

}  // namespace engine
