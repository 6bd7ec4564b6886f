// Cost of one drawn frame headless, through the front end's renderer: about 5,000 world
// triangles seen by the main camera and a full in-game canvas (counters, icons, a panel
// with text and buttons), into a 540x960 software surface. The target is at most 4 ms.
// The renderer is given that surface (DrawTarget::surface), as the headless front end gives
// it, so that opaque fills and large translucent rectangles go straight into its pixels.
// Each run also draws the same frame through SDL's own software renderer alone (no surface
// given), timed between the frames: vs_sdl is our frame's time against that one.
#include "AllocationCounter.hpp"
#include "app/render/DrawTarget.hpp"
#include "app/render/GlyphAtlas.hpp"
#include "app/render/Renderer.hpp"
#include "host/core/Engine.hpp"
#include "host/render/Camera.hpp"
#include "host/render/CameraRegistry.hpp"
#include "host/render/MeshRenderer.hpp"
#include "host/render/RenderSettings.hpp"
#include "host/render/RendererRegistry.hpp"
#include "host/render/Screen.hpp"
#include "host/ui/Canvas.hpp"
#include "host/ui/CanvasScaler.hpp"
#include "host/ui/EventSystem.hpp"
#include "host/ui/Image.hpp"
#include "host/ui/RectTransform.hpp"
#include "host/ui/Text.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

constexpr int kWidth = 540, kHeight = 960;

host::RectTransform& Element(host::Scene& scene, host::Transform& parent, glm::vec2 anchor, glm::vec2 position,
                             glm::vec2 size) {
    host::GameObject& go = scene.CreateObject("Element", &parent);
    auto& rt = go.AddComponent<host::RectTransform>();
    rt.SetAnchorMin(anchor);
    rt.SetAnchorMax(anchor);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(position);
    return rt;
}

void AddImage(host::Scene& s, host::Transform& parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
              const char* sprite, host::Color color = host::Color::white()) {
    auto& image = Element(s, parent, anchor, position, size).gameObject().AddComponent<host::Image>();
    image.Sprite = sprite;
    image.color = color;
}

void AddText(host::Scene& s, host::Transform& parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
             const char* text, int fontSize) {
    auto& label = Element(s, parent, anchor, position, size).gameObject().AddComponent<host::Text>();
    label.SetText(text);
    label.FontSize = fontSize;
}

// The world: 26 x 38 boxes under a camera looking down at a tilt; each shows three faces.
// The canvas: what the in-game screen and a pop-up over it hold.
struct BenchScene {
    host::Engine engine;
    host::Scene& scene = engine.CreateScene("Bench");
    host::GameObject* worldRoot = nullptr;
    host::GameObject* canvasRoot = nullptr;

