#pragma once
#include "host/core/Behaviour.hpp"
#include "screens/PlaneExtra.hpp"
#include "screens/RollingCounter.hpp"

#include <array>
#include <span>
#include <string_view>
#include <vector>

namespace host {
class GridLayoutGroup;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace host

namespace game {

class PlaneHangarObject;

// The hangar panel: a horizontal strip with one entry per plane (spawned by the end panel),
// a rolling coin balance and a shop button. Released, the strip snaps the entry nearest the
// middle into place; shown, it scrolls to the selected plane. The plane table lives here.
class Hangar : public host::Behaviour {
public:
    // The plane table, by plane index. Only planes 0 to 4 are complete and offered.
    static constexpr std::array<std::string_view, 8> Names{"CLASSIC", "CARGO", "SPACE", "BARON",
                                                           "RIPLEY",  "NAME",  "NAME",  "NAME"};
    static constexpr std::array<int, 10> Prizes{0, 3000, 5000, 5000, 5000, 1500, 1500, 2000, 2000, 2000};
    static constexpr std::array<PlaneExtra, 6> Extras{PlaneExtra::None,          PlaneExtra::CoinBoost,
                                                      PlaneExtra::ExtraMissiles, PlaneExtra::Magnet,
                                                      PlaneExtra::Firerate,      PlaneExtra::None};
    static constexpr int kOfferedPlanes = 5;
    static constexpr int kShortFrom = 10000;  // the balance switches to the short form here

    host::GridLayoutGroup* Grid = nullptr;
    host::ScrollRect* Scroller = nullptr;
    host::Text* CoinCount = nullptr;

    // Whether a plane index is one of the five offered planes.
    static bool IsOffered(int plane) { return plane >= 0 && plane < kOfferedPlanes; }
    // The extra of a plane; None for an index without one.
    static PlaneExtra ExtraOf(int plane);
    // The extra of the plane the player flies; None without a player's aircraft.
    static PlaneExtra CurrentExtra();

    void Bind(host::Fields& f) override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // Takes the entries under the grid and gives them their names, prices and extras.
    void Setup();
    void ButtonShop();

    std::span<PlaneHangarObject* const> items() const { return items_; }
    const RollingCounter& counter() const { return counter_; }

private:
    host::Sequence MoveScroller(int target, float waitTime, float speed);
    void SetContentWidth();

    std::vector<PlaneHangarObject*> items_;
    std::vector<host::RectTransform*> rects_;
    RollingCounter counter_;
    host::SequenceHandle move_;
    int targetForScroller_ = -1;
    bool findClosest_ = false;
};

}  // namespace game
