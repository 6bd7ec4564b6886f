#pragma once
#include "host/core/Behaviour.hpp"

#include <vector>

namespace host {
class Animator;
class Text;
}  // namespace host

namespace game {

// The short level-progress panel: each time it is shown it opens, shows the level numbers
// around the current one ("04", "05", "06" for level 5), and closes and hides itself 4 s
// later. The numbers' group (the parent of the parent of the first number) shows only from
// level 2 on.
class LevelProgress : public host::Behaviour {
public:
    static constexpr float kOpenTime = 3.5f;
    static constexpr float kCloseTime = 0.5f;
    enum State { Open = 0, Closing = 1, Done = 99 };

    std::vector<host::Text*> LevelNumbers;
    host::Animator* ProgressAnim = nullptr;  // state "LevelProgressToNext"

    void Bind(host::Fields& f) override;
    void OnEnable() override;
    void Update() override;

    int state() const { return state_; }

private:
    float timer_ = 0;
    int state_ = Done;
};

}  // namespace game
