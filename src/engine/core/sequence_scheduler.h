// The scheduler behind timed step sequences and delayed calls (phase 6). Engine-internal: game code
// uses Behaviour::start_sequence, invoke and the awaitables of sequence.h.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/sequence.h"

namespace engine {

class World;
struct MethodDesc;

class SequenceScheduler {
  public:
    explicit SequenceScheduler(World& world);
    ~SequenceScheduler();
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;

    SequenceHandle start(Behaviour& owner, Sequence sequence);
    void stop(SequenceHandle handle);
    // Ends the owner's sequences; with `invokes` also its delayed calls.
    void stop_owner(Behaviour& owner, bool invokes);
    bool running(SequenceHandle handle) const;

    // rate_us < 0: once.
    void start_invoke(Behaviour& owner, const MethodDesc& method, std::int64_t delay_us,
                      std::int64_t rate_us);
    // method nullptr: every delayed call of the owner.
    void cancel_invokes(Behaviour& owner, const MethodDesc* method);
    bool is_invoking(const Behaviour& owner, const MethodDesc& method) const;

    // Phase 6: resumes what is due, in the documented order.
    void run_due();
    std::size_t live_count() const { return live_; }

    // Used by the awaitables of the running sequence.
    void wait_seconds(std::uint32_t slot, float seconds);
    void wait_frame(std::uint32_t slot);
    // False when the target has already ended (the waiter goes on at once).
    bool wait_for(std::uint32_t waiter, std::uint32_t target_slot, std::uint32_t target_generation);
    // `co_await child()` inside a running sequence: starts the child under the same owner.
    bool start_child(std::uint32_t parent_slot, Sequence child);

  private:
    enum class Wait : std::uint8_t { none, frame, seconds, sequence, ready };
    struct Entry {
        Sequence::handle_type coroutine;  // null for delayed calls
        const MethodDesc* method = nullptr;
        Behaviour* owner = nullptr;
        std::uint32_t generation = 0;  // 0: free
        std::uint64_t start_frame = 0;
        std::uint64_t min_frame = 0;
        std::int64_t due_us = 0;
        std::int64_t rate_us = -1;
        std::uint32_t waiting_on = 0;
        std::uint32_t first_waiter = 0;
        std::uint32_t next_waiter = 0;
        std::uint32_t owner_prev = 0;
        std::uint32_t owner_next = 0;
        Wait wait = Wait::none;
        bool running = false;
        bool cancelled = false;
    };
    struct Item {
        std::uint32_t slot;
        std::uint32_t generation;
    };
    struct Group {
        std::uint64_t frame = 0;
        std::vector<Item> items;
    };

    std::uint32_t allocate(Behaviour& owner);
    void resume(std::uint32_t slot);
    void finish(std::uint32_t slot, bool cancelled);
    void cancel(std::uint32_t slot);
    void unlink_waiter(std::uint32_t waiter);
    bool due(const Entry& e) const;
    std::uint64_t earliest_frame() const;
    void compact();

    World& world_;
    std::vector<Entry> entries_;
    std::vector<std::uint32_t> free_;
    std::vector<Group> groups_;
    std::vector<std::vector<Item>> spare_item_lists_;
    std::size_t live_ = 0;
    bool in_run_ = false;
};

}  // namespace engine
