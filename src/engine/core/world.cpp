/*
 * Owns the objects of a running game and drives each frame through its phases. Objects and
 * components sit in numbered slots with a generation, and handles resolve through that table, so a
 * handle to something destroyed yields null. New objects are linked into the tree first, then
 * refresh_activity() works out what is active and activate_components() makes the calls.
 * Destruction is queued and carried out by flush_destroyed() at set points, with memory freed at
 * the end of the flush. Requested scene switches wait for the end of the frame.
 */
#include "engine/core/world.h"

#include <algorithm>

#include "engine/core/assert.h"
#include "engine/core/content.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/sequence_scheduler.h"

namespace engine {

namespace {
World* g_current = nullptr;
std::uint32_t g_next_generation = 1;  // process-wide, so stale references never match

// Skips 0 when the counter wraps, because free_slot() marks an empty slot with generation 0.
std::uint32_t next_generation() {
    std::uint32_t g = g_next_generation++;
    if (g_next_generation == 0) g_next_generation = 1;
    return g;
}
}  // namespace

std::string_view phase_name(FramePhase phase) {
    switch (phase) {
        case FramePhase::idle:
            return "idle";
        case FramePhase::physics:
            return "physics";
        case FramePhase::early_flush:
            return "early flush";
        case FramePhase::input:
            return "input";
        case FramePhase::first_frame:
            return "first frame";
        case FramePhase::per_frame:
            return "per frame";
        case FramePhase::sequences:
            return "sequences";
        case FramePhase::after_frame:
            return "after frame";
        case FramePhase::late_flush:
            return "late flush";
        case FramePhase::paint:
            return "paint";
        case FramePhase::end_of_frame:
            return "end of frame";
    }
    return "?";
}

std::string_view callback_name(Callback c) {
    switch (c) {
        case Callback::create:
            return "creation call";
        case Callback::first_frame:
            return "first-frame call";
        case Callback::frame:
            return "per-frame call";
        case Callback::physics_step:
            return "physics-step call";
        case Callback::after_frame:
            return "after-frame call";
        case Callback::contact_begin:
            return "contact begin";
        case Callback::contact_end:
            return "contact end";
        case Callback::trigger_enter:
            return "trigger enter";
        case Callback::trigger_stay:
            return "trigger stay";
        case Callback::trigger_exit:
            return "trigger exit";
        case Callback::gui:
            return "GUI paint";
        case Callback::app_pause:
            return "application pause";
        case Callback::app_quit:
            return "application quit";
        case Callback::camera_image:
            return "camera image finished";
        case Callback::drag_begin:
            return "drag begin";
        case Callback::drag:
            return "drag";
        case Callback::drag_end:
            return "drag end";
        case Callback::sequence:
            return "sequence step";
        case Callback::delayed_call:
            return "delayed call";
        case Callback::message:
            return "message";
        case Callback::count:
            break;
    }
    return "callback";
}

// Handles that outlive the world resolve to null here instead of reaching a slot table that is
// gone.
Object* detail::resolve(Handle h) noexcept { return g_current ? g_current->resolve(h) : nullptr; }

// The message depends on what is still known: a null handle was never set, a free slot still has
// the description of what died in it, and a slot since reused leaves only the class label.
void detail::throw_missing(Handle h, const std::type_info& expected) {
    std::string what = g_current && !h.is_null() ? g_current->dead_description(h) : std::string();
    if (h.is_null())
        throw MissingObject("a " + std::string(class_label(expected)) +
                            " reference that was never set was used");
    throw MissingObject((what.empty() ? "a " + std::string(class_label(expected)) : what) +
                        " was used after it was destroyed (test the reference before using it)");
}

// --- construction -------------------------------------------------------------------------

World::World(WorldOptions options)
    : options_(std::move(options)),
      prefs_(options_.prefs_file ? std::make_unique<PrefsStore>(*options_.prefs_file)
                                 : std::make_unique<PrefsStore>()),
      assets_(options_.content_root),
      content_(std::make_unique<ContentLibrary>(options_.content_root)),
      sequences_(std::make_unique<SequenceScheduler>(*this)),
      random_(options_.random_seed),
      screen_width_(options_.screen_width),
      screen_height_(options_.screen_height) {
    ENGINE_ASSERT(g_current == nullptr, "only one world can exist at a time");
    // Set after the member initialisers have run, so their constructors cannot reach this world
    // through World::current().
    g_current = this;
    // Slot 0 is never handed out, so index 0 can stand for no object; dead_description() and the
    // teardown loop both leave it out.
    slots_.resize(1);
    ClassRegistry::instance();
}

World::~World() {
    // Set before anything is removed: refresh_activity() then leaves the indexes alone, and
    // free_slot() neither builds descriptions nor offers slots for reuse.
    tearing_down_ = true;
    // Services are told while the objects still stand, and are freed only after them, so
    // on_removing() hooks run with the services alive.
    for (auto& s : services_) s->on_world_teardown(*this);
    by_name_.clear();
    by_tag_.clear();
    graveyard_.reserve(slots_.size());
    bulk_removal_ = true;
    // Only objects own their slot's memory; components' slots are not looked into.
    for (std::size_t i = 1; i < slots_.size(); ++i) {
        GameObject* go = slots_[i].owned.get();
        // Starts from roots only, since destroy_now() takes the children along. Scanning slots
        // instead of roots_ also reaches the roots of templates, which roots_ does not list.
        if (go && !go->transform().parent()) destroy_now(*go);
    }
    // Frees the dead objects while the scheduler and services still exist; g_current is cleared
    // last, so handles can be resolved until then.
    end_bulk_removal();
    sequences_.reset();
    services_.clear();
    g_current = nullptr;
}

World& World::current() {
    ENGINE_ASSERT(g_current != nullptr, "no world exists");
    return *g_current;
}

World* World::current_or_null() noexcept { return g_current; }

// The order of adding is the order in which the service hooks are called.
void World::add_service(std::unique_ptr<Service> service) { services_.push_back(std::move(service)); }

void World::set_screen_size(int width, int height) {
    screen_width_ = width > 0 ? width : 1;
    screen_height_ = height > 0 ? height : 1;
}

// Takes the most recently freed slot before growing the table. The fresh generation is what stops
// old handles from matching a reused slot. Only game objects pass `owned`; a component belongs to
// its object's components_. Growing can move the table, so no Slot reference may be held across
// this call.
void World::assign_slot(Object& object, std::unique_ptr<GameObject> owned) {
    std::uint32_t index;
    if (!free_slots_.empty()) {
        index = free_slots_.back();
        free_slots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[index];
    s.object = &object;
    s.owned = std::move(owned);
    s.generation = next_generation();
    s.dead_name.clear();
    object.handle_ = {index, s.generation};
    object.creation_order_ = next_creation_order_++;
}

// From here on the handle no longer resolves, though the object itself lives on in a graveyard
// until end_bulk_removal(). The description is taken now, while there is still an object to
// describe.
void World::free_slot(Object& object) {
    Slot& s = slots_[object.handle_.index];
    if (!tearing_down_) s.dead_name = object.describe();
    s.object = nullptr;
    s.generation = 0;
    if (!tearing_down_) free_slots_.push_back(object.handle_.index);
}

std::string World::dead_description(Handle h) const {
    if (h.index == 0 || h.index >= slots_.size()) return {};
    const Slot& s = slots_[h.index];
    // The slot may have been reused since; the name is only a hint then.
    return s.object ? std::string() : s.dead_name;
}

// Links a bare object and its transform into the tree without any callback or activation. The
// caller must see to refresh_activity() and activate_components() later, as create_object() and
// Construction::finish() do.
GameObject& World::new_object(std::string name, Transform* parent, bool is_template) {
    auto owned = std::make_unique<GameObject>();
    GameObject& go = *owned;
    go.world_ = this;
    go.name_ = std::move(name);
    go.is_template_ = is_template;
    // The object takes its creation order before its transform and before any child made under it.
    // Construction::finish() relies on parents being older than their children within a batch.
    assign_slot(go, std::move(owned));
    auto t = std::make_unique<Transform>();
    t->owner_ = &go;
    assign_slot(*t, nullptr);
    go.transform_ = t.get();
    go.components_.push_back(std::move(t));
    if (parent) {
        go.transform_->parent_ = parent;
        parent->children_.push_back(go.transform_);
    } else if (!is_template) {
        // Appending keeps roots_ sorted by creation order, as the new object is the youngest; the
        // binary search in on_reparented() needs that.
        roots_.push_back(&go);
    }
    return go;
}

GameObject& World::create_object(std::string name) {
    GameObject& go = new_object(std::move(name), nullptr, false);
    std::vector<Component*> newly;
    refresh_activity(go, &newly);
    activate_components(newly);
    return go;
}

Component& World::attach_component(GameObject& object, std::unique_ptr<Component> component,
                                   const ClassDesc* desc, std::uint32_t callbacks, Construction* batch) {
    Component& c = *component;
    c.owner_ = &object;
    c.desc_ = desc;
    assign_slot(c, nullptr);
    object.components_.push_back(std::move(component));
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        b->callbacks_ = desc ? desc->callbacks() : callbacks;
        // Behaviours on templates join no call list, so the frame never reaches them.
        if (!object.is_template_) {
            auto add = [&](Callback cb, List list) {
                if (b->callbacks_ & callback_bit(cb)) lists_[list].push_back(b);
            };
            add(Callback::physics_step, list_physics);
            add(Callback::frame, list_frame);
            add(Callback::after_frame, list_after);
            add(Callback::gui, list_gui);
            add(Callback::camera_image, list_camera);
            add(Callback::app_pause, list_pause);
            add(Callback::app_quit, list_quit);
        }
    }
    // In a batch, on_attached() and activation wait for finish(), when the whole tree exists and
    // its fields can be filled in. Outside one, both happen before this call returns.
    if (batch) {
        batch->components_.push_back(&c);
    } else {
        c.on_attached();
        if (object.active_in_hierarchy_) activate_components({&c});
    }
    return c;
}

// Works from the top down: an object is active if it is no template, is switched on itself and has
// an active parent or none. Deactivation takes effect at once, but components to be activated are
// only gathered in newly_active. The caller activates them once the whole subtree is settled, so
// creation calls see a consistent tree. Indexes and components are touched only where the state
// changes.
void World::refresh_activity(GameObject& go, std::vector<Component*>* newly_active) {
    Transform* parent = go.transform_->parent_;
    bool parent_active = parent ? parent->game_object().active_in_hierarchy_ : true;
    bool now = !go.is_template_ && go.active_self_ && parent_active;
    if (now != go.active_in_hierarchy_) {
        go.active_in_hierarchy_ = now;
        if (now) {
            index_add(by_name_, go.name_, go);
            index_add(by_tag_, go.tag_, go);
            if (newly_active)
                for (auto& c : go.components_)
                    if (!c->live_active_ && !c->removing_) newly_active->push_back(c.get());
        } else {
            if (tearing_down_) {
                // The indexes were let go with the world.
            } else if (bulk_removal_) {
                // Pruned in one pass per list when the flush ends.
                stale_names_.insert(go.name_);
                stale_tags_.insert(go.tag_);
            } else {
                index_remove(by_name_, go.name_, go);
                index_remove(by_tag_, go.tag_, go);
            }
            for (auto& c : go.components_) deactivate_component(*c);
        }
    }
    // Goes on below an unchanged object too, because a child's own state may still be out of date.
    // An index keeps working if an on_deactivated() hook changes children_, where an iterator
    // would not.
    for (std::size_t i = 0; i < go.transform_->children_.size(); ++i) {
        GameObject& child = go.transform_->children_[i]->game_object();
        if (!child.dead_) refresh_activity(child, newly_active);
    }
}

// Works on a sorted copy, so calls come in creation order however the list was gathered. A call
// made here can switch off, activate or remove something later in the list, which is why each
// component's state is tested again just before its turn.
void World::activate_components(const std::vector<Component*>& list) {
    if (list.empty()) return;
    std::vector<Component*> sorted = list;
    std::sort(sorted.begin(), sorted.end(),
              [](Component* a, Component* b) { return a->creation_order() < b->creation_order(); });
    // Engine components first, so behaviours' creation calls find them working.
    for (Component* c : sorted) {
        if (dynamic_cast<Behaviour*>(c) || c->live_active_ || c->removing_ ||
            !c->owner_->active_in_hierarchy_)
            continue;
        c->live_active_ = true;
        c->on_activated();
    }
    for (Component* c : sorted) {
        auto* b = dynamic_cast<Behaviour*>(c);
        if (!b || b->live_active_ || b->removing_ || !b->owner_->active_in_hierarchy_) continue;
        b->live_active_ = true;
        if (!b->created_) {
            // Set before the call and never cleared here, so a behaviour that is switched off and
            // on again gets neither a second on_create() nor a second entry in pending_start_.
            b->created_ = true;
            b->created_frame_ = frame();
            pending_start_.push_back(b);
            if (b->callbacks_ & callback_bit(Callback::create))
                guarded(*b, Callback::create, [b] { b->on_create(); });
        }
    }
}

// The flag is cleared before the hooks run, so a nested deactivation returns at once. A behaviour
// has its sequences stopped; other components get on_deactivated().
void World::deactivate_component(Component& c) {
    if (!c.live_active_) return;
    c.live_active_ = false;
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        sequences_->stop_owner(*b, false);
    } else {
        c.on_deactivated();
    }
}

