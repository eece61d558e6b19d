// Engine core costs: the per-frame call of many behaviours, lookups by name and tag as the world
// grows, resuming many timed step sequences, and allocations made by starting sequences.
//
// Figures are set as counters (ns_per_behaviour, ns_per_lookup, ns_per_resume, allocs_per_start)
// and summed up against their goals after the run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "engine/core/api.h"
#include "engine/engine.h"

// --- counting allocator ---------------------------------------------------------------------------
// Every global allocation in this program counts, so a window around engine calls shows whether
// they allocate.
namespace {
// Running total that is never reset: a measurement loads it before and after its window and keeps
// the difference. Relaxed ordering is enough because only the number matters, and no other data is
// published through it.
std::atomic<std::uint64_t> g_allocations{0};

// Shared by the ordinary forms of operator new. A null result is passed up, so the throwing forms
// turn it into bad_alloc and the nothrow forms hand it on.
void* counted_alloc(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which the callers would take for exhausted memory, so an empty
    // request asks for 1 byte.
    return std::malloc(size ? size : 1);
}
// posix_memalign accepts only alignments that are powers of two and multiples of sizeof(void*), so
// smaller ones are raised: with 8-byte pointers, 4 becomes 8. It reports failure by its return
// value, mapped here to null. Its blocks are released with free(), which lets the aligned deletes
// share counted_free.
void* counted_aligned_alloc(std::size_t size, std::align_val_t align) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    std::size_t a = static_cast<std::size_t>(align);
    void* p = nullptr;
    return ::posix_memalign(&p, a < sizeof(void*) ? sizeof(void*) : a, size ? size : 1) == 0 ? p : nullptr;
}
// Out of line: GCC would otherwise see free() meet a pointer from operator new and warn.
[[gnu::noinline]] void counted_free(void* p) noexcept { std::free(p); }
}  // namespace

