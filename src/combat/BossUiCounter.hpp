#pragma once
#include "host/core/Behaviour.hpp"

#include <string>

namespace host {
class Animator;
class Text;
class Transform;
}  // namespace host

namespace game {

struct WaveLevel;

// The level progress meter at the top of the in-game layout: a bar from the level's start
// distance to its end, the marker of the distance flown with its number, the mark of the next
// plane, the level's name and, during a boss fight, the boss's name in place of the bar. While
// the continue offer is shown it plays its continue layout, names the current and the next
// level ("BOSS" before a boss level, "END" after the last) and blinks the marker.
//
// The mark of the next plane shows only while that distance lies within the level. The meter
// is refreshed on every tenth frame; the fraction is (flown - start) / (end - start),
// and a level whose end equals its start leaves the bar as it is.
class BossUiCounter : public host::Behaviour {
public:
    static constexpr int kRefreshFrames = 10;
    static constexpr float kBlinkPeriod = 0.6f;
    static constexpr float kBlinkShown = 0.25f;

    host::Text* BossNumberText = nullptr;
    host::Text* BossText = nullptr;
    host::Transform* FillImage = nullptr;  // its parent is hidden during a boss fight
    host::Text* CheckpointFromText = nullptr;
    host::Text* CheckpointToText = nullptr;
    host::GameObject* BossIcon = nullptr;
    host::Transform* LeftNull = nullptr;
    host::Transform* RightNull = nullptr;
    host::Text* CurrentDistanceText = nullptr;  // its parent is the marker
    host::Text* BestDistanceText = nullptr;     // its parent stays hidden
    host::GameObject* PlaneIcon = nullptr;
    host::Animator* MeterAnimator = nullptr;
    std::string IngameAnim = "MeterIngame";
    std::string ContinueAnim = "MeterContinue";
    host::Text* CurrentLevel = nullptr;
    host::Text* TargetLevel = nullptr;

    void Bind(host::Fields& f) override;
    void Start() override;
    void Update() override;

    int targetValue() const { return targetValue_; }
    bool pausing() const { return pausing_; }

private:
    const std::string& LevelName(const WaveLevel* level);
    void WhilePaused();
    void WhilePlaying();
    void FillContinueTexts();
    host::GameObject* Marker() const;

    int targetValue_ = 0;
    // The level's name in the player's language, translated when the level or the language
    // changes rather than at every refresh.
    const WaveLevel* namedLevel_ = nullptr;
    std::string nameLanguage_;
    std::string levelName_;
    bool pausing_ = false;
    float blinkTimer_ = 0;
};

}  // namespace game
