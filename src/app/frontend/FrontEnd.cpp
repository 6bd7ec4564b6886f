#include "app/frontend/FrontEnd.hpp"

#include "app/render/ShotRenderer.hpp"
#include "host/render/OffscreenRendering.hpp"

#include "app/demo/DemoScene.hpp"
#include "app/render/FrameDrawer.hpp"
#include "app/render/ShotRenderer.hpp"
#include "host/audio/AudioSystem.hpp"
#include "host/audio/ClipLibrary.hpp"
#include "host/core/Engine.hpp"
#include "host/data/Content.hpp"
#include "host/data/SceneLoader.hpp"
#include "host/input/Input.hpp"
#include "host/ui/EventSystem.hpp"
#include "host/platform/DataFolder.hpp"
#include "host/platform/DataFolderLock.hpp"
#include "host/platform/Platform.hpp"
#include "host/platform/SystemClock.hpp"
#include "host/render/CameraRegistry.hpp"
#include "host/render/OffscreenRendering.hpp"
#include "host/render/RenderSettings.hpp"
#include "host/render/RendererRegistry.hpp"
#include "host/render/Screen.hpp"
#include "run/Controls.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <thread>

namespace app {

// Raw events into the engine's input module, applied at the start of the next frame.
class FrontEnd::EngineInput : public InputTarget {
public:
    explicit EngineInput(FrontEnd& frontEnd) : frontEnd_(frontEnd), input_(frontEnd.engine().Get<host::Input>()) {}
    void Pointer(int id, PointerAction action, glm::vec2 position) override {
        input_.PushPointer(id,
                           action == PointerAction::Down ? host::PointerPhase::Down
                           : action == PointerAction::Up ? host::PointerPhase::Up
                                                         : host::PointerPhase::Move,
                           position);
    }
    void Key(std::string_view name, bool down) override { input_.PushKey(name, down); }
    void Axis(std::string_view name, float value) override { input_.PushAxis(name, value); }
    void GamepadRemoved() override {
        input_.PushGamepadRemoved();
        // The window keeps its focus, so the game is told of a pause and a resume at once:
        // the run stops behind its pause pop-up as it does when the focus is lost. A recording
        // takes the two down as it does a lost focus.
        frontEnd_.SendPause(true);
        frontEnd_.SendPause(false);
    }

private:
    FrontEnd& frontEnd_;
    host::Input& input_;
};

// Where a window's input goes while a replay plays: the recording alone drives the game.
class IgnoredInput : public InputTarget {
public:
    void Pointer(int, PointerAction, glm::vec2) override {}
    void Key(std::string_view, bool) override {}
    void Axis(std::string_view, float) override {}
    void GamepadRemoved() override {}
};

FrontEnd::FrontEnd(FrontEndOptions options) : options_(std::move(options)) {}

FrontEnd::~FrontEnd() {
    audio_.Close();
    renderer_.reset();
    engine_.reset();
    shots_.reset();
    target_.reset();
    if (sdlStarted_) SDL_Quit();
}

bool FrontEnd::Start(std::string& error) {
    if (!options_.replayFile.empty()) {
        if (!options_.recordFile.empty() || !options_.inputFile.empty()) {
            error = "--replay plays the recorded input: it takes neither --input nor --record";
            return false;
        }
        replay_.emplace();
        if (!Replay::Load(options_.replayFile, *replay_, error)) return false;
        const std::string mismatch = replay_->Mismatch(Replay::BuildHash(), Replay::HashFiles(host::Content::DefaultDirectory()));
        if (!mismatch.empty()) {
            error = fmt::format("cannot replay {}: {}", options_.replayFile, mismatch);
            return false;
        }
        playingReplay_ = true;
        options_.seed = replay_->seed;
        options_.width = replay_->width;
        options_.height = replay_->height;
        options_.frames = replay_->frames;
    }
    if (options_.headless) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // A headless run reads no window events, so SDL's handlers would turn SIGINT and SIGTERM into a quit
        // event nobody sees and the run could only be stopped with SIGKILL. Keep the default actions: every
        // save is durable when written, so ending there loses nothing.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = fmt::format("cannot start SDL: {}", SDL_GetError());
        return false;
    }
    sdlStarted_ = true;
    if (!options_.headless && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        std::fprintf(stderr, "skyrush: no gamepads: %s\n", SDL_GetError());
    std::string drawing = "software surface in memory (headless)";
    if (options_.headless) {
        target_ = DrawTarget::CreateHeadless(options_.width, options_.height, error);
    } else if (options_.canvas) {
        drawing = "software surface in memory, copied onto the canvas";
        target_ = DrawTarget::OpenCanvas("Skyrush", options_.width, options_.height, error);
    } else {
        target_ = DrawTarget::OpenWindow("Skyrush", options_.width, options_.height, options_.renderer, drawing, error);
    }
    if (!target_) return false;

    if (!options_.inputFile.empty()) {
        script_.emplace();
        if (!InputScript::Load(options_.inputFile, *script_, error)) return false;
    }

    engine_ = std::make_unique<host::Engine>(options_.seed);
    engine_->log().SetMinimumLevel(options_.logLevel);
    engine_->log().Info("Renderer: {}", drawing);
    std::string fontError;
    if (!atlas_.Load(GlyphAtlas::kDefaultFont, fontError)) engine_->log().Warning("Text: {}; drawing without text", fontError);

    renderer_ = std::make_unique<Renderer>(atlas_);
    shots_ = std::make_unique<ShotRenderer>(*engine_);
    engine_->Get<host::OffscreenRendering>().SetRenderer(shots_.get());
    atlas_.Texture(target_->renderer());  // made now rather than in the first frame
    input_ = std::make_unique<EngineInput>(*this);
    // Modules the drawing reads, made before the first frame: none may be created while the
    // engine walks its modules.
    engine_->Get<host::Screen>();
    engine_->Get<host::RenderSettings>();
    engine_->Get<host::CameraRegistry>();
    engine_->Get<host::RendererRegistry>();
    engine_->Get<host::EventSystem>();
    engine_->Get<host::Content>();
    engine_->Get<FrameDrawer>().SetDraw([this] { DrawNow(); });

    dataFolder_ = host::DataFolder::FromEnvironment(options_.dataDir).string();
    // A second game on the same folder would write over this one's progress.
    host::DataFolder::Ensure(dataFolder_, engine_->log());
    std::string lockNote;
    if (!folderLock_.Acquire(dataFolder_, lockNote)) {
        error = lockNote;
        return false;
    }
    if (!lockNote.empty()) engine_->log().Warning("Data folder: {}", lockNote);
    host::Platform::LocalOptions local;
    local.dataFolder = dataFolder_;
    local.cloudFolder = options_.cloudDir;
    local.afterDurableWrite = options_.afterDurableWrite;
    if (!PrepareReplay(error)) return false;
    if (replayClock_) local.clock = &*replayClock_;
    local.remoteSettingsFile = options_.remoteSettingsFile;
    engine_->Get<host::Platform>().UseLocalServices(local);
    // The player's key and gamepad bindings, from the settings file in the data folder.
    engine_->Get<game::Controls>().LoadSettings(std::filesystem::path(dataFolder_) / game::Controls::kSettingsFile,
                                                &SdlInput::CanonicalControl);

    engine_->Get<host::AudioSystem>().SetOutput(&sound_);
    // The music takes over a second to synthesise: it starts now, away from the frames.
    engine_->Get<host::ClipLibrary>().PrepareLongClips();
    audio_.Open([](void* ring, float* out, int frames) { return static_cast<host::AudioRingBuffer*>(ring)->Read(out, frames); },
                &sound_, engine_->log());

    host::Scene* first = engine_->Get<host::SceneLoader>().LoadScene(0);
    if (!first || first->objectCount() == 0) {
        DemoScene::Build(*engine_);
    }
    return true;
}

// A recorded or replayed run starts from the recorded saves and runs on the recorded clock;
// a recording also takes down what the run is made of.
bool FrontEnd::PrepareReplay(std::string& error) {
    if (playingReplay_) {
        const std::string data = Replay::HashDataFolder(dataFolder_);
        if (data != replay_->data) {
            error = replay_->data == "fresh"
                        ? fmt::format("cannot replay {}: it starts from a fresh data folder and {} holds saves "
                                      "(give an empty --data-dir)",
                                      options_.replayFile, dataFolder_)
                        : fmt::format("cannot replay {}: the saves in {} are not the ones the run started from",
                                      options_.replayFile, dataFolder_);
            return false;
        }
    } else if (!options_.recordFile.empty()) {
        replay_.emplace();
        replay_->build = Replay::BuildHash();
        replay_->seed = options_.seed;
        replay_->width = options_.width;
        replay_->height = options_.height;
        host::SystemClock wall;
        replay_->clockTicks = wall.UtcNowTicks();
        replay_->clockOffset = wall.UtcOffsetTicks(replay_->clockTicks);
        replay_->data = Replay::HashDataFolder(dataFolder_);
        replay_->files = Replay::HashFiles(host::Content::DefaultDirectory());
        recorder_.emplace(*replay_);
        engine_->Get<host::Input>().SetObserver(&*recorder_);
    } else {
        return true;
    }
    replayClock_.emplace(replay_->clockTicks, replay_->clockOffset, engine_->time());
    return true;
}

void FrontEnd::SendPause(bool paused) {
    if (recorder_) recorder_->Pause(framesRun_, paused);
    engine_->SendApplicationPause(paused);
}

void FrontEnd::DrawNow() {
    // Headless, a frame nobody looks at is not drawn: only a screenshot reads the pixels.
    if (target_->headless() && pendingScreenshot_.empty() && !options_.drawEveryFrame) return;
    // Frames drawn into a software surface fill it directly; the GPU path draws through SDL.
    renderer_->Draw(*engine_, target_->renderer(), target_->width(), target_->height(), target_->surface());
    if (!pendingScreenshot_.empty()) {
        std::string error;
        bool written = WriteScreenshot(pendingScreenshot_, error);
        if (pendingScreenshot_ == options_.screenshotFile) {
            finalScreenshotWritten_ = true;
            if (!written) failure_ = "screenshot not written: " + error;
        }
        pendingScreenshot_.clear();
    }
}

bool FrontEnd::WriteScreenshot(const std::string& path, std::string& error) {
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    std::error_code ec;
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (target_->SavePng(path, error)) {
        engine_->log().Info("Screenshot: wrote {}", path);
        return true;
    }
    engine_->log().Warning("Screenshot: {}", error);
    return false;
}

void FrontEnd::HandleEvents() {
    SdlInput::Screen screen{static_cast<float>(target_->width()), static_cast<float>(target_->height()),
                            target_->pixelScaleX(), target_->pixelScaleY()};
    SDL_Event event;
    IgnoredInput ignored;
    InputTarget& target = playingReplay_ ? static_cast<InputTarget&>(ignored) : *input_;
    while (SDL_PollEvent(&event)) {
        switch (sdlInput_.Handle(event, screen, target)) {
            case SdlInput::Signal::Quit: quit_ = true; break;
            case SdlInput::Signal::Pause:
                if (!playingReplay_) SendPause(true);
                break;
            case SdlInput::Signal::Resume:
                if (!playingReplay_) SendPause(false);
                break;
            case SdlInput::Signal::Screenshot: {
                std::time_t now = std::time(nullptr);
                char stamp[32];
                std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
                pendingScreenshot_ = fmt::format("{}/screenshot-{}-{}.png", dataFolder_, stamp, framesRun_);
                break;
            }
            case SdlInput::Signal::None: break;
        }
    }
}

void FrontEnd::StepFrame(float frameTime) {
    std::string resizeError;  // the old surface stays when no new one can be made
    if (!target_->FollowWindowSize(resizeError)) engine_->log().Error("Renderer: {}", resizeError);
    auto& screen = engine_->Get<host::Screen>();
    screen.width = target_->width();
    screen.height = target_->height();
    float dpi = 0;
    if (!target_->headless() &&
        SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(target_->window()), &dpi, nullptr, nullptr) == 0 && dpi > 0)
        screen.dpi = dpi * target_->pixelScaleX();
    if (script_) script_->Play(framesRun_, static_cast<float>(screen.height), *input_);
    if (playingReplay_) {
        // The recording's own frame time and events, so the run cannot drift from it.
        frameTime = replay_->FrameTimeAt(framesRun_);
        auto& input = engine_->Get<host::Input>();
        const auto& events = replay_->events;
        for (; nextReplayEvent_ < events.size() && events[nextReplayEvent_].frame <= framesRun_; ++nextReplayEvent_) {
            const Replay::Event& e = events[nextReplayEvent_];
            if (e.frame < framesRun_) continue;
            switch (e.kind) {
                case Replay::Kind::Pointer: input.PushPointer(e.pointer, e.phase, e.position); break;
                case Replay::Kind::Key: input.PushKey(e.key, e.down); break;
                case Replay::Kind::Axis: input.PushAxis(e.key, e.value); break;
                case Replay::Kind::GamepadRemoved: input.PushGamepadRemoved(); break;
                case Replay::Kind::Pause: engine_->SendApplicationPause(e.down); break;
            }
        }
    }
    if (recorder_) recorder_->BeginFrame(framesRun_, frameTime);
    engine_->Step(frameTime);
    target_->Present();
    ++framesRun_;
    if (engine_->Get<host::Platform>().app().quitRequested()) quit_ = true;
}