void* operator new(std::size_t size) {
    if (void* p = counted_alloc(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = counted_alloc(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return counted_alloc(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return counted_alloc(size); }
void* operator new(std::size_t size, std::align_val_t align) {
    if (void* p = counted_aligned_alloc(size, align)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) {
    if (void* p = counted_aligned_alloc(size, align)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return counted_aligned_alloc(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return counted_aligned_alloc(size, align);
}
// Each delete form below ends in free(), matching both malloc and posix_memalign, so the size and
// alignment arguments can be ignored. Frees are not counted; the counter shows allocations, not
// live blocks.
void operator delete(void* p) noexcept { counted_free(p); }
void operator delete[](void* p) noexcept { counted_free(p); }
void operator delete(void* p, std::size_t) noexcept { counted_free(p); }
void operator delete[](void* p, std::size_t) noexcept { counted_free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { counted_free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { counted_free(p); }
void operator delete(void* p, std::align_val_t) noexcept { counted_free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { counted_free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { counted_free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { counted_free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { counted_free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { counted_free(p); }

namespace {

using Clock = std::chrono::steady_clock;

// The last measured value of each figure, for the summary (a benchmark's final run is its result).
std::map<std::string, double> g_results;

double elapsed_ns(Clock::time_point start) {
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

// --- 1: the per-frame call ----------------------------------------------------------------------------

struct Tick : engine::Behaviour {
    std::uint64_t count = 0;
    void on_frame() override { ++count; }
};

// Times whole frames and divides by the number of behaviours, so the result includes each
// behaviour's share of the frame's fixed cost. The run with no objects shows that fixed cost
// alone.
void BM_FrameLoop(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    auto world = engine::create_world();
    std::vector<Tick*> ticks;
    for (std::size_t i = 0; i < n; ++i)
        ticks.push_back(&world->create_object("tick_" + std::to_string(i)).add_component<Tick>());
    for (int i = 0; i < 3; ++i) world->step_frame();  // past the first-frame calls, lists settled

    // Setup and warm-up stay outside the window. On the way out the time is taken before the
    // counter is read, so only the loop lies between the two clock readings.
    std::uint64_t allocs = g_allocations.load();
    auto start = Clock::now();
    for (auto _ : state) world->step_frame();
    double ns = elapsed_ns(start);
    allocs = g_allocations.load() - allocs;

    // The 3 is the number of warm-up frames above and must change with it: after 1,000 timed
    // iterations each count has to be 1,003. Without this check, skipped calls would look like a
    // faster engine.
    for (Tick* t : ticks)
        if (t->count != static_cast<std::uint64_t>(state.iterations()) + 3) {
            state.SkipWithError("a behaviour missed a per-frame call");
            return;
        }
    double frames = static_cast<double>(state.iterations());
    state.counters["frame_us"] = ns / frames / 1000.0;
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / frames;
    // The empty world has no behaviour to divide by, so its whole frame time goes under a key of
    // its own, in microseconds.
    if (n > 0) {
        state.counters["ns_per_behaviour"] = ns / frames / static_cast<double>(n);
        g_results["ns_per_behaviour"] = ns / frames / static_cast<double>(n);
    } else {
        g_results["empty_frame_us"] = ns / frames / 1000.0;
    }
}
BENCHMARK(BM_FrameLoop)->Arg(0)->Arg(10'000)->Unit(benchmark::kMicrosecond);

// --- 2: lookups as the world grows ------------------------------------------------------------------

constexpr int kTags = 100;

// range(0): objects; range(1): 0 by name, 1 by tag; range(2): distinct keys cycled through.
void BM_Lookup(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    const bool by_tag = state.range(1) != 0;
    const auto key_count = static_cast<std::size_t>(state.range(2));
    auto world = engine::create_world();
    for (std::size_t i = 0; i < n; ++i) {
        auto& go = world->create_object("obj_" + std::to_string(i));
        // Tags repeat every kTags objects: among 100,000 objects each tag is carried by 1,000,
        // while among 100 each is unique.
        go.set_tag("tag_" + std::to_string(i % kTags));
    }
    // Keys spread evenly over the population, in a scrambled order.
    std::vector<std::string> keys;
    // A world with fewer than kTags objects has only n different tags, and asking for a higher one
    // would find nothing.
    const std::size_t space = by_tag ? std::min<std::size_t>(n, kTags) : n;
    for (std::size_t k = 0; k < key_count; ++k) {
        // The prime 7919 shares no factor with 16 or 4096, so k * 7919 % key_count takes each
        // value below key_count once, out of order; the rest scales it to the population. With 16
        // keys over 100 objects, k = 1 gives 15 and index 15 * 100 / 16 = 93, and k = 2 gives 14
        // and index 87. The keys stay distinct as long as space is at least key_count.
        std::size_t i = (k * 7919 % key_count) * space / key_count;
        keys.push_back((by_tag ? "tag_" : "obj_") + std::to_string(i));
    }

    std::size_t found = 0, k = 0;
    auto start = Clock::now();
    for (auto _ : state) {
        const std::string& key = keys[k];
        // Wraps by comparison, which keeps a division out of the timed loop.
        k = k + 1 == keys.size() ? 0 : k + 1;
        engine::GameObject* go = by_tag ? world->find_with_tag(key) : world->find(key);
        // Keeps the compiler from dropping a lookup whose result is otherwise barely used.
        benchmark::DoNotOptimize(go);
        found += go != nullptr;
    }
    double ns = elapsed_ns(start);
    // Every key names an existing object or tag, so one miss makes the timing meaningless and
    // nothing is recorded.
    if (found != static_cast<std::size_t>(state.iterations())) {
        state.SkipWithError("a lookup found nothing");
        return;
    }
    double per = ns / static_cast<double>(state.iterations());
    state.counters["ns_per_lookup"] = per;
    // summary() rebuilds these keys by hand, for example "find/100000/keys16", so the format must
    // stay the same in both places.
    g_results[std::string(by_tag ? "find_with_tag" : "find") + "/" + std::to_string(n) + "/keys" +
              std::to_string(key_count)] = per;
}
// The product gives four runs with 16 keys. The 4096-key run is by name only, since there are just
// kTags different tags to ask for.
BENCHMARK(BM_Lookup)
    ->ArgNames({"objects", "by_tag", "keys"})
    ->ArgsProduct({{100, 100'000}, {0, 1}, {16}})
    ->Args({100'000, 0, 4096});

// Not a goal, but what a scene unload costs: the world's destructor and a scene switch both tear
// objects down one root at a time.
void BM_WorldTeardown(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    double total = 0;
    for (auto _ : state) {
        // A destroyed world cannot be timed again, so each iteration builds a new one. The clock
        // starts after the build, leaving only reset() in the figure.
        auto world = engine::create_world();
        for (std::size_t i = 0; i < n; ++i) world->create_object("obj_" + std::to_string(i));
        auto start = Clock::now();
        world.reset();
        double ns = elapsed_ns(start);
        total += ns;
        // The library expects seconds here: 2,000,000 ns is passed as 0.002. UseManualTime() below
        // makes it use this value instead of its own clock, which would include the build.
        state.SetIterationTime(ns * 1e-9);
    }
    state.counters["ns_per_object"] =
        total / static_cast<double>(state.iterations()) / static_cast<double>(n);
    g_results["teardown/" + std::to_string(n)] = total / static_cast<double>(state.iterations()) / 1e6;
}
BENCHMARK(BM_WorldTeardown)
    ->Arg(1000)
    ->Arg(10'000)
    ->Arg(100'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// --- 3: timed step sequences ----------------------------------------------------------------------------

struct Looper : engine::Behaviour {
    std::uint64_t resumes = 0;
    void on_first_frame() override { start_sequence(loop()); }
    // Never finishes. The count goes up before each suspension, so it covers the initial run as
    // well as every later resume.
    engine::Sequence loop() {
        for (;;) {
            ++resumes;
            co_await engine::next_frame();
        }
    }
};

void BM_SequenceResume(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    auto world = engine::create_world();
    std::vector<Looper*> loopers;
    for (std::size_t i = 0; i < n; ++i)
        loopers.push_back(&world->create_object("loop_" + std::to_string(i)).add_component<Looper>());
    for (int i = 0; i < 3; ++i) world->step_frame();

    // Summing before and after the window removes the initial runs and the warm-up resumes from
    // the count.
    std::uint64_t before = 0;
    for (Looper* l : loopers) before += l->resumes;
    auto start = Clock::now();
    for (auto _ : state) world->step_frame();
    double ns = elapsed_ns(start);
    std::uint64_t after = 0;
    for (Looper* l : loopers) after += l->resumes;
    // Each sequence must resume exactly once per frame: 100 iterations with 10,000 loopers must
    // add 1,000,000. The division below relies on this total.
    if (after - before != static_cast<std::uint64_t>(state.iterations()) * n) {
        state.SkipWithError("not every sequence resumed once per frame");
        return;
    }
    double per = ns / static_cast<double>(after - before);
    state.counters["ns_per_resume"] = per;
    g_results["ns_per_resume"] = per;
}
BENCHMARK(BM_SequenceResume)->Arg(10'000)->Unit(benchmark::kMicrosecond);

// Starts `batch` short sequences every frame; each waits one frame and ends, so a steady state of
// starts and finishes runs once the pool and the scheduler's tables have grown.
struct Starter : engine::Behaviour {
    // Zero starts nothing, so a frame can pass before the owner sets a batch size.
    int batch = 0;
    std::uint64_t finished = 0;
    void on_frame() override {
        for (int i = 0; i < batch; ++i) start_sequence(brief());
    }
    // A sequence started in one frame raises the count in the next, so finished trails the starts
    // by one batch.
    engine::Sequence brief() {
        co_await engine::next_frame();
        ++finished;
    }
};

void BM_SequenceStart(benchmark::State& state) {
    const int batch = static_cast<int>(state.range(0));
    auto world = engine::create_world();
    Starter& starter = world->create_object("starter").add_component<Starter>();
    starter.batch = batch;
    for (int i = 0; i < 10; ++i) world->step_frame();  // warm-up

    std::uint64_t allocs = g_allocations.load();
    std::uint64_t finished = starter.finished;
    auto start = Clock::now();
    for (auto _ : state) world->step_frame();
    double ns = elapsed_ns(start);
    allocs = g_allocations.load() - allocs;
    // The first timed frame finishes the batch started by the last warm-up frame, and the last
    // timed batch is still waiting when the loop ends. The two cancel out, so the difference is
    // exactly iterations times batch.
    if (starter.finished - finished != static_cast<std::uint64_t>(state.iterations() * batch)) {
        state.SkipWithError("not every sequence finished a frame after it started");
        return;
    }
    double starts = static_cast<double>(state.iterations()) * batch;
    state.counters["ns_per_start_and_finish"] = ns / starts;
    state.counters["allocs_per_start"] = static_cast<double>(allocs) / starts;
    g_results["allocs_per_start"] = static_cast<double>(allocs) / starts;
    g_results["ns_per_start_and_finish"] = ns / starts;
}
BENCHMARK(BM_SequenceStart)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Run before any benchmark: the coroutine frame pool is process-wide, so only the first starts in
// the process find it empty. Their allocations show that the counter sees the coroutine frames.
double cold_start_allocations() {
    constexpr int batch = 1000;
    auto world = engine::create_world();
    Starter& starter = world->create_object("starter").add_component<Starter>();
    world->step_frame();  // past the first-frame call
    // Set only after the first frame, so the counted frame below holds the first 1,000 starts and
    // no finishes.
    starter.batch = batch;
    std::uint64_t allocs = g_allocations.load();
    world->step_frame();
    return static_cast<double>(g_allocations.load() - allocs) / batch;
}

void summary() {
    // A missing figure, as when a filter leaves a benchmark out, reads as -1. Zero cannot serve
    // for that, because it is a valid allocation count.
    auto get = [](const std::string& key) {
        auto it = g_results.find(key);
        return it == g_results.end() ? -1.0 : it->second;
    };
    auto goal = [](const char* what, double value, double limit, const char* unit) {
        if (value < 0) {
            std::printf("%-36s not measured\n", what);
            return;
        }
        std::printf("%-36s %10.2f %-5s (goal <= %g): %s\n", what, value, unit, limit,
                    value <= limit ? "met" : "MISSED");
    };
    std::printf("\nsummary\n");
    std::printf("%-36s %10.2f us\n", "empty frame", get("empty_frame_us"));
    goal("per-frame call, per behaviour", get("ns_per_behaviour"), 50, "ns");
    for (const char* kind : {"find", "find_with_tag"}) {
        double small = get(std::string(kind) + "/100/keys16"),
               large = get(std::string(kind) + "/100000/keys16");
        std::printf("%-36s %10.2f ns among 100, %.2f ns among 100000\n", kind, small, large);
        // Compares growth rather than speed: 30 ns among 100 and 45 ns among 100,000 give 1.5x,
        // within the limit of 2. The guard avoids dividing by a missing figure, and if only the
        // large one is missing the ratio is negative and prints as not measured.
        if (small > 0) goal((std::string(kind) + ", 100000 vs 100 objects").c_str(), large / small, 2, "x");
    }
    std::printf("%-36s %10.2f ns (4096 distinct names)\n", "find among 100000, spread keys",
                get("find/100000/keys4096"));
    for (const char* n : {"1000", "10000", "100000"})
        std::printf("%-36s %10.2f ms\n", (std::string("world teardown, ") + n + " objects").c_str(),
                    get(std::string("teardown/") + n));
    goal("sequence resume", get("ns_per_resume"), 100, "ns");
    std::printf("%-36s %10.2f ns\n", "sequence start and finish", get("ns_per_start_and_finish"));
    std::printf("%-36s %10.2f\n", "allocations per start, empty pool", get("allocs_per_cold_start"));
    // With a limit of 0, a single allocation in the whole timed window misses the goal.
    goal("allocations per start after warm-up", get("allocs_per_start"), 0, "");
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Must stay ahead of RunSpecifiedBenchmarks(), whose sequences would fill the pool.
    g_results["allocs_per_cold_start"] = cold_start_allocations();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    summary();
    return 0;
}