// Lists stay in creation order, so the front is the oldest active object with that key. With
// orders 3 and 9 listed, an object of order 5 finds 9 by upper_bound and goes in before it.
void World::index_add(Index& index, const std::string& key, GameObject& object) {
    auto& list = index[key];
    auto pos =
        std::upper_bound(list.begin(), list.end(), object.creation_order(),
                         [](std::uint64_t order, GameObject* o) { return order < o->creation_order(); });
    list.insert(pos, &object);
}

// Creation orders are unique, so lower_bound lands on the object itself or shows that it is not
// listed. A list left empty is dropped with its key.
void World::index_remove(Index& index, const std::string& key, GameObject& object) {
    auto it = index.find(key);
    if (it == index.end()) return;
    auto& list = it->second;
    auto pos =
        std::lower_bound(list.begin(), list.end(), object.creation_order(),
                         [](GameObject* o, std::uint64_t order) { return o->creation_order() < order; });
    if (pos != list.end() && *pos == &object) list.erase(pos);
    if (list.empty()) index.erase(it);
}

// The object must already carry its new name. An inactive object is in no index, so there is
// nothing to move; refresh_activity() files it under the current name when it becomes active.
void World::on_renamed(GameObject& object, const std::string& old_name) {
    if (!object.active_in_hierarchy_) return;
    index_remove(by_name_, old_name, object);
    index_add(by_name_, object.name_, object);
}

