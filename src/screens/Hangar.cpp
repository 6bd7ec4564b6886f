/*
 * Runs the hangar strip: Setup gathers the entries under the grid and fills them from the plane
 * table, and OnEnable scrolls to the plane being flown. Update watches the pointer and, after a
 * release, picks the nearest entry and lets MoveScroller slide it into place. Both scrolls share
 * the move_ handle, and the old sequence is stopped before a new one starts, so two never write
 * the strip's position at once. Update also rolls the coin balance.
 */
#include "screens/Hangar.hpp"

#include "aircraft/PlayerRoot.hpp"
#include "host/core/Registry.hpp"
#include "host/core/Time.hpp"
#include "host/input/Input.hpp"
#include "host/math/Math.hpp"
#include "host/ui/GridLayoutGroup.hpp"
#include "host/ui/MethodRegistry.hpp"
#include "host/ui/RectTransform.hpp"
#include "host/ui/ScrollRect.hpp"
#include "host/ui/Text.hpp"
#include "persistence/SaveGame.hpp"
#include "run/Localize.hpp"
#include "run/UIController.hpp"
#include "screens/PlaneHangarObject.hpp"
#include "screens/PlaneSelector.hpp"
#include "screens/ScrollSnap.hpp"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
constexpr float kStopDeceleration = 0.0001f;  // released, the strip stops almost at once
constexpr float kSnapBelowSpeed = 500;
constexpr float kExtraWidth = 700;
}  // namespace

PlaneExtra Hangar::ExtraOf(int plane) {
    // Extras has six entries, so plane 5 reads its own None, while -1 or 6 gets None from this
    // check.
    if (plane < 0 || plane >= static_cast<int>(Extras.size())) return PlaneExtra::None;
    return Extras[static_cast<std::size_t>(plane)];
}

PlaneExtra Hangar::CurrentExtra() {
    return PlayerRoot::Instance ? ExtraOf(PlayerRoot::Instance->CurrentPlane) : PlaneExtra::None;
}

void Hangar::Bind(host::Fields& f) {
    f("Grid", Grid);
    f("Scroller", Scroller);
    f("CoinCount", CoinCount);
}

void Hangar::Awake() {
    if (Scroller) Scroller->DecelerationRate = kStopDeceleration;
}

void Hangar::Setup() {
    items_.clear();
    rects_.clear();
    if (!Grid) return;
    host::Transform& grid = Grid->transform();
    for (int i = 0; i < grid.childCount(); ++i) {
        host::GameObject& child = grid.GetChild(i)->gameObject();
        if (!child.activeSelf()) continue;
        PlaneHangarObject* entry = child.GetComponent<PlaneHangarObject>();
        if (!entry) continue;
        // Both lists grow together, so an index means the same entry in each. A missing
        // RectTransform is stored as null, which MoveScroller checks for.
        items_.push_back(entry);
        rects_.push_back(child.GetComponent<host::RectTransform>());
    }
    for (std::size_t i = 0; i < items_.size(); ++i) {
        // The three tables differ in length (8, 10 and 6), so the shortest decides: entries 0 to 5
        // are filled, and from 6 on they keep what they had.
        if (i >= Names.size() || i >= Prizes.size() || i >= Extras.size()) continue;
        if (items_[i]->Name) items_[i]->Name->SetText(Localize::Translate(engine(), Names[i]));
        items_[i]->PrizeAmount = Prizes[i];
        items_[i]->ExtraFeature = Extras[i];
        items_[i]->Refresh();
    }
    SetContentWidth();
}

void Hangar::SetContentWidth() {
    if (!Grid || !Scroller || !Scroller->Content) return;
    // With cells 300 wide, a spacing of 20 and five entries this gives 320 * 5 + 700 = 2300. The
    // height is left alone.
    const float width = (Grid->CellSize.x + Grid->Spacing.x) * static_cast<float>(items_.size()) + kExtraWidth;
    Scroller->Content->SetSizeDelta({width, Scroller->Content->sizeDelta().y});
}

void Hangar::OnEnable() {
    counter_.Restart();
    if (CoinCount) CoinCount->SetText(RollingCounter::Format(counter_.shown, kShortFrom));
    SetContentWidth();
    StopSequence(move_);
    move_ = StartSequence(MoveScroller(PlayerRoot::Instance ? PlayerRoot::Instance->CurrentPlane : 0, 0.05f, 10));
}

host::Sequence Hangar::MoveScroller(int target, float waitTime, float speed) {
    const float d = time().deltaTime();
    // Starting at 0 with <= waits at least one frame, even for a waitTime of 0. At 0.02 s per
    // frame, a waitTime of 0.05 takes three frames.
    for (float count = 0; count <= waitTime; count += d) co_await host::NextFrame{};
    if (!Scroller || !Scroller->Content || target < 0 || target >= static_cast<int>(rects_.size()) ||
        !rects_[static_cast<std::size_t>(target)])
        co_return;
    host::RectTransform& content = *Scroller->Content;
    Scroller->StopMovement();  // the strip's own coasting would carry it past the card
    const glm::vec2 from = content.anchoredPosition();
    const glm::vec2 to = ScrollSnap::TargetFor(*Scroller, *rects_[static_cast<std::size_t>(target)]);
    for (float count = 0;;) {
        // The frame time was read once, so all steps are equal. At 0.02 s and speed 10 each adds
        // 0.2: five eased positions, then 1.2 ends the loop and the exact target is set below.
        count += d * speed;
        if (count >= 1.1f) break;
        content.SetAnchoredPosition(host::math::Lerp(from, to, std::clamp(count, 0.0f, 1.0f)));
        co_await host::NextFrame{};
    }
    content.SetAnchoredPosition(to);
}

void Hangar::Update() {
    if (items_.empty()) return;
    const host::Input& input = engine().Get<host::Input>();
    if (Scroller) {
        // While the released strip coasts, the nearest entry is looked up again each frame; the
        // slide starts only once the speed falls below 500.
        if (findClosest_ && !input.GetPointerHeld(0)) targetForScroller_ = ScrollSnap::Nearest(*Scroller, rects_);
        if (targetForScroller_ >= 0 && glm::length(Scroller->velocity()) < kSnapBelowSpeed) {
            StopSequence(move_);
            move_ = StartSequence(MoveScroller(targetForScroller_, 0, 10));
            // Clearing both keeps the slide from being restarted on every following frame.
            targetForScroller_ = -1;
            findClosest_ = false;
        }
    }
    if (input.GetPointerUp(0)) findClosest_ = true;
    // A new press takes the strip over from a running slide, including one started just above in
    // this same frame.
    if (input.GetPointerDown(0)) StopSequence(move_);

    const int money = SaveGame::Instance ? SaveGame::Instance->Money : 0;
    if (counter_.Step(money, time().deltaTime()) != RollingCounter::Result::Settled && CoinCount)
        CoinCount->SetText(RollingCounter::Format(counter_.shown, kShortFrom));
}

void Hangar::ButtonShop() {
    UIController* ui = UIController::Instance;
    if (ui) {
        // The flag is set before the shop opens, so it already holds while ShowShop runs.
        ui->SetOpenHangarAfterShop(true);
        ui->ShowShop();
    }
    if (PlaneSelector* selector = GetComponent<PlaneSelector>()) selector->ButtonClose();
}

HOST_REGISTER_COMPONENT(Hangar);
HOST_REGISTER_METHOD(Hangar, ButtonShop);

}  // namespace game
