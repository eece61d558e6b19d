// Fitting a terrain path into a 1025 x 1025 terrain (4 m samples over 4096 m, rolling hills): a
// 1 km and a 4 km path, nodes every 100 m weaving gently, carved, smoothed, cleared of detail and
// trees and painted, side by side in one run. Every probing step casts from each of the terrain's
// million samples onto the strip.
//
// Goal: the cost grows no faster than the path: the 4 km path within 4.5 times the 1 km one.
#include <benchmark/benchmark.h>

#include <time.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "engine/engine.h"
#include "game/environment/terrain_path.h"

namespace {

using engine::Vector2;
using engine::Vector3;

constexpr int kRes = 1025;
constexpr float kSize = 4096;

double cpu_us() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) * 1e-3;
}

std::shared_ptr<engine::TerrainData> hills() {
    auto data = std::make_shared<engine::TerrainData>();
    data->set_heightmap_resolution(kRes);
    data->set_size({kSize, 300, kSize});
    engine::TerrainData::HeightBlock h(kRes, std::vector<float>(kRes));
    for (int r = 0; r < kRes; ++r)
        for (int c = 0; c < kRes; ++c)
            h[std::size_t(r)][std::size_t(c)] =
                0.4f + 0.05f * std::sin(float(c) * 0.013f) * std::cos(float(r) * 0.011f) +
                0.01f * std::sin(float(c + r) * 0.07f);
    data->set_heights(0, 0, h);
    data->set_alphamap_layout(512, 4);
    data->set_detail_layout(1024, 2);
    // Rows of trees on the ground across the path's line.
    std::vector<engine::TreeInstance> trees;
    for (int i = 0; i < 2000; ++i) {
        const float u = float(i % 100) / 100 + 0.005f, v = 0.48f + 0.002f * float(i / 100);
        const float y = h[std::size_t(v * (kRes - 1))][std::size_t(u * (kRes - 1))];
        trees.push_back({{u, y, v}, 0, 1, 1});
    }
    data->set_trees(std::move(trees));
    return data;
}

double fit_us(float length_m) {
    auto world = engine::create_world();
    auto data = hills();
    engine::GameObject& terrain = world->create_object("Terrain");
    terrain.add_component<engine::Terrain>().set_data(data);
    KORVA::RRAttached* path = terrain.add_component<KORVA::RR>().NewPath();
    path->terrainCells.resize(std::size_t(kRes) * kRes);
    for (int c = 0; c < kRes; ++c)
        for (int r = 0; r < kRes; ++r)
            path->terrainCells[std::size_t(c) * kRes + std::size_t(r)] = {data->get_height(r, c),
                                                                          Vector2(float(c), float(r)), false};
    path->alignTerrainToRoad = path->enableVegetation = path->enableTexturing = true;
    path->pathTexture = 2;
    const float cell = kSize / float(kRes - 1);
    for (float x = 48; x <= 48 + length_m + 1; x += 100) {
        const float z = 2048 + 60 * std::sin(x * 0.004f);
        const int col = int(x / cell), row = int(z / cell);
        path->CreatePathNode({data->get_height(row, col), Vector2(float(col), float(row)), false});
    }
    const double start = cpu_us();
    const bool ok = path->FinalizePath();
    const double us = cpu_us() - start;
    if (!ok) std::printf("the %.0f m path did not fit\n", double(length_m));
    std::printf(
        "%.0f m path: %zu nodes, %zu strip vertices, %zu inner and %zu band samples, %zu trees left\n",
        double(length_m), path->nodeObjects.size(), path->newVertices.size(), path->innerPathVerts.size(),
        path->totalPathVerts.size(), data->trees().size());
    return us;
}

std::map<int, double> g_us;

void BM_FitPath(benchmark::State& state) {
    for (auto _ : state) g_us[int(state.range(0))] = fit_us(float(state.range(0)));
}
BENCHMARK(BM_FitPath)->Arg(1000)->Arg(4000)->Iterations(1)->Unit(benchmark::kMillisecond);

void summary() {
    if (!g_us.count(1000) || !g_us.count(4000)) return;
    const double ratio = g_us[4000] / g_us[1000];
    std::printf("\nfitting a path into a %d x %d terrain: 1 km %.0f ms, 4 km %.0f ms\n", kRes, kRes,
                g_us[1000] / 1e3, g_us[4000] / 1e3);
    std::printf("4 km against 1 km: %.2f (goal <= 4.5): %s\n", ratio, ratio <= 4.5 ? "met" : "MISSED");
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    summary();
    return 0;
}