void World::on_retagged(GameObject& object, const std::string& old_tag) {
    if (!object.active_in_hierarchy_) return;
    index_remove(by_tag_, old_tag, object);
    index_add(by_tag_, object.tag_, object);
}

// Runs after the links have changed, so parent_ is the new parent. A move under an inactive parent
// switches the subtree off, and a move out from under one can switch it on and run creation calls.
void World::on_reparented(GameObject& object) {
    if (object.is_template_) return;
    std::erase(roots_, &object);
    if (!object.transform_->parent_) {
        auto pos =
            std::upper_bound(roots_.begin(), roots_.end(), object.creation_order(),
                             [](std::uint64_t order, GameObject* o) { return order < o->creation_order(); });
        roots_.insert(pos, &object);
    }
    std::vector<Component*> newly;
    refresh_activity(object, &newly);
    activate_components(newly);
}

// --- batches --------------------------------------------------------------------------------

World::Construction::Construction(World& world, bool templates) : world_(world), templates_(templates) {}

// A batch that was never finished still has its objects in the tree, so they are attached and
// activated here.
World::Construction::~Construction() {
    if (!finished_) finish();
}

GameObject& World::Construction::create(std::string name, Transform* parent) {
    GameObject& go = world_.new_object(std::move(name), parent, templates_);
    objects_.push_back(&go);
    return go;
}

