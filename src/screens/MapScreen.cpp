/*
 * Lays out one card per level side by side and brings the selected one to the middle. items_ and
 * rects_ are filled together and share the level number as index. On enable the last level is
 * loaded, and MakeUnlock refreshes the cards and scrolls to it; after that Update watches the
 * pointer and starts a snap once a drag is let go. The sequences behind move_ and unlock_ both
 * write the strip's position, so a press stops both.
 */
#include "screens/MapScreen.hpp"

#include "host/core/Registry.hpp"
#include "host/core/Show.hpp"
#include "host/core/Time.hpp"
#include "host/data/Spawn.hpp"
#include "host/input/Input.hpp"
#include "host/math/Math.hpp"
#include "host/ui/GridLayoutGroup.hpp"
#include "host/ui/RectTransform.hpp"
#include "host/ui/ScrollRect.hpp"
#include "levels/WaveController.hpp"
#include "persistence/GameDataController.hpp"
#include "persistence/SaveGame.hpp"
#include "screens/Hangar.hpp"
#include "screens/MapObject.hpp"
#include "screens/ScrollSnap.hpp"
#include "services/CustomAnalytics.hpp"
#include "services/IOSReviewRequest.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace game {

namespace {
constexpr float kStopDeceleration = 0.0001f;
constexpr float kSnapBelowSpeed = 500;
constexpr float kDeselectAboveSpeed = 50;
constexpr float kReviewAfterLevel = 3;
}  // namespace

void MapScreen::Bind(host::Fields& f) {
    f("Grid", Grid);
    f("MapObj", MapObj);
    f("Scroller", Scroller);
    f("GameCompleted", GameCompleted);
    f("HangarScreen", HangarScreen);
}

void MapScreen::Start() {
    if (Scroller) Scroller->DecelerationRate = kStopDeceleration;
    if (items_.empty()) Generate();
}

void MapScreen::OnEnable() {
    lastLevel_ = GameDataController::Exists(LastOpenedKey) ? GameDataController::Load<std::int32_t>(LastOpenedKey) : 0;
    if (items_.empty()) Generate();
    MakeUnlock();
}

void MapScreen::StopMoves() {
    StopSequence(move_);
    StopSequence(unlock_);
}

void MapScreen::Generate() {
    WaveController* waves = WaveController::Instance;
    if (!waves || !MapObj || !items_.empty()) return;
    // The cards are placed by hand below; the disabled grid still supplies the cell size and
    // spacing for the content width.
    if (Grid) Grid->SetEnabled(false);
    host::GameObject& card = MapObj->gameObject();
    host::Transform* parent = card.transform().parent();
    const glm::vec3 origin = card.transform().localPosition();
    for (std::size_t i = 0; i < waves->Levels.size(); ++i) {
        host::GameObject& copy = host::Spawn(card, parent);
        copy.SetName(fmt::format("Card{}", i));
        copy.SetActive(true);
        MapObject* item = copy.GetComponent<MapObject>();
        item->SetDetails(static_cast<int>(i), waves->Levels[i]);
        // Card 0 sits 340 to the right of the template, card 2 at 340 + 2 * 590 = 1520.
        const float right = kFirstCardOffset + kCardStep * static_cast<float>(i);
        copy.transform().SetLocalPosition(origin + glm::vec3(right, 0, 0));
        items_.push_back(item);
        rects_.push_back(copy.GetComponent<host::RectTransform>());
    }
    card.SetActive(false);
    SetContentSizeWithEnd(static_cast<int>(items_.size()));
}

