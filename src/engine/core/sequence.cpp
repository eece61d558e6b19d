/*
 * Runs coroutines and delayed method calls as numbered entries in one table, and pools the
 * coroutine frames. A new entry joins its owner's list and the group of its start frame; a
 * sequence then runs at once up to its first suspension. The awaitables record in the entry what
 * it waits for, run_due resumes entries whose wait is over, and finish frees the slot and hands on
 * to the waiters. Slot 0 is never given out and means "none" in the links. Resumed code can grow
 * the table, so entry references must be fetched again afterwards.
 */
#include "engine/core/sequence.h"

#include <algorithm>
#include <new>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/sequence_scheduler.h"
#include "engine/core/world.h"

#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_SEQUENCE_POOL 0  // let the sanitizer see every frame's lifetime
#else
#define ENGINE_SEQUENCE_POOL 1
#endif

namespace engine {

// --- coroutine frame pool ------------------------------------------------------------------
#if ENGINE_SEQUENCE_POOL
namespace {
constexpr std::size_t kGrain = 64;
constexpr std::size_t kClasses = 64;  // frames up to 4 KiB are pooled

struct FreeBlock {
    FreeBlock* next;
};
// One free list per size class, linked through the memory of the dead frames themselves. There is
// no lock, so frames must not be made or destroyed on two threads at once.
FreeBlock* g_free[kClasses] = {};

// Rounds up to whole grains: 100 bytes give (100 + 63) / 64 = 2, a 128-byte block. The last pooled
// class is 63, which holds 4032 bytes.
std::size_t size_class(std::size_t size) { return (size + kGrain - 1) / kGrain; }
}  // namespace
#endif

void* Sequence::promise_type::operator new(std::size_t size) {
#if ENGINE_SEQUENCE_POOL
    std::size_t c = size_class(size);
    if (c < kClasses) {
        if (FreeBlock* b = g_free[c]) {
            g_free[c] = b->next;
            return b;
        }
        // Allocates the full class size rather than the requested size, because the block may
        // later serve any frame of its class.
        return ::operator new(c* kGrain);
    }
#endif
    return ::operator new(size);
}

// Must compute the same class as operator new, or a block would land in a list of the wrong size.
// Pooled blocks stay here for reuse and do not go back to the heap.
void Sequence::promise_type::operator delete(void* p, std::size_t size) noexcept {
#if ENGINE_SEQUENCE_POOL
    std::size_t c = size_class(size);
    if (c < kClasses) {
        auto* b = static_cast<FreeBlock*>(p);
        b->next = g_free[c];
        g_free[c] = b;
        return;
    }
#endif
    ::operator delete(p);
}

// The body has not run yet: initial_suspend holds it, which lets the scheduler store the slot in
// the promise before the first step.
Sequence Sequence::promise_type::get_return_object() noexcept {
    return Sequence(handle_type::from_promise(*this));
}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        if (h_) h_.destroy();
        h_ = other.h_;
        other.h_ = {};
    }
    return *this;
}

Sequence::~Sequence() {
    if (h_) h_.destroy();  // made but never started
}

namespace {
SequenceScheduler& scheduler() { return World::current().sequences(); }
}  // namespace

// The child's first step runs inside this call. False means the child is already over, and the
// awaiting coroutine then continues without suspending.
bool Sequence::await_suspend(handle_type awaiting) {
    return scheduler().start_child(awaiting.promise().slot, std::move(*this));
}

bool SequenceHandle::running() const {
    World* w = World::current_or_null();
    return w && slot_ && w->sequences().running(*this);
}

bool SequenceHandle::await_suspend(Sequence::handle_type awaiting) {
    return scheduler().wait_for(awaiting.promise().slot, slot_, generation_);
}

void WaitSeconds::await_suspend(Sequence::handle_type h) const {
    scheduler().wait_seconds(h.promise().slot, seconds);
}

void NextFrame::await_suspend(Sequence::handle_type h) const { scheduler().wait_frame(h.promise().slot); }

// --- scheduler --------------------------------------------------------------------------------

SequenceScheduler::SequenceScheduler(World& world) : world_(world) { entries_.resize(1); }