// Plain writes that update no index and no activity. They belong before finish(), which files the
// object under its final tag.
void World::Construction::configure(GameObject& object, std::string tag, int layer, bool active,
                                    bool keep_across_scenes) {
    object.tag_ = std::move(tag);
    object.layer_ = layer;
    object.active_self_ = active;
    object.keep_across_scenes_ = keep_across_scenes;
}

Component* World::Construction::attach(GameObject& object, const ClassDesc& desc) {
    auto c = desc.create();
    if (!c) return nullptr;
    return &world_.attach_component(object, std::move(c), &desc, desc.callbacks(), this);
}

void World::Construction::finish() {
    if (finished_) return;
    finished_ = true;
    // Every component of the batch is attached before the first one is activated. Templates stop
    // after this step, since they are never active.
    for (Component* c : components_) c->on_attached();
    if (templates_) return;
    // The batch made its objects one after another, parents first: an object whose parent is
    // older than the batch is the root of a new subtree.
    std::vector<Component*> newly;
    const std::uint64_t first = objects_.empty() ? 0 : objects_.front()->creation_order();
    for (GameObject* go : objects_) {
        Transform* parent = go->transform_->parent_;
        // If the batch begins at creation order 40, an object whose parent has order 12 starts a
        // subtree. One whose parent has order 43 is skipped, because refresh_activity() reaches it
        // from above.
        if (!parent || parent->game_object().creation_order() < first) world_.refresh_activity(*go, &newly);
    }
    world_.activate_components(newly);
}

// --- lookup ---------------------------------------------------------------------------------

GameObject* World::find(std::string_view name_or_path) const {
    // A plain name gives the oldest active object of that name. "a/b" looks for b under any active
    // object a, while "/a/b" accepts a only if it has no parent.
    auto slash = name_or_path.find('/');
    if (slash == std::string_view::npos) {
        auto it = by_name_.find(name_or_path);
        return it == by_name_.end() || it->second.empty() ? nullptr : it->second.front();
    }
    bool root_only = slash == 0;
    if (root_only) {
        name_or_path.remove_prefix(1);
        slash = name_or_path.find('/');
    }
    std::string_view first = name_or_path.substr(0, slash);
    std::string_view rest =
        slash == std::string_view::npos ? std::string_view() : name_or_path.substr(slash + 1);
    auto it = by_name_.find(first);
    if (it == by_name_.end()) return nullptr;
    // Candidates are tried from oldest to youngest, so "a/b" can succeed under the second a when
    // the first has no b. Transform::find() also returns inactive objects, so the result is
    // tested; an inactive match sends the search on to the next candidate.
    for (GameObject* candidate : it->second) {
        if (root_only && candidate->transform_->parent_) continue;
        if (rest.empty()) return candidate;
        if (Transform* t = candidate->transform_->find(rest); t && t->game_object().active_in_hierarchy_)
            return &t->game_object();
    }
    return nullptr;
}

// Falls back to a scan of the whole slot table when nothing active matches, so a miss costs time
// in proportion to its size. Slots are reused, so their order says nothing about age and the
// creation orders are compared. The fallback compares whole names, so a path can match only
// through find().
GameObject* World::find_any(std::string_view name) const {
    if (GameObject* active = find(name)) return active;
    GameObject* best = nullptr;
    for (const Slot& s : slots_) {
        auto* go = dynamic_cast<GameObject*>(s.object);
        if (go && !go->is_template_ && go->name_ == name &&
            (!best || go->creation_order() < best->creation_order()))
            best = go;
    }
    return best;
}

GameObject* World::find_with_tag(std::string_view tag) const {
    auto it = by_tag_.find(tag);
    return it == by_tag_.end() || it->second.empty() ? nullptr : it->second.front();
}

// Returns a copy, so the caller can switch objects on and off while walking it without disturbing
// the index.
std::vector<GameObject*> World::find_all_with_tag(std::string_view tag) const {
    auto it = by_tag_.find(tag);
    return it == by_tag_.end() ? std::vector<GameObject*>() : it->second;
}

std::vector<GameObject*> World::roots() const { return roots_; }

// --- instantiate ------------------------------------------------------------------------------

