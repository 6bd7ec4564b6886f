#pragma once
#include "host/core/Behaviour.hpp"
#include "host/math/Color.hpp"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace host {
class Animator;
class AudioSource;
class Image;
class Text;
}  // namespace host

namespace game {

struct WaveLevel;
class EndlessColorChanger;

// One level card of the map: the level's name, its best total and stars, a boss mark and a
// no-hit badge, or a lock. The card in the middle grows, pulses its frame and shows its play
// button.
class MapObject : public host::Behaviour {
public:
    static constexpr float kStartDelay = 0.3f;
    static constexpr float kUnlockEffectSeconds = 1.4f;

    host::Text* LevelNumber = nullptr;
    host::Text* Score = nullptr;
    host::Image* Boss = nullptr;
    std::vector<host::Image*> Stars;
    std::vector<host::GameObject*> Top;     // shown on even cards
    std::vector<host::GameObject*> Bottom;  // shown on odd cards
    host::GameObject* LockedObject = nullptr;
    host::GameObject* PlayButton = nullptr;
    host::Color PassedColor{1.0f, 0.878f, 0.4f, 1};
    host::Color NormalColor{0.66f, 0.70f, 0.78f, 0.35f};
    std::vector<host::Image*> ColorObjects;
    host::Animator* UnlockAnim = nullptr;
    std::string UnlockAnimation = "LevelUnlockEffect";
    host::AudioSource* UnlockAudio = nullptr;
    host::AudioSource* SelectedAudio = nullptr;
    host::GameObject* NoHitBonusObj = nullptr;
    host::Text* ScoreText = nullptr;  // the boss caption
    host::Image* SelectionImage = nullptr;
    int index = -1;

    void Bind(host::Fields& f) override;
    void Awake() override;
    void Update() override;

    // Fills the card for level i; the first call also picks its decorations.
    void SetDetails(int i, const WaveLevel& level);
    // The card in the middle (true) or one of the others.
    void ActiveLevel(bool active);
    // The play button: stores the level under "LastOpened" and opens it 0.3 s later.
    void ButtonStart();
    void UnlockEffect();

    // Level 0 is always open; a later level once it or the one before has a score.
    static bool IsOpen(int i);
    bool locked() const { return locked_; }
    bool active() const { return active_; }

private:
    host::Sequence OpenLevel();
    host::Sequence CloseEffect();
    void ZoomTo(float scale, float speed);

    EndlessColorChanger* colorChanger_ = nullptr;
    float selectionTimer_ = 0;
    float zoomSpeed_ = 5;
    float zoomTimer_ = 1;
    glm::vec3 from_{1};
    glm::vec3 to_{1};
    bool locked_ = true;
    bool active_ = false;
};

}  // namespace game
