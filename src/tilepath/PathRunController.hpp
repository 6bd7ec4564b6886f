#pragma once
#include "host/core/Behaviour.hpp"

#include <glm/vec3.hpp>

namespace host {
class Image;
class Text;
}  // namespace host

namespace game {

class PathCamera;
class Player;

// The run of the tile path, on its interface canvas: the first tap starts the roll (the block
// reads that tap itself), every finished roll is a step that scores the block's multiplier,
// stars collected are counted, a fall offers the one revive of the run for a few seconds, and
// the end of a run (a fall, or the goal) shows the score with a retry and the way back to the
// shooter's home screen. It owns the pause of the run.
//
// The revive is free: the rewarded-video layer has no video to show yet (AdsIntegration), so
// the offer asks for none, as the shooter's tutorial continue does.
class PathRunController : public host::Behaviour {
public:
    static constexpr float kReviveSeconds = 5;
    static constexpr const char* kBestKey = "TPBest";

    game::Player* Player = nullptr;
    PathCamera* CameraRig = nullptr;
    host::Text* ScoreText = nullptr;
    host::Text* StarText = nullptr;
    host::GameObject* TapHint = nullptr;
    host::GameObject* PauseBut = nullptr;
    host::GameObject* PausePanel = nullptr;
    host::GameObject* RevivePanel = nullptr;
    host::Image* ReviveRing = nullptr;
    host::GameObject* EndPanel = nullptr;
    host::Text* EndTitle = nullptr;
    host::Text* EndScore = nullptr;
    host::Text* EndBest = nullptr;
    host::Text* EndStars = nullptr;
    host::Text* EndCounts = nullptr;

    void Bind(host::Fields& f) override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

    bool Paused() const { return paused_; }

    // From the block.
    void StepTaken(int multiplier);
    void ShowRevive();
    // From the path objects.
    void StarCollected() { ++stars_; }
    void PathCompleted();

    // Buttons.
    void PauseButton();
    void Resume();
    void AcceptRevive();
    void DeclineRevive();
    void Retry();
    void Home();
    // The back key: leaves the end or the waiting block for home, answers an open offer with
    // no, resumes a pause, or pauses the roll.
    void Back();

    int score() const { return score_; }
    int stars() const { return stars_; }
    int best() const { return best_; }
    bool ended() const { return ended_; }
    bool completed() const { return completed_; }
    bool reviveOpen() const { return reviveOpen_; }
    // Stars stored for the levels of this path, and how many it holds.
    int StoredStars() const;
    int StarCount() const;

private:
    void OpenEnd(bool completed);
    void CloseRevive();
    void RefreshHud();

    glm::vec3 baseStart_{0};
    int score_ = 0;
    int stars_ = 0;
    int best_ = 0;
    int shownScore_ = -1;
    int shownStars_ = -1;
    float reviveLeft_ = 0;
    bool paused_ = false;
    bool ended_ = false;
    bool completed_ = false;
    bool reviveOpen_ = false;
};

}  // namespace game