// The map counts as completed once the last card's level has a score. The end piece is then placed
// by that card's local position, which takes a common parent for both, and gets two more slots.
// With 590 for cell plus spacing, 20 cards give a width of 590 * 20 + 800 = 12600, or 590 * 22 +
// 800 = 13780 when completed.
void MapScreen::SetContentSizeWithEnd(int itemCount) {
    WaveController* waves = WaveController::Instance;
    int slots = itemCount;
    const bool completed = waves && !items_.empty() && waves->GetLevelDetails(static_cast<int>(items_.size()) - 1) &&
                           waves->GetLevelDetails(static_cast<int>(items_.size()) - 1)->LevelScore > 0;
    if (completed && GameCompleted) {
        const glm::vec3 last = items_.back()->transform().localPosition();
        GameCompleted->transform().SetLocalPosition(last + glm::vec3(kCompletedOffset, 0, 0));
        GameCompleted->SetActive(true);
        slots = itemCount + 2;
    } else {
        host::Show(GameCompleted, false);
    }
    if (!Scroller || !Scroller->Content || !Grid) return;
    const float width = (Grid->CellSize.x + Grid->Spacing.x) * static_cast<float>(slots) + kExtraWidth;
    Scroller->Content->SetSizeDelta({width, Scroller->Content->sizeDelta().y});
}

void MapScreen::MakeUnlock() {
    WaveController* waves = WaveController::Instance;
    if (!waves) return;
    if (waves->MakeUnlockEffect) {
        StopMoves();
        if (IsCard(lastLevel_)) {
            const auto last = static_cast<std::size_t>(lastLevel_);
            items_[last]->SetDetails(lastLevel_, waves->Levels[last]);
        }
        unlock_ = StartSequence(UnlockNext());
        waves->MakeUnlockEffect = false;
        // lastLevel_ is still the level opened last, since UnlockNext raises it later: 3 asks for
        // nothing, 4 does. The key is saved before the request, and its mere existence blocks a
        // second one.
        if (lastLevel_ > kReviewAfterLevel && !GameDataController::Exists(ReviewRequestKey)) {
            GameDataController::Save(true, ReviewRequestKey);
            IOSReviewRequest::RequestReview(engine());
            CustomAnalytics::CustomEvent(engine(), "REVIEW_REQUEST");
        }
    }
    for (std::size_t i = 0; i < items_.size() && i < waves->Levels.size(); ++i)
        items_[i]->SetDetails(static_cast<int>(i), waves->Levels[i]);
    StopSequence(move_);
    // Runs beside UnlockNext: this move ends after about 0.2 + 1.1 / 7 = 0.36 s, before the 1.3 s
    // wait there is over, so the two don't pull on the strip together. The selection follows the
    // refresh because SetDetails hides the play button.
    move_ = StartSequence(MoveScroller(lastLevel_, 0.2f, 7));
    SetAsActive(lastLevel_, true);
}

// Numbers without a card are ignored, which covers a stored level beyond the list. The selected
// card moves to the end of its siblings; a released one goes back to the position of its level
// number.
void MapScreen::SetAsActive(int value, bool active) {
    if (!IsCard(value)) return;
    MapObject* card = items_[static_cast<std::size_t>(value)];
    card->ActiveLevel(active);
    if (active)
        card->transform().SetAsLastSibling();
    else
        card->transform().SetSiblingIndex(value);
}

// The frame time is read once for the whole run, and even a waiter of 0 lets one frame pass. At
// speed 10 and 0.02 s a frame, count goes from 0.2 in steps of 0.2 to 1.0, and 1.2 ends the loop;
// the last assignment then puts the strip exactly on target whatever the step size.
host::Sequence MapScreen::MoveScroller(int target, float waiter, float speed) {
    const float d = time().deltaTime();
    for (float count = 0; count <= waiter; count += d) co_await host::NextFrame{};
    if (!IsCard(target) || !Scroller || !Scroller->Content || !rects_[static_cast<std::size_t>(target)]) co_return;
    host::RectTransform& content = *Scroller->Content;
    Scroller->StopMovement();  // the strip's own coasting would carry it past the card
    const glm::vec2 from = content.anchoredPosition();
    const glm::vec2 to = ScrollSnap::TargetFor(*Scroller, *rects_[static_cast<std::size_t>(target)]);
    for (float count = 0;;) {
        count += d * speed;
        if (count >= 1.1f) break;
        content.SetAnchoredPosition(host::math::Lerp(from, to, count));
        co_await host::NextFrame{};
    }
    content.SetAnchoredPosition(to);
}