    BenchScene() {
        engine.log().SetSink(nullptr);
        auto& screen = engine.Get<host::Screen>();
        screen.width = kWidth;
        screen.height = kHeight;
        engine.Get<host::RenderSettings>();
        engine.Get<host::CameraRegistry>();
        engine.Get<host::RendererRegistry>();
        engine.Get<host::EventSystem>();

        host::GameObject& cameraObject = scene.CreateObject("Main Camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.transform().SetPosition({0, 30, -12});
        cameraObject.transform().LookAt(glm::vec3(0), glm::vec3(0, 1, 0));
        cameraObject.AddComponent<host::Camera>();

        worldRoot = &scene.CreateObject("World");
        for (int x = 0; x < 26; ++x)
            for (int z = 0; z < 38; ++z) {
                host::GameObject& box = scene.CreateObject("Box", &worldRoot->transform());
                box.transform().SetPosition({x - 12.5f, 0, z - 14.0f});
                box.transform().SetLocalScale(glm::vec3(0.7f));
                box.AddComponent<host::MeshRenderer>().SetColor({0.9f, 0.5f, 0.2f, 1});
            }

        canvasRoot = &scene.CreateObject("Canvas");
        canvasRoot->AddComponent<host::RectTransform>();
        canvasRoot->AddComponent<host::CanvasScaler>().MatchWidthOrHeight = 0.5f;
        canvasRoot->AddComponent<host::Canvas>();
        host::Transform& c = canvasRoot->transform();
        const host::Color navy{0.08f, 0.13f, 0.24f, 0.9f}, orange{1, 0.62f, 0.11f, 1};
        AddText(scene, c, {0, 1}, {200, -80}, {320, 100}, "00000", 80);
        for (int i = 0; i < 3; ++i) AddImage(scene, c, {0, 1}, {80.0f + i * 80, -170}, {70, 70}, "heart");
        AddImage(scene, c, {1, 1}, {-320, -80}, {80, 80}, "coin");
        AddText(scene, c, {1, 1}, {-200, -80}, {160, 80}, "000", 64);
        AddImage(scene, c, {1, 1}, {-80, -200}, {90, 90}, "pause");
        AddText(scene, c, {0.5f, 1}, {0, -80}, {300, 80}, "120 M", 56);
        AddText(scene, c, {1, 0.5f}, {-90, 200}, {140, 80}, "3X", 64);
        AddImage(scene, c, {0.5f, 0.5f}, {0, 0}, {1080, 1920}, "", {0, 0, 0, 0.6f});  // the pop-up veil
        AddImage(scene, c, {0.5f, 0.5f}, {0, 0}, {900, 1100}, "panel", navy);
        AddText(scene, c, {0.5f, 0.5f}, {0, 420}, {800, 120}, "LEVEL COMPLETE", 80);
        for (int i = 0; i < 3; ++i) AddImage(scene, c, {0.5f, 0.5f}, {(i - 1) * 200.0f, 220}, {170, 170}, "star");
        AddText(scene, c, {0.5f, 0.5f}, {0, 40}, {800, 100}, "SCORE 12345", 64);
        AddImage(scene, c, {0.5f, 0.5f}, {0, -200}, {520, 150}, "button", orange);
        AddText(scene, c, {0.5f, 0.5f}, {-40, -200}, {400, 150}, "TRIPLE", 64);
        AddImage(scene, c, {0.5f, 0.5f}, {180, -200}, {90, 90}, "film");
        AddImage(scene, c, {0.5f, 0.5f}, {0, -400}, {520, 150}, "outline");
        AddText(scene, c, {0.5f, 0.5f}, {0, -400}, {400, 150}, "CONTINUE", 64);
        engine.Step(1 / 60.0f);
    }
};

void RenderFrames(benchmark::State& state, bool drawWorld, bool drawCanvas) {
    std::string error;
    auto target = app::DrawTarget::CreateHeadless(kWidth, kHeight, error);
    app::GlyphAtlas atlas;
    if (!target || !atlas.Load(app::GlyphAtlas::kDefaultFont, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    BenchScene bench;
    bench.worldRoot->SetActive(drawWorld);
    bench.canvasRoot->SetActive(drawCanvas);
    bench.engine.Step(1 / 60.0f);
    app::Renderer renderer(atlas);
    renderer.Draw(bench.engine, target->renderer(), kWidth, kHeight, target->surface());
    renderer.Draw(bench.engine, target->renderer(), kWidth, kHeight, nullptr);
    std::size_t allocations = 0;
    double ms = 0, sdlMs = 0;
    for (auto _ : state) {
        const std::size_t before = bench::AllocationCount();
        auto start = std::chrono::steady_clock::now();
        renderer.Draw(bench.engine, target->renderer(), kWidth, kHeight, target->surface());
        ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        allocations += bench::AllocationCount() - before;
        state.PauseTiming();
        start = std::chrono::steady_clock::now();
        renderer.Draw(bench.engine, target->renderer(), kWidth, kHeight, nullptr);
        sdlMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        state.ResumeTiming();
    }
    double frames = static_cast<double>(state.iterations());
    state.counters["ms_per_frame"] = ms / frames;
    state.counters["sdl_ms_per_frame"] = sdlMs / frames;
    state.counters["vs_sdl"] = sdlMs > 0 ? ms / sdlMs : 0;
    state.counters["triangles"] = renderer.trianglesLastFrame();
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / frames;
}

// The whole frame (the figure the 4 ms target is about), and its two halves.
void BM_RenderFrame(benchmark::State& state) { RenderFrames(state, true, true); }
void BM_RenderWorldOnly(benchmark::State& state) { RenderFrames(state, true, false); }
void BM_RenderCanvasOnly(benchmark::State& state) { RenderFrames(state, false, true); }
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderWorldOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderCanvasOnly)->Unit(benchmark::kMillisecond);

}  // namespace
