#pragma once
#include "host/core/Behaviour.hpp"

#include <cstdint>
#include <string>

namespace host {
class Animator;
class GameObject;
class Text;
}  // namespace host

namespace game {

// The treasure box on the menu: it fills once an hour. The start of the current hour lives in
// the host's preferences store ("PresentTimer", written through at once) and a ready box in
// the key-value store ("PresentAvailable"), so both survive restarts; a ready box stays ready,
// and its hour stands still, until a box is opened or a video pays for one.
class MenuTreasure : public host::Behaviour {
public:
    static constexpr const char* TreasureAvailable = "PresentAvailable";
    static constexpr const char* PrefixTimer = "PresentTimer";
    static constexpr float GenerateTimeInMillis = 3600000.0f;
    static constexpr float kHourSeconds = GenerateTimeInMillis / 1000.0f;

    host::Text* TimerText = nullptr;
    host::Animator* BoxAnimator = nullptr;
    std::string BoxReadyClip = "BoxReady";
    std::string BoxStaticClip = "BoxStatic";
    host::GameObject* TreasureNotification = nullptr;

    void Bind(host::Fields& f) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;
    void FixedUpdate() override;

    void CalculateTime();
    void SaveTime();
    bool IsPresentAvailable();
    void StartCounter();
    void ButtonOpenPrizeBox();

    float timer() const { return timer_; }
    std::int64_t storeTime() const { return storeTime_; }
    const std::string& timerText() const;

private:
    std::int64_t storeTime_ = 0;
    float timer_ = kHourSeconds;
    bool started_ = false;
    bool boxReadyPlaying_ = false;
    float checkPresentTimer_ = 0;
};

}  // namespace game