// Destroys the frames directly instead of through finish, so no waiter is resumed during teardown.
SequenceScheduler::~SequenceScheduler() {
    for (Entry& e : entries_)
        if (e.generation && e.coroutine) e.coroutine.destroy();
}

std::uint32_t SequenceScheduler::allocate(Behaviour& owner) {
    static std::uint32_t next_generation = 1;
    std::uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(entries_.size());
        entries_.emplace_back();
    }
    Entry& e = entries_[slot];
    e = Entry{};
    e.generation = next_generation++;
    // Generation 0 marks a free entry, so the counter skips it when it wraps: 4294967295 is
    // followed by 1.
    if (next_generation == 0) next_generation = 1;
    e.owner = &owner;
    e.start_frame = world_.frame();
    // Per-owner list, newest first.
    e.owner_next = owner.sequences_head_;
    if (owner.sequences_head_) entries_[owner.sequences_head_].owner_prev = slot;
    owner.sequences_head_ = slot;

    // Entries started in the same frame share the last group, and a new frame number opens
    // another. This keeps groups_ in start order, which run_due relies on.
    if (groups_.empty() || groups_.back().frame != e.start_frame) {
        Group g;
        g.frame = e.start_frame;
        if (!spare_item_lists_.empty()) {
            g.items = std::move(spare_item_lists_.back());
            spare_item_lists_.pop_back();
        }
        groups_.push_back(std::move(g));
    }
    groups_.back().items.push_back({slot, e.generation});
    ++live_;
    return slot;
}

// The handle is built before resume, because the first step can move the table or end the sequence
// and free its slot. In the second case the caller gets a handle that already reports not running.
SequenceHandle SequenceScheduler::start(Behaviour& owner, Sequence sequence) {
    if (!sequence.valid()) return {};
    std::uint32_t slot = allocate(owner);
    Entry& e = entries_[slot];
    e.coroutine = sequence.release();
    e.coroutine.promise().slot = slot;
    SequenceHandle handle(slot, e.generation);
    resume(slot);
    return handle;
}

bool SequenceScheduler::start_child(std::uint32_t parent_slot, Sequence child) {
    if (!child.valid()) return false;
    Behaviour* owner = entries_[parent_slot].owner;
    std::uint32_t slot = allocate(*owner);
    // Saved before the child runs: if it ends in its first step, the slot no longer carries this
    // generation and wait_for returns false.
    std::uint32_t generation = entries_[slot].generation;
    entries_[slot].coroutine = child.release();
    entries_[slot].coroutine.promise().slot = slot;
    resume(slot);
    return wait_for(parent_slot, slot, generation);
}

// Stores pointers to the owner and the method, so both must outlive the entry. At time 2,000,000
// with a delay of 500,000 the call is due at 2,500,000; even a zero delay waits for run_due.
void SequenceScheduler::start_invoke(Behaviour& owner, const MethodDesc& method, std::int64_t delay_us,
                                     std::int64_t rate_us) {
    std::uint32_t slot = allocate(owner);
    Entry& e = entries_[slot];
    e.method = &method;
    e.rate_us = rate_us;
    e.wait = Wait::seconds;
    e.due_us = world_.clock().time_us() + delay_us;
    e.min_frame = earliest_frame();
}

std::uint64_t SequenceScheduler::earliest_frame() const {
    // A wait that begins during phase 6 is never due in the same pass.
    return world_.frame() + (in_run_ ? 1 : 0);
}

void SequenceScheduler::wait_seconds(std::uint32_t slot, float seconds) {
    Entry& e = entries_[slot];
    e.wait = Wait::seconds;
    e.due_us = world_.clock().time_us() + Clock::to_us(seconds);
    e.min_frame = earliest_frame();
}

void SequenceScheduler::wait_frame(std::uint32_t slot) {
    Entry& e = entries_[slot];
    e.wait = Wait::frame;
    // Always the following frame, even outside the pass. Begun in frame 10 before phase 6, this
    // waits for frame 11, while a zero-second wait could resume in frame 10.
    e.min_frame = world_.frame() + 1;
}

