#pragma once
#include "host/core/Behaviour.hpp"

namespace game {

// A breakable block among the waves. The run controller pauses it with the heavy objects.
// It knows its wooden kind and counts the hits it takes.
class Block : public host::Behaviour {
public:
    bool Wooden = false;

    void Bind(host::Fields& f) override { f("Wooden", Wooden); }

    bool Paused() const { return paused_; }
    void SetPaused(bool paused) { paused_ = paused; }
    // Back to the state of a fresh try; the wave resets its blocks at every start.
    void Reset() {
        ++resets_;
        hits_ = 0;
        broken_ = false;
    }
    int resets() const { return resets_; }

    // A projectile hit: breakNow breaks the block at once; otherwise only a wooden block
    // counts the hit.
    void Damage(bool breakNow) {
        ++damageCalls_;
        if (breakNow) broken_ = true;
        else if (Wooden) ++hits_;
    }
    int damageCalls() const { return damageCalls_; }
    int hits() const { return hits_; }
    bool broken() const { return broken_; }

private:
    bool paused_ = false;
    int resets_ = 0;
    int hits_ = 0;
    int damageCalls_ = 0;
    bool broken_ = false;
};

}  // namespace game