GameObject& World::instantiate(const GameObject& original, const Vector3* position,
                               const Quaternion* rotation, Transform* parent) {
    // Copies in two passes. The first builds the whole tree and notes which new handle stands for
    // each old one; the second copies field values and redirects references. One pass would not
    // do, since a field can refer to an object that is copied later.
    ENGINE_ASSERT(!parent || !parent->game_object().is_template(), "cannot instantiate into a template");
    // The batch holds back attachment and activation, so no creation call runs on a copy whose
    // fields are still unset.
    Construction batch(*this, false);
    RefRemap remap;
    std::vector<std::pair<Component*, const Component*>> copies;

    auto clone = [&](auto&& self, const GameObject& src, Transform* new_parent, bool is_root) -> GameObject& {
        GameObject& go = batch.create(is_root ? src.name() + "(Clone)" : src.name(), new_parent);
        go.tag_ = src.tag_;
        go.layer_ = src.layer_;
        go.active_self_ = src.active_self_;
        go.transform_->local_position_ = src.transform_->local_position_;
        go.transform_->local_rotation_ = src.transform_->local_rotation_;
        go.transform_->local_scale_ = src.transform_->local_scale_;
        go.transform_->changed();
        remap[pack_handle(src.handle())] = go.handle();
        remap[pack_handle(src.transform_->handle())] = go.transform_->handle();
        for (const auto& c : src.components_) {
            // new_object() has already made the copy's transform, and components on their way out
            // are not carried over.
            if (c.get() == src.transform_ || c->removing_) continue;
            const ClassDesc* desc = c->desc_;
            if (!desc) {
                log::warning("instantiate ", src.describe(), ": ", c->type_name(),
                             " is not a registered class and is not copied");
                continue;
            }
            Component* copy = batch.attach(go, *desc);
            if (!copy) continue;
            remap[pack_handle(c->handle())] = copy->handle();
            copies.emplace_back(copy, c.get());
        }
        for (Transform* child : src.transform_->children_)
            self(self, child->game_object(), go.transform_, false);
        return go;
    };
    GameObject& root = clone(clone, original, parent, true);
    for (auto [copy, src] : copies) {
        for (const auto& f : copy->desc_->fields()) {
            // The copied value still holds handles into the original tree; the remap that follows
            // points them at the copies, so it must come second.
            f->copy(*copy, *src);
            f->remap(*copy, remap);
        }
        // The switch is written directly rather than through a setter, and before finish(), so the
        // copy goes into activation with the original's state.
        if (auto* b = dynamic_cast<Behaviour*>(copy))
            b->enabled_ = static_cast<const Behaviour*>(src)->enabled_;
        if (auto* t = dynamic_cast<SwitchableComponent*>(copy))
            t->enabled_ = static_cast<const SwitchableComponent*>(src)->enabled_;
        copy->on_cloned_from(*src);
    }
    // These are world values, converted through the new parent by the setters. They are applied
    // before finish(), so on_create() already sees the final pose.
    if (position) root.transform_->set_position(*position);
    if (rotation) root.transform_->set_rotation(*rotation);
    batch.finish();
    return root;
}

TemplateRef World::get_template(std::string_view name) {
    if (auto it = templates_.find(name); it != templates_.end()) {
        // An entry whose root has been destroyed tests false; it is dropped and the template is
        // built again below.
        if (it->second) return TemplateRef(std::string(name), it->second);
        templates_.erase(it);
    }
    std::vector<content::ContentError> errors;
    const CompiledContent* compiled = content_->template_content(name, errors);
    report_content_errors(errors);
    if (!compiled) return {};
    // The root is entered from inside the build, so a lookup of the same name made after that
    // point, even during the build, finds it instead of building a second one.
    GameObject* root = content_->build_template(
        *this, *compiled, [&](GameObject& r) { templates_[std::string(name)] = Ref<GameObject>(r); });
    return root ? TemplateRef(std::string(name), Ref<GameObject>(root)) : TemplateRef();
}

// --- destruction --------------------------------------------------------------------------------

void World::destroy(GameObject& object) {
    // The flag keeps an object from being queued twice. The queue holds handles rather than
    // pointers, so an object that has already gone with its parent is skipped by the flush.
    if (object.destroy_requested_) return;
    object.destroy_requested_ = true;
    destroy_queue_.push_back(object.handle());
}

void World::destroy(Component& component) {
    ENGINE_ASSERT(
        &component != component.owner_->transform_,
        "a transform cannot be destroyed on its own; destroy its object " + component.owner_->describe());
    // Queuing a component twice does no harm: its handle no longer resolves after the first
    // removal, and the flush passes over it.
    destroy_queue_.push_back(component.handle());
}

void World::destroy(GameObject& object, float seconds) {
    if (!(seconds > 0)) {
        destroy(object);
        return;
    }
    // The due time is scaled game time, so a time scale of 0 holds it back. A call made during the
    // sequences phase of frame 10 gets min_frame 11, because run_delayed_destroys() comes later in
    // that same phase. Otherwise a delay that rounds to 0 us, such as 1e-7 s, would end within the
    // frame.
    delayed_destroys_.push_back({object.handle(), clock_.time_us() + Clock::to_us(seconds),
                                 frame() + (phase_ == FramePhase::sequences ? 1u : 0u)});
}

// The mark goes on the root because unload_scene_objects() tests only roots, so the whole tree
// around the object is kept.
void World::keep_across_scenes(GameObject& object) {
    GameObject* root = &object.transform_->root().game_object();
    root->keep_across_scenes_ = true;
}

void World::flush_destroyed() {
    if (destroy_queue_.empty() && !lists_dirty_) return;
    bulk_removal_ = true;
    // Hooks run during removal can queue more, so this repeats until nothing is left. Swapping the
    // queue out first lets destroy() append while the loop walks the old entries.
    while (!destroy_queue_.empty()) {
        std::vector<Handle> queue;
        queue.swap(destroy_queue_);
        for (Handle h : queue) {
            Object* o = resolve(h);
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o))
                destroy_now(*go);
            else
                destroy_component_now(static_cast<Component&>(*o));
        }
    }
    end_bulk_removal();
}