bool SequenceScheduler::wait_for(std::uint32_t waiter, std::uint32_t target_slot,
                                 std::uint32_t target_generation) {
    if (target_slot == 0 || target_slot >= entries_.size()) return false;
    Entry& t = entries_[target_slot];
    if (t.generation != target_generation || t.generation == 0) return false;
    // A sequence waiting on itself could never be woken.
    if (target_slot == waiter) return false;
    Entry& w = entries_[waiter];
    w.wait = Wait::sequence;
    w.waiting_on = target_slot;
    // Pushes onto the front of the target's list, so the latest waiter is resumed first. One link
    // per entry is enough, as an entry waits on one target at a time.
    w.next_waiter = t.first_waiter;
    t.first_waiter = waiter;
    return true;
}

bool SequenceScheduler::running(SequenceHandle h) const {
    return h.slot_ && h.slot_ < entries_.size() && entries_[h.slot_].generation == h.generation_;
}

bool SequenceScheduler::due(const Entry& e) const {
    std::uint64_t frame = world_.frame();
    switch (e.wait) {
        case Wait::frame:
        case Wait::ready:
            return frame >= e.min_frame;
        case Wait::seconds:
            return frame >= e.min_frame && world_.clock().time_us() >= e.due_us;
        // A sequence wait is never due by itself; finish of the target ends it.
        default:
            return false;
    }
}

void SequenceScheduler::resume(std::uint32_t slot) {
    Entry* e = &entries_[slot];
    e->wait = Wait::none;
    // While this is set, cancel just marks the entry, so the frame is not destroyed under its own
    // running step.
    e->running = true;
    if (!e->coroutine) {
        // A delayed call.
        Behaviour* owner = e->owner;
        const MethodDesc* method = e->method;
        world_.guarded(*owner, Callback::delayed_call, [&] {
            if (!method->call(*owner, MethodArg{}))
                throw std::runtime_error("\"" + method->name +
                                         "\" takes an argument and cannot be called by delay");
        });
        e = &entries_[slot];
        e->running = false;
        if (e->cancelled || e->rate_us < 0) {
            finish(slot, e->cancelled);
            return;
        }
        e->wait = Wait::seconds;
        // Counts from the previous due time, not from now, so late frames cause no drift. Due at
        // 1,000,000 with a rate of 500,000 but run at 1,016,000, the next call is due at
        // 1,500,000. After a long stall, missed calls catch up one per frame.
        e->due_us += e->rate_us;
        e->min_frame = earliest_frame();
        return;
    }
    Sequence::handle_type h = e->coroutine;
    h.resume();
    // The step may have started other sequences and moved the table, so the old pointer cannot be
    // used.
    e = &entries_[slot];
    e->running = false;
    if (h.done() || e->cancelled) finish(slot, e->cancelled);
}

void SequenceScheduler::unlink_waiter(std::uint32_t waiter) {
    Entry& w = entries_[waiter];
    if (w.wait != Wait::sequence || !w.waiting_on) return;
    Entry& t = entries_[w.waiting_on];
    // Walks the links rather than the entries, so the head needs no special case. Removing 4 from
    // 7, 4, 9 makes the link in 7 point to 9.
    std::uint32_t* link = &t.first_waiter;
    while (*link && *link != waiter) link = &entries_[*link].next_waiter;
    if (*link == waiter) *link = w.next_waiter;
    w.waiting_on = 0;
    w.next_waiter = 0;
}