host::Sequence MapScreen::UnlockNext() {
    const float d = time().deltaTime();
    for (float count = 0; count <= 1.3f; count += d) co_await host::NextFrame{};
    if (items_.empty()) co_return;
    // Done before the test for a next card: after the last level there is none, but the end piece
    // still has to appear.
    SetContentSizeWithEnd(static_cast<int>(items_.size()));
    if (!IsCard(lastLevel_ + 1)) co_return;
    SetAsActive(lastLevel_, false);
    ++lastLevel_;
    if (Scroller && Scroller->Content && rects_[static_cast<std::size_t>(lastLevel_)]) {
        host::RectTransform& content = *Scroller->Content;
        const glm::vec2 from = content.anchoredPosition();
        const glm::vec2 to = ScrollSnap::TargetFor(*Scroller, *rects_[static_cast<std::size_t>(lastLevel_)]);
        for (float count = 2 * d; count < 1.1f; count += 2 * d) {
            content.SetAnchoredPosition(host::math::Lerp(from, to, count));
            co_await host::NextFrame{};
        }
        content.SetAnchoredPosition(to);
    }
    MapObject* card = items_[static_cast<std::size_t>(lastLevel_)];
    card->UnlockEffect();
    if (WaveController* waves = WaveController::Instance)
        card->SetDetails(lastLevel_, waves->Levels[static_cast<std::size_t>(lastLevel_)]);
    SetAsActive(lastLevel_, true);
    // Stored so that the next enable selects the newly unlocked card.
    GameDataController::Save<std::int32_t>(lastLevel_, LastOpenedKey);
}

void MapScreen::Update() {
    if (host::Shown(HangarScreen ? &HangarScreen->gameObject() : nullptr)) return;
    if (SaveGame::Instance && SaveGame::Instance->TutoActive) return;
    const host::Input& input = engine().Get<host::Input>();
    timeri_ -= time().deltaTime();
    const float speed = Scroller ? glm::length(Scroller->velocity()) : 0;
    // The flag comes from a release in an earlier frame. The nearest card is worked out anew each
    // frame until the speed drops below 500, so a fast fling settles where it slows down.
    if (findClosest_ && !input.GetPointerHeld(0) && Scroller)
        targetForScroller_ = ScrollSnap::Nearest(*Scroller, rects_);
    if (targetForScroller_ >= 0 && speed < kSnapBelowSpeed) {
        StopSequence(move_);
        move_ = StartSequence(MoveScroller(targetForScroller_, 0, 10));
        // One card in the middle: one a slow drag left selected lets go.
        for (int i = 0; i < static_cast<int>(items_.size()); ++i)
            if (i != targetForScroller_ && items_[static_cast<std::size_t>(i)]->active()) SetAsActive(i, false);
        SetAsActive(targetForScroller_, true);
        findClosest_ = false;
        targetForScroller_ = -1;
    }
    // A drag faster than 50 releases every card; a slower one keeps the selection until the snap.
    // skipAtStart_ holds this off until the strip is at rest and the 2 s in timeri_ have run out
    // or a press has set them to 0.
    if (!skipAtStart_ && speed > kDeselectAboveSpeed && input.GetPointerHeld(0))
        for (int i = 0; i < static_cast<int>(items_.size()); ++i) SetAsActive(i, false);
    if (speed < 1 && timeri_ <= 0) skipAtStart_ = false;
    if (input.GetPointerUp(0)) findClosest_ = true;
    if (input.GetPointerDown(0)) {
        StopMoves();
        timeri_ = 0;
    }
}

HOST_REGISTER_COMPONENT(MapScreen);

}  // namespace game