// Drops every pointer to the dead in one pass per list, however many went. The graveyards must be
// emptied last: the tests above them read flags from dead objects, and a stale parent may itself
// be among the dead.
void World::end_bulk_removal() {
    bulk_removal_ = false;
    auto prune = [](Index& index, std::unordered_set<std::string>& keys) {
        for (const auto& key : keys) {
            auto it = index.find(key);
            if (it == index.end()) continue;
            // Objects merely switched off during the flush are noted as stale too, so the test is
            // for activity and not for dead_.
            std::erase_if(it->second, [](GameObject* o) { return !o->active_in_hierarchy_; });
            if (it->second.empty()) index.erase(it);
        }
        keys.clear();
    };
    prune(by_name_, stale_names_);
    prune(by_tag_, stale_tags_);
    if (roots_dirty_) {
        std::erase_if(roots_, [](GameObject* o) { return o->dead_; });
        roots_dirty_ = false;
    }
    for (Transform* parent : stale_parents_) {
        std::erase_if(parent->children_, [](Transform* c) { return c->game_object().dead_; });
        parent->dead_children_ = false;
    }
    stale_parents_.clear();
    if (lists_dirty_) compact_lists();
    graveyard_.clear();
    component_graveyard_.clear();
}

// Unlinks the object, deactivates its whole subtree, then tears it down with children before
// parents. Memory is not freed here, since call lists and child lists may still point into the
// subtree until end_bulk_removal().
void World::destroy_now(GameObject& object) {
    // Off the tree in one piece, then everything in it leaves the active hierarchy.
    Transform& t = *object.transform_;
    if (t.parent_) {
        if (!bulk_removal_) {
            std::erase(t.parent_->children_, &t);
        } else if (!t.parent_->dead_children_) {
            // Many siblings may go in one flush: the parent's list is pruned once at its end.
            t.parent_->dead_children_ = true;
            stale_parents_.push_back(t.parent_);
        }
        t.parent_ = nullptr;
        t.changed();
    } else if (!object.is_template_) {
        roots_dirty_ = true;  // pruned when the flush ends
    }
    // With its own switch off, the refresh makes the whole subtree inactive, so its components are
    // deactivated before the first on_removing(). Nothing can become active on the way, hence the
    // null list.
    object.active_self_ = false;
    refresh_activity(object, nullptr);

    auto teardown = [&](auto&& self, GameObject& go) -> void {
        for (Transform* child : go.transform_->children_)
            if (!child->game_object().dead_) self(self, child->game_object());
        // Goes in reverse order of attachment. The transform was added first by new_object() and
        // so goes last, which leaves it in place for the other components' on_removing() hooks.
        for (auto it = go.components_.rbegin(); it != go.components_.rend(); ++it) {
            Component& c = **it;
            c.removing_ = true;
            if (auto* b = dynamic_cast<Behaviour*>(&c)) {
                if (sequences_) sequences_->stop_owner(*b, true);
                lists_dirty_ = true;
            }
            c.on_removing();
            free_slot(c);
        }
        go.dead_ = true;
        Slot& s = slots_[go.handle_.index];
        // Ownership passes from the slot to the graveyard, so the slot can be reused while the
        // object's memory lasts until the flush ends.
        std::unique_ptr<GameObject> owned = std::move(s.owned);
        free_slot(go);
        graveyard_.push_back(std::move(owned));
    };
    teardown(teardown, object);
}

void World::destroy_component_now(Component& c) {
    GameObject& go = *c.owner_;
    // Set first, so activation, run_list() and message delivery all pass over the component from
    // here on.
    c.removing_ = true;
    deactivate_component(c);
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        sequences_->stop_owner(*b, true);
        lists_dirty_ = true;
    }
    c.on_removing();
    free_slot(c);
    // Moves the component out of its object but keeps it alive in the graveyard, because lists_
    // and pending_start_ may point to it until compact_lists() has run.
    for (auto it = go.components_.begin(); it != go.components_.end(); ++it)
        if (it->get() == &c) {
            component_graveyard_.push_back(std::move(*it));
            go.components_.erase(it);
            break;
        }
}

// Reads flags from removed behaviours, so it has to run before the graveyards are emptied.
void World::compact_lists() {
    for (auto& list : lists_) std::erase_if(list, [](Behaviour* b) { return b->removing_; });
    std::erase_if(pending_start_, [](Behaviour* b) { return b->removing_ || b->started_; });
    lists_dirty_ = false;
}

void World::unload_scene_objects() {
    // Collected beforehand, because hooks run during removal may change roots_.
    std::vector<GameObject*> doomed;
    for (GameObject* root : roots_)
        if (!root->keep_across_scenes_) doomed.push_back(root);
    bulk_removal_ = true;
    for (GameObject* go : doomed) destroy_now(*go);
    flush_destroyed();
    // Needed even after the flush, which returns early when nothing is queued and no list is
    // dirty; bulk_removal_ would then stay set and the dead would not be freed.
    end_bulk_removal();
}

// --- scenes ---------------------------------------------------------------------------------

void World::report_content_errors(const std::vector<content::ContentError>& errors) {
    for (const auto& e : errors) {
        // The same file's problems come back each time it is asked for; say each once.
        if (!reported_content_.insert(e.format()).second) continue;
        if (e.warning)
            log::warning(e.format());
        else
            log::error(e.format());
        content_errors_.push_back(e);
    }
}

// Without a world there is no record of what has been reported, so the same problem is logged
// again on each call.
void World::report_to_current(const std::vector<content::ContentError>& errors) {
    if (World* world = current_or_null())
        world->report_content_errors(errors);
    else
        for (const auto& e : errors) e.warning ? log::warning(e.format()) : log::error(e.format());
}

