// Cost of a drawn frame headless: about 5,000 world triangles and a full interface canvas,
// into a 540x960 software surface. The target is at most 4 ms a frame.
#include "AllocationCounter.hpp"
#include "app/DrawTarget.hpp"
#include "app/GlyphAtlas.hpp"
#include "app/Icons.hpp"
#include "app/Painter.hpp"
#include "app/WorldPass.hpp"
#include "host/core/Engine.hpp"
#include "host/render/RenderSettings.hpp"

#include <benchmark/benchmark.h>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>

#include <chrono>
#include <string>
#include <vector>

namespace {

std::vector<glm::vec3> UnitBox() {
    const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    std::vector<glm::vec3> out;
    for (int a = 0; a < 3; ++a)
        for (float sign : {1.0f, -1.0f}) {
            glm::vec3 n = axes[a] * sign, u = axes[(a + 1) % 3] * sign, v = glm::cross(n, u);
            glm::vec3 c[4] = {0.5f * (n - u - v), 0.5f * (n + u - v), 0.5f * (n + u + v), 0.5f * (n - u + v)};
            for (int i : {0, 1, 2, 0, 2, 3}) out.push_back(c[i]);
        }
    return out;
}

void DrawCanvas(app::Painter& p, float w, float h) {
    SDL_Color navy{0x14, 0x21, 0x3D, 230}, white{255, 255, 255, 255}, orange{0xFF, 0x9F, 0x1C, 255};
    p.TextBox("00000", {40, 40, 300, 60}, 56, white, app::TextAlign::Start, app::TextAlign::Center);
    for (int i = 0; i < 3; ++i) app::Icons::Draw(p, "heart", {40.0f + i * 50, 110, 44, 44}, white);
    app::Icons::Draw(p, "coin", {w - 200, 40, 50, 50}, white);
    p.TextBox("000", {w - 140, 40, 100, 50}, 44, white, app::TextAlign::Start, app::TextAlign::Center);
    app::Icons::Draw(p, "pause", {w - 70, 110, 40, 40}, white);
    p.RoundedRect({40, h * 0.3f, w - 80, h * 0.4f}, 24, navy);
    p.TextBox("LEVEL COMPLETE", {40, h * 0.3f + 20, w - 80, 60}, 40, white, app::TextAlign::Center,
              app::TextAlign::Center);
    for (int i = 0; i < 3; ++i) app::Icons::Draw(p, "star", {w / 2 - 150 + i * 100.0f, h * 0.4f, 90, 90}, white);
    p.RoundedRect({w / 2 - 150, h * 0.6f, 300, 80}, 24, orange);
    p.TextBox("CONTINUE", {w / 2 - 150, h * 0.6f, 300, 80}, 36, white, app::TextAlign::Center, app::TextAlign::Center);
    app::Icons::Draw(p, "film", {w / 2 + 90, h * 0.6f + 15, 50, 50}, white);
}

void RenderFrames(benchmark::State& state, bool drawWorld, bool drawCanvas) {
    std::string error;
    auto target = app::DrawTarget::CreateHeadless(540, 960, error);
    app::GlyphAtlas atlas;
    if (!target || !atlas.Load(app::GlyphAtlas::kDefaultFont, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    app::WorldPass world;
    app::Painter painter(atlas);
    std::vector<glm::vec3> box = UnitBox();

    host::Engine engine;
    app::WorldView view;
    view.settings = &engine.Get<host::RenderSettings>();
    view.eye = {0, 30, -12};

    view.viewProjection = glm::perspectiveLH_NO(glm::radians(60.0f), 540.0f / 960.0f, 0.3f, 200.0f) *
                          glm::lookAtLH(view.eye, glm::vec3(0), glm::vec3(0, 1, 0));
    view.viewport = {0, 0, 540, 960};
    // 24 x 35 boxes: a box shows 3 of its 12 triangles here, about 5,000 in all.
    std::vector<glm::mat4> models;
    for (int x = 0; x < 24; ++x)
        for (int z = 0; z < 35; ++z)
            models.push_back(glm::scale(glm::translate(glm::mat4(1), {x * 1.0f - 12, 0, z * 1.0f - 14}), glm::vec3(0.7f)));

    auto frame = [&] {
        SDL_Renderer* r = target->renderer();
        SDL_SetRenderDrawColor(r, 0x4F, 0xB3, 0xE8, 255);
        SDL_RenderClear(r);
        world.Begin(view);
        if (drawWorld) {
            for (const glm::mat4& m : models) world.AddMesh(box.data(), int(box.size()), m, {0.9f, 0.5f, 0.2f, 1});
            world.Finish(r);
        }
        painter.Begin(r);
        if (drawCanvas) DrawCanvas(painter, 540, 960);
        painter.Flush();
    };
    frame();
    std::size_t allocations = bench::AllocationCount();
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) frame();
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    state.counters["ms_per_frame"] = ms / static_cast<double>(state.iterations());
    state.counters["triangles"] = world.trianglesDrawn();
    state.counters["allocations_per_frame"] =
        static_cast<double>(bench::AllocationCount() - allocations) / static_cast<double>(state.iterations());
}

// The whole frame (the figure the 4 ms target is about), and its two halves.
void BM_RenderFrame(benchmark::State& state) { RenderFrames(state, true, true); }
void BM_RenderWorldOnly(benchmark::State& state) { RenderFrames(state, true, false); }
void BM_RenderCanvasOnly(benchmark::State& state) { RenderFrames(state, false, true); }
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderWorldOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderCanvasOnly)->Unit(benchmark::kMillisecond);

}  // namespace
