#pragma once
#include "host/core/Behaviour.hpp"

namespace host {
class Text;
}

namespace game {

// A small floating "+n" label that hides itself 1.5 s after it is shown.
class UseKeysEffect : public host::Behaviour {
public:
    static constexpr float kShowSeconds = 1.5f;

    host::Text* UseText = nullptr;
    host::Text* UseText2 = nullptr;  // a copy (its shadow)
    float OffTimer = 0;

    void Bind(host::Fields& f) override;
    void Update() override;
    void Show(int count);
};

}  // namespace game