// Ends an entry for good. An exception from the body is reported against the owner and not passed
// to the waiters, which go on as after a normal end.
void SequenceScheduler::finish(std::uint32_t slot, bool cancelled) {
    Entry& e = entries_[slot];
    Behaviour* owner = e.owner;
    std::exception_ptr error;
    if (e.coroutine) {
        error = e.coroutine.promise().error;
        e.coroutine.destroy();
        e.coroutine = {};
    }
    unlink_waiter(slot);
    // Off the owner's list.
    if (e.owner_prev)
        entries_[e.owner_prev].owner_next = e.owner_next;
    else
        owner->sequences_head_ = e.owner_next;
    if (e.owner_next) entries_[e.owner_next].owner_prev = e.owner_prev;

    std::uint32_t waiter = e.first_waiter;
    // Resetting clears the generation, which makes handles and group items for this run stale
    // before the slot can be reused.
    e = Entry{};
    free_.push_back(slot);
    --live_;

    if (error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& ex) {
            world_.report_fault(*owner, Callback::sequence, ex.what());
        } catch (...) {
            world_.report_fault(*owner, Callback::sequence, "unknown exception");
        }
    }
    // Waiters go on in the frame this one ended: at once inside phase 6, else at the next phase 6.
    while (waiter) {
        Entry& w = entries_[waiter];
        // Read before resume, which can move the table or end the waiter and clear its links.
        std::uint32_t next = w.next_waiter;
        w.waiting_on = 0;
        w.next_waiter = 0;
        if (w.generation && w.wait == Wait::sequence) {
            // After a cancel the waiter is only marked ready, so no sequence is resumed from
            // within a walk such as stop_owner.
            if (in_run_ && !cancelled && !w.running) {
                resume(waiter);
            } else {
                w.wait = Wait::ready;
                w.min_frame = world_.frame();
            }
        }
        waiter = next;
    }
}

void SequenceScheduler::cancel(std::uint32_t slot) {
    Entry& e = entries_[slot];
    if (!e.generation) return;
    if (e.running) {
        e.cancelled = true;  // ends when its current step returns
        return;
    }
    finish(slot, true);
}

// A stale handle is ignored. Stopping a parent does not stop the child it waits on; the child just
// loses its waiter.
void SequenceScheduler::stop(SequenceHandle h) {
    if (running(h)) cancel(h.slot_);
}

void SequenceScheduler::stop_owner(Behaviour& owner, bool invokes) {
    std::uint32_t slot = owner.sequences_head_;
    while (slot) {
        // Fetched first, because cancel can reset the entry and its links.
        std::uint32_t next = entries_[slot].owner_next;
        if (invokes || entries_[slot].coroutine) cancel(slot);
        slot = next;
    }
}

void SequenceScheduler::cancel_invokes(Behaviour& owner, const MethodDesc* method) {
    std::uint32_t slot = owner.sequences_head_;
    while (slot) {
        std::uint32_t next = entries_[slot].owner_next;
        const Entry& e = entries_[slot];
        if (!e.coroutine && (!method || e.method == method)) cancel(slot);
        slot = next;
    }
}

// Methods are compared by descriptor address. A one-time call still counts while it is executing,
// since its entry is finished only after it returns.
bool SequenceScheduler::is_invoking(const Behaviour& owner, const MethodDesc& method) const {
    for (std::uint32_t slot = owner.sequences_head_; slot; slot = entries_[slot].owner_next) {
        const Entry& e = entries_[slot];
        if (!e.coroutine && e.method == &method && !e.cancelled) return true;
    }
    return false;
}

void SequenceScheduler::run_due() {
    in_run_ = true;
    // Latest start frame first; within a frame, start order. Groups and items added during the
    // pass belong to this frame and are not due until the next one.
    for (std::size_t gi = groups_.size(); gi-- > 0;) {
        std::size_t count = groups_[gi].items.size();
        for (std::size_t i = 0; i < count; ++i) {
            Item item = groups_[gi].items[i];
            const Entry& e = entries_[item.slot];
            // A generation mismatch means the entry has ended, even if its slot is in use again.
            if (e.generation != item.generation || e.running || !due(e)) continue;
            resume(item.slot);
        }
    }
    in_run_ = false;
    compact();
}

// Runs only after the pass, since it shifts the indexes the pass depends on. Both steps keep the
// relative order: if 5 empties out of 3, 5, 8, then 8 moves to index 1 and the size becomes 2.
void SequenceScheduler::compact() {
    std::size_t out = 0;
    for (std::size_t gi = 0; gi < groups_.size(); ++gi) {
        auto& items = groups_[gi].items;
        std::erase_if(items,
                      [this](const Item& it) { return entries_[it.slot].generation != it.generation; });
        if (items.empty()) {
            // Keeps the emptied list's capacity for the next group that allocate opens.
            spare_item_lists_.push_back(std::move(items));
            spare_item_lists_.back().clear();
            continue;
        }
        if (out != gi) groups_[out] = std::move(groups_[gi]);
        ++out;
    }
    groups_.resize(out);
}

}  // namespace engine
