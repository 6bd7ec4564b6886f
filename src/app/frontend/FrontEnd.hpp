#pragma once
#include "app/render/DrawTarget.hpp"
#include "app/render/GlyphAtlas.hpp"
#include "app/frontend/InputScript.hpp"
#include "app/frontend/Replay.hpp"
#include "app/render/Renderer.hpp"
#include "app/frontend/SdlAudio.hpp"
#include "app/frontend/SdlInput.hpp"
#include "host/audio/AudioRingBuffer.hpp"
#include "host/core/Log.hpp"
#include "host/platform/DataFolderLock.hpp"
#include "host/platform/DurableWrite.hpp"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace host {
class Engine;
}

namespace app {

class ShotRenderer;

// What the skyrush program was asked to do.
struct FrontEndOptions {
    bool headless = false;
    int width = 540;   // window points, or headless pixels
    int height = 960;
    int frames = -1;   // -1: until the window closes (headless: 600)
    unsigned seed = 1;
    std::string inputFile;       // scripted events
    std::string screenshotFile;  // the last frame as a PNG
    std::string dataDir;         // empty: $XDG_DATA_HOME/skyrush or ~/.local/share/skyrush
    std::string remoteSettingsFile;  // empty: remote-settings.json in the data folder
    std::string cloudDir;        // empty: the "CloudFolder" preference, else cloud/ in the data folder
    int targetFrameRate = 60;
    host::LogLevel logLevel = host::LogLevel::Info;  // lines less important are dropped
    RendererChoice renderer = RendererChoice::Auto;  // a window's way of drawing
    bool drawEveryFrame = false;  // headless: draw each frame as a window would (benchmarks)
    bool canvas = false;  // the browser's canvas instead of a window (the web build)
    host::DurableWrite afterDurableWrite;  // told of each completed change of the saves
    std::string recordFile;  // the run is written here as a replay when it ends
    std::string replayFile;  // the run is this replay's: its seed, size, frames, times and events
};

// The program around the engine: a window (or the headless surface), the frame loop, input
// into the engine, drawing, sound and screenshots. The only code that talks to SDL.
class FrontEnd {
public:
    static constexpr float kHeadlessFrameTime = 1.0f / 60.0f;

    explicit FrontEnd(FrontEndOptions options);
    ~FrontEnd();

    // Opens the window or surface, the platform services in the data folder and the sound
    // device, and loads the content's first scene (or, while that scene is empty, the
    // built-in demo); false (error set) when it cannot.
    bool Start(std::string& error);
    // Runs frames until the count is reached or the window closes; prints nothing.
    void Run();
    // One headless frame of the fixed frame time, as Run steps them (benchmarks, tests).
    void StepHeadlessFrame() { StepFrame(kHeadlessFrameTime); }
    // One frame as a caller's own loop (the browser's animation callback) runs it: events,
    // then the frame with the time since the previous call (the first one frame's worth, at
    // most 0.1 s). Does nothing once the game has asked to quit; quitRequested() tells.
    void RunOneFrame();
    bool quitRequested() const { return quit_; }
    // The page went out of sight or came back: the game pauses or resumes at once, as for the
    // window's pause (the web build calls this from the browser's event: a hidden page gets
    // no frames to handle it in). Nothing happens when it already is in that state.
    void PauseNow(bool paused);
    // The page is closing: the game's quit handlers run now (they save), once.
    void QuitNow();
    // One line: frames run, simulated seconds, wall seconds.
    std::string Summary() const;

    host::Engine& engine() { return *engine_; }
    DrawTarget& target() { return *target_; }
    int framesRun() const { return framesRun_; }
    const std::string& dataFolder() const { return dataFolder_; }
    // What went wrong in a run that must not end as a success (the --screenshot file could not
    // be written); empty when nothing did.
    const std::string& failure() const { return failure_; }

private:
    class EngineInput;
    void StepFrame(float frameTime);
    void DrawNow();
    bool WriteScreenshot(const std::string& path, std::string& error);
    void HandleEvents();
    void SendPause(bool paused);
    bool PrepareReplay(std::string& error);

    FrontEndOptions options_;
    std::unique_ptr<host::Engine> engine_;
    std::unique_ptr<DrawTarget> target_;
    GlyphAtlas atlas_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<ShotRenderer> shots_;  // the game's off-screen pictures
    std::unique_ptr<EngineInput> input_;
    SdlInput sdlInput_;
    host::AudioRingBuffer sound_{SdlAudio::kSampleRate / 4};  // a quarter second of mix
    SdlAudio audio_;
    std::string dataFolder_;
    host::DataFolderLock folderLock_;  // held while this game runs on the data folder
    std::optional<InputScript> script_;
    std::optional<Replay> replay_;     // being recorded or played
    bool playingReplay_ = false;
    std::size_t nextReplayEvent_ = 0;
    std::optional<ReplayRecorder> recorder_;
    std::optional<ReplayClock> replayClock_;
    std::string pendingScreenshot_;  // written by the next draw
    bool finalScreenshotWritten_ = false;
    std::string failure_;
    bool quit_ = false;
    bool quitSent_ = false;  // QuitNow ran
    bool sdlStarted_ = false;
    int framesRun_ = 0;
    std::chrono::steady_clock::time_point lastFrame_;  // RunOneFrame
    double wallSeconds_ = 0;
};

}  // namespace app