void FrontEnd::Run() {
    int frames = options_.frames >= 0 ? options_.frames : (options_.headless ? 600 : -1);
    const auto start = std::chrono::steady_clock::now();
    auto last = start;
    while (!quit_ && (frames < 0 || framesRun_ < frames)) {
        if (!options_.headless) HandleEvents();
        if (quit_) break;
        if (framesRun_ + 1 == frames && !options_.screenshotFile.empty()) pendingScreenshot_ = options_.screenshotFile;
        if (options_.headless) {
            StepFrame(kHeadlessFrameTime);
            continue;
        }
        // The game may change its frame-rate target; a target of 0 or less means the default.
        int rate = engine_->Get<host::Platform>().app().targetFrameRate();
        const double period = 1.0 / (rate > 0 ? rate : std::max(1, options_.targetFrameRate));
        auto now = std::chrono::steady_clock::now();
        double elapsed = std::chrono::duration<double>(now - last).count();
        last = now;
        StepFrame(static_cast<float>(framesRun_ == 0 ? period : std::min(elapsed, 0.1)));
        if (quit_) break;
        // Pace to the target rate by sleeping out what is left of the period: the frame time
        // measured next frame absorbs the sleep's small lateness, so nothing spins.
        std::this_thread::sleep_until(now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                std::chrono::duration<double>(period)));
    }
    // A window closed early (or no frame ran): the screenshot shows the frame as it is now.
    if (!options_.screenshotFile.empty() && !finalScreenshotWritten_) {
        pendingScreenshot_ = options_.screenshotFile;
        DrawNow();
    }
    engine_->SendApplicationQuit();
    if (recorder_) {
        recorder_->EndRun(framesRun_);
        std::string error;
        if (!replay_->Save(options_.recordFile, error)) failure_ = "replay not written: " + error;
    }
    wallSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void FrontEnd::RunOneFrame() {
    if (quit_) return;
    HandleEvents();
    if (quit_) return;
    const auto now = std::chrono::steady_clock::now();
    double elapsed = framesRun_ == 0 ? kHeadlessFrameTime : std::chrono::duration<double>(now - lastFrame_).count();
    lastFrame_ = now;
    StepFrame(static_cast<float>(std::min(elapsed, 0.1)));
}

void FrontEnd::PauseNow(bool paused) {
    if (sdlInput_.paused() == paused) return;
    sdlInput_.SetPaused(paused);
    SendPause(paused);
}

void FrontEnd::QuitNow() {
    if (quitSent_) return;
    quitSent_ = true;
    engine_->SendApplicationQuit();
}

std::string FrontEnd::Summary() const {
    return fmt::format("frames {}, simulated {:.3f} s, wall {:.3f} s", framesRun_, engine_->time().time(),
                       wallSeconds_);
}

}  // namespace app
