// Timed step sequences: C++20 coroutines that behaviours start and the engine resumes.
//
//   engine::Sequence Fader::fade() {
//       co_await engine::wait_seconds(2);   // scaled game time; stands still at time scale 0
//       show();
//       co_await engine::next_frame();      // phase 6 of the next frame
//       co_await blink();                   // another sequence: runs now, resumes us when it ends
//   }
//   start_sequence(fade());
//
// The first step runs at once, inside the caller. Removing or deactivating the owner's object ends
// its sequences. Within phase 6, sequences started in a later frame resume before those started
// in an earlier frame; sequences started in the same frame resume in start order. A wait that
// begins during phase 6 is never due before the next frame, so no sequence can spin a frame.
//
// Coroutine frames come from a pool, so starting a sequence allocates nothing after warm-up.
#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>

namespace engine {

class Behaviour;
class SequenceScheduler;

class Sequence {
  public:
    struct promise_type {
        Sequence get_return_object() noexcept;
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
        static void* operator new(std::size_t size);
        static void operator delete(void* p, std::size_t size) noexcept;

        std::uint32_t slot = 0;  // scheduler entry while started
        std::exception_ptr error;
    };
    using handle_type = std::coroutine_handle<promise_type>;

    Sequence() = default;
    Sequence(Sequence&& other) noexcept : h_(other.h_) { other.h_ = {}; }
    Sequence& operator=(Sequence&& other) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    bool valid() const { return static_cast<bool>(h_); }

    // `co_await other_sequence()`: starts it under the same owner and waits until it ends.
    bool await_ready() const noexcept { return !h_; }
    bool await_suspend(handle_type awaiting);
    void await_resume() const noexcept {}

  private:
    friend class SequenceScheduler;
    explicit Sequence(handle_type h) : h_(h) {}
    handle_type release() {
        handle_type h = h_;
        h_ = {};
        return h;
    }
    handle_type h_;
};

// A started sequence. Awaitable: `co_await handle` waits until it has ended.
class SequenceHandle {
  public:
    SequenceHandle() = default;
    bool running() const;
    explicit operator bool() const { return running(); }

    bool await_ready() const { return !running(); }
    bool await_suspend(Sequence::handle_type awaiting);
    void await_resume() const noexcept {}

    std::uint32_t slot() const { return slot_; }
    std::uint32_t generation() const { return generation_; }

  private:
    friend class SequenceScheduler;
    SequenceHandle(std::uint32_t slot, std::uint32_t generation) : slot_(slot), generation_(generation) {}
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::handle_type h) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::handle_type h) const;
    void await_resume() const noexcept {}
};

// Scaled game time; a wait of 0 or less resumes at the next phase 6.
inline WaitSeconds wait_seconds(float seconds) { return {seconds}; }
inline NextFrame next_frame() { return {}; }

}  // namespace engine
