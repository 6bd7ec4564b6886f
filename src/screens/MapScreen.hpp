#pragma once
#include "host/core/Behaviour.hpp"

#include <vector>

namespace host {
class GridLayoutGroup;
class RectTransform;
class ScrollRect;
}  // namespace host

namespace game {

class Hangar;
class MapObject;

// The level map: a horizontal strip of level cards, one per level. Released, the strip snaps
// the card nearest the middle into place; after a level is won for the first time it scrolls
// on to the next card and plays its unlock effect, and the first such unlock after a level
// above 3 asks once for a review.
class MapScreen : public host::Behaviour {
public:
    static constexpr const char* LastOpenedKey = "LastOpened";
    static constexpr const char* ReviewRequestKey = "RevRequDone";
    static constexpr float kFirstCardOffset = 340;
    static constexpr float kCardStep = 590;
    static constexpr float kCompletedOffset = 580;
    static constexpr float kExtraWidth = 800;

    host::GridLayoutGroup* Grid = nullptr;
    MapObject* MapObj = nullptr;  // the card template, hidden once the cards are made
    host::ScrollRect* Scroller = nullptr;
    host::GameObject* GameCompleted = nullptr;
    Hangar* HangarScreen = nullptr;  // while it is shown the map takes no input

    void Bind(host::Fields& f) override;
    void Start() override;
    void OnEnable() override;
    void Update() override;

    void MakeUnlock();
    void Generate();
    void SetAsActive(int value, bool active);
    void SetContentSizeWithEnd(int itemCount);

    const std::vector<MapObject*>& items() const { return items_; }
    int lastLevel() const { return lastLevel_; }

private:
    host::Sequence UnlockNext();
    host::Sequence MoveScroller(int target, float waiter, float speed);
    void StopMoves();
    bool IsCard(int i) const { return i >= 0 && i < static_cast<int>(items_.size()); }

    std::vector<MapObject*> items_;
    std::vector<host::RectTransform*> rects_;
    host::SequenceHandle move_;
    host::SequenceHandle unlock_;
    int lastLevel_ = 0;
    int targetForScroller_ = -1;
    bool findClosest_ = false;
    bool skipAtStart_ = true;
    float timeri_ = 2;
};

}  // namespace game
