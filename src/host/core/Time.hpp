#pragma once
#include <cstdint>

namespace host {

// Frame and game clocks, set by the engine. Game code never reads the wall clock.
// During a fixed step, deltaTime() is the fixed step.
class Time {
public:
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    float time() const { return static_cast<float>(inFixedStep_ ? fixedTime_ : time_); }  // scaled game clock
    float fixedTime() const { return static_cast<float>(fixedTime_); }
    float unscaledTime() const { return static_cast<float>(unscaledTime_); }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    std::int64_t frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }

private:
    friend class Engine;
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    float fixedDeltaTime_ = 0.02f;
    double time_ = 0;
    double fixedTime_ = 0;
    double unscaledTime_ = 0;
    float timeScale_ = 1;
    std::int64_t frameCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace host