bool World::scene_exists(std::string_view name) const { return content_->scene_exists(name); }

bool World::switch_scene(const std::string& name) {
    std::vector<content::ContentError> errors;
    const CompiledContent* compiled = content_->scene_content(name, errors);
    report_content_errors(errors);
    // Content is checked before anything is unloaded, so a scene that fails to compile leaves the
    // current one running.
    if (!compiled) return false;
    unload_scene_objects();
    for (auto& s : services_) s->on_scene_unloaded(*this);
    // Changed before the build, so code that runs while the new scene is built reads the new name.
    active_scene_ = name;
    content_->build_scene(*this, *compiled);
    return true;
}

bool World::load_scene_now(std::string_view name) {
    ENGINE_ASSERT(phase_ == FramePhase::idle, "load_scene_now is for use between frames; use request_scene");
    return switch_scene(std::string(name));
}

// Compiles now so that the caller learns of a failure at once, but leaves the switch to
// end_of_frame(). A later request replaces this one, and the counter ranks it against asynchronous
// loads.
bool World::request_scene(std::string_view name) {
    std::vector<content::ContentError> errors;
    const CompiledContent* compiled = content_->scene_content(name, errors);
    report_content_errors(errors);
    if (!compiled) return false;
    scene_request_ = SceneRequest{std::string(name), ++request_counter_};
    return true;
}

// The result is never null: a failure shows as failed_ on the returned operation, which is then
// not queued.
std::shared_ptr<AsyncLoad> World::request_scene_async(std::string_view name) {
    auto op = std::make_shared<AsyncLoad>();
    op->scene_ = std::string(name);
    std::vector<content::ContentError> errors;
    const CompiledContent* compiled = content_->scene_content(name, errors);
    report_content_errors(errors);
    if (!compiled) {
        op->failed_ = true;
        return op;
    }
    op->request_ = ++request_counter_;
    async_loads_.push_back(op);
    return op;
}

void World::end_of_frame() {
    prefs_->flush_if_dirty();
    for (auto& s : services_) s->on_frame_end(*this);

    // Taken out before the switch, so a scene requested by the new scene's creation calls waits
    // for the next end of frame instead of being lost.
    std::optional<SceneRequest> target = scene_request_;
    scene_request_.reset();
    std::shared_ptr<AsyncLoad> target_op;
    for (auto& op : async_loads_) {
        if (op->failed_ || op->done_) continue;
        // Progress goes 0.3, 0.6, 0.9 over three ends of frame, and the load is ready to take
        // effect at the fourth.
        if (op->steps_ >= 3) {
            // The newest request wins: against a plain request of order 5, a ready load of order 6
            // takes over and one of order 4 does not.
            if (!target || op->request_ > target->order) {
                target = SceneRequest{op->scene_, op->request_};
                target_op = op;
            }
        } else {
            ++op->steps_;
            op->progress_ = op->steps_ >= 3 ? 0.9f : 0.3f * static_cast<float>(op->steps_);
        }
    }
    if (!target) return;
    bool ok = switch_scene(target->scene);
    // A switch settles every waiting load, including those still counting their steps, so code
    // that polls one always sees it end.
    for (auto& op : async_loads_) {
        if (op == target_op && ok) {
            op->done_ = true;
            op->progress_ = 1.0f;
        } else if (!op->done_) {
            op->failed_ = true;  // replaced by the load that took effect
        }
    }
    async_loads_.clear();
}

// --- messages, application, faults ----------------------------------------------------------

bool World::send_message(GameObject& object, std::string_view method, const MethodArg& arg,
                         bool require_receiver) {
    // Delivers to each behaviour on the object that has the method, whether or not it is enabled
    // or has started. An inactive object receives nothing.
    bool received = false;
    if (object.active_in_hierarchy_) {
        // The size is read anew each time, because a called method may attach components; those
        // are then visited as well.
        for (std::size_t i = 0; i < object.components_.size(); ++i) {
            auto* b = dynamic_cast<Behaviour*>(object.components_[i].get());
            if (!b || b->removing_ || !b->desc_) continue;
            const MethodDesc* m = b->desc_->find_method(method);
            if (!m) continue;
            // Finding the method counts as receiving, even if the call then fails. An argument of
            // the wrong kind is raised as an exception inside guarded(), not reported as a missing
            // receiver.
            received = true;
            guarded(*b, Callback::message, [&] {
                if (!m->call(*b, arg))
                    throw std::runtime_error("method \"" + m->name + "\" takes " +
                                             (m->arg == ArgKind::none ? std::string("no argument")
                                                                      : std::string(arg_kind_name(m->arg))) +
                                             ", which the message does not carry");
            });
        }
    }
    if (!received && require_receiver)
        log::error("message \"", method, "\" to ", object.describe(), " has no receiver");
    return received;
}

void World::app_pause(bool paused) {
    run_list(
        list_pause, [paused](Behaviour& b) { b.on_app_pause(paused); }, Callback::app_pause);
    // Saved after the callbacks, so preferences they set are included.
    prefs_->save();
}

void World::app_quit() {
    if (quit_dispatched_) return;
    // Set before the callbacks, so a quit asked for from inside one does not run them again.
    quit_dispatched_ = true;
    run_list(
        list_quit, [](Behaviour& b) { b.on_app_quit(); }, Callback::app_quit);
    prefs_->save();
}

