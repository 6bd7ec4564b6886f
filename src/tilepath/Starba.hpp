#pragma once
#include "tilepath/PathPickup.hpp"

#include <string>

namespace game {

// The collectable star of a tile-path level. Taking it stores true under
// "<level root's name>_TSRA"; a star already stored for its level is hidden from the start.
// A collected star stays collected: a run's reset leaves it alone.
class Starba : public PathPickup {
public:
    static constexpr const char* STAR_PREFIX = "TSRA";

    host::Animator* pickUpAnimator = nullptr;

    void Bind(host::Fields& f) override;
    void Start() override;
    void Reset() override {}

    // The stored key of this star's level, or empty when it is not under a LevelRoot.
    std::string StarKey() const;
    static std::string StarKeyFor(const std::string& levelRootName);

protected:
    void Activate(Player* player) override;
};

}  // namespace game