// The key joins type, slot index, generation and callback, so a call that fails in every frame is
// logged once. A new component in the same slot has another generation and is reported afresh.
void World::report_fault(const Component& target, Callback callback, std::string_view what) {
    std::string key = std::string(target.type_name()) + "#" + std::to_string(target.handle().index) + ":" +
                      std::to_string(target.handle().generation) + "#" +
                      std::to_string(static_cast<int>(callback));
    if (!reported_faults_.insert(key).second) return;
    log::error(target.type_name(), " on '", target.game_object().name(), "', ", callback_name(callback), ": ",
               what, " (further faults of this call on this object are not logged)");
}

// --- the frame --------------------------------------------------------------------------------

template <class F>
void World::run_list(List list, F&& call, Callback callback) {
    auto& v = lists_[list];
    // The count is fixed at the start, so behaviours added by a call wait for the next run, and
    // indexing survives the growth of the list. Removed entries stay until compact_lists() and are
    // skipped by the test below, as is anything that has not had its first frame.
    for (std::size_t i = 0, n = v.size(); i < n; ++i) {
        Behaviour* b = v[i];
        if (!b->started_ || !b->enabled_ || b->removing_ || !b->live_active_) continue;
        guarded(*b, callback, [&] { call(*b); });
    }
}

void World::enter(FramePhase phase) {
    phase_ = phase;
    if (phase_observer_) phase_observer_(phase);
}

void World::step_frame(double real_seconds) { step_frame_us(Clock::to_us(real_seconds)); }

// Physics comes first, so input handling and per-frame calls see this frame's results. Sequences
// run between on_frame() and on_after_frame(), and what was destroyed up to then is gone before
// painting.
void World::step_frame_us(std::int64_t real_us) {
    ENGINE_ASSERT(phase_ == FramePhase::idle, "step_frame called from inside a frame");
    clock_.begin_frame(real_us);

    enter(FramePhase::physics);
    while (clock_.take_fixed_step()) {
        run_list(
            list_physics, [](Behaviour& b) { b.on_physics_step(); }, Callback::physics_step);
        float dt = clock_.fixed_delta_time();
        // Services step after the behaviours, so they work with what those calls have just set. A
        // short frame may run no step at all.
        for (auto& s : services_) s->on_physics_step(*this, dt);
    }
    clock_.end_fixed_steps();

    enter(FramePhase::early_flush);
    flush_destroyed();

    enter(FramePhase::input);
    // Uses unscaled time, so input timing goes on while the time scale is 0.
    input_.snapshot(clock_.unscaled_delta_time());
    for (auto& s : services_) s->on_input(*this);

    enter(FramePhase::first_frame);
    for (std::size_t i = 0, n = pending_start_.size(); i < n; ++i) {
        Behaviour* b = pending_start_[i];
        // A behaviour created in frame 10 starts in frame 11 at the earliest. One that is disabled
        // or inactive stays in the list and is tried again each frame.
        if (b->removing_ || b->started_ || b->created_frame_ >= frame() || !b->enabled_ || !b->live_active_)
            continue;
        b->started_ = true;
        if (b->callbacks_ & callback_bit(Callback::first_frame))
            guarded(*b, Callback::first_frame, [b] { b->on_first_frame(); });
    }
    // Done after the loop, since erasing inside it would shift the entries still to be visited.
    std::erase_if(pending_start_, [](Behaviour* b) { return b->started_ || b->removing_; });

    enter(FramePhase::per_frame);
    run_list(
        list_frame, [](Behaviour& b) { b.on_frame(); }, Callback::frame);

    enter(FramePhase::sequences);
    sequences_->run_due();
    run_delayed_destroys();

    enter(FramePhase::after_frame);
    run_list(
        list_after, [](Behaviour& b) { b.on_after_frame(); }, Callback::after_frame);

    enter(FramePhase::late_flush);
    flush_destroyed();

    enter(FramePhase::paint);
    for (auto& s : services_) s->on_paint_begin(*this);
    run_list(
        list_gui,
        [this](Behaviour& b) {
            // Runs ahead of each on_gui() and inside the same guarded call, so services can
            // prepare for the behaviour about to paint.
            for (auto& s : services_) s->on_paint_call(*this, b);
            b.on_gui();
        },
        Callback::gui);
    for (auto& s : services_) s->on_paint_end(*this);
    for (auto& s : services_) s->on_render(*this);
    run_list(
        list_camera, [](Behaviour& b) { b.on_camera_image(); }, Callback::camera_image);

    enter(FramePhase::end_of_frame);
    // Clears what painting and rendering destroyed before end_of_frame() may switch scenes.
    flush_destroyed();
    end_of_frame();
    // Written directly instead of through enter(), so the phase observer is not told of the return
    // to idle.
    phase_ = FramePhase::idle;
}

void World::run_delayed_destroys() {
    std::int64_t now = clock_.time_us();
    std::uint64_t f = frame();
    // Entries whose target is already gone are simply dropped. destroy() only queues the object,
    // and the late flush removes it in the same frame. The cast holds because only game object
    // handles are put in this list.
    std::erase_if(delayed_destroys_, [&](const DelayedDestroy& d) {
        Object* o = resolve(d.target);
        if (!o) return true;
        if (now < d.due_us || f < d.min_frame) return false;
        destroy(static_cast<GameObject&>(*o));
        return true;
    });
}

}  // namespace engine
