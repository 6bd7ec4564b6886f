/*
 * Builds the achievements list once, in Start, by matching the game's own id tables against the
 * ids the local services report as unlocked. Each id becomes a row spawned from the template and
 * filled through AchievementItem::Set. The tables decide which rows appear, so an unlocked id that
 * isn't in them is neither shown nor counted.
 */
#include "services/AchievementsScreen.hpp"

#include "host/core/GameObject.hpp"
#include "host/core/Registry.hpp"
#include "host/data/Spawn.hpp"
#include "host/platform/Platform.hpp"
#include "host/ui/Image.hpp"
#include "host/ui/MethodRegistry.hpp"
#include "host/ui/Popup.hpp"
#include "host/ui/RectTransform.hpp"
#include "host/ui/Text.hpp"
#include "services/GameCenter.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace game {

void AchievementItem::Bind(host::Fields& f) {
    f("Icon", Icon);
    f("Name", Name);
    f("State", State);
    f("OnColor", OnColor);
    f("OffColor", OffColor);
}

void AchievementItem::Set(std::string_view name, std::string_view state, bool unlocked) {
    if (Name) Name->SetText(name);
    if (State) {
        State->SetText(state);
        // The state text and the icon take the same colour, so a row reads as earned or not at a
        // glance.
        State->color = unlocked ? OnColor : OffColor;
    }
    if (Icon) Icon->color = unlocked ? OnColor : OffColor;
}

void AchievementsScreen::Bind(host::Fields& f) {
    f("Content", Content);
    f("ItemTemplate", ItemTemplate);
    f("CountText", CountText);
}

std::vector<std::string> AchievementsScreen::AllIds() {
    std::vector<std::string> ids;
    // Empty table entries are skipped, so they add neither a row nor to the total in the count
    // text.
    for (std::string_view id : GameCenter::AndroidUpgradeAchievements)
        if (!id.empty()) ids.emplace_back(id);
    for (std::string_view id : GameCenter::AndroidUBossAchievements)
        if (!id.empty()) ids.emplace_back(id);
    return ids;
}

void AchievementsScreen::Start() {
    // Stays empty without a game center or its services; the rows then all read as locked and the
    // count starts at 0.
    std::vector<std::string> unlocked;
    if (GameCenter::Instance && GameCenter::Instance->services())
        unlocked = GameCenter::Instance->services()->UnlockedAchievements();
    host::Localization& words = engine().Get<host::Platform>().localization();
    const std::vector<std::string> ids = AllIds();
    std::size_t earned = 0;
    for (const std::string& id : ids) {
        const bool on = std::find(unlocked.begin(), unlocked.end(), id) != unlocked.end();
        // Counted before the checks below, so the total stays right when there is no list or a row
        // can't be spawned.
        earned += on;
        if (!Content) continue;
        host::GameObject* row = host::Spawn(ItemTemplate, Content->transform());
        if (!row) continue;
        if (auto* rt = row->GetComponent<host::RectTransform>())
            rt->SetAnchoredPosition({0, -10 - kRowHeight * static_cast<float>(rows_)});
        if (auto* item = row->GetComponent<AchievementItem>())
            item->Set(words.Translate(id), words.Translate(on ? "UNLOCKED" : "LOCKED"), on);
        row->SetActive(true);
        ++rows_;
    }
    // Sized after the loop, when the row count is known: three rows give 20 + 420 = 440. The width
    // is kept.
    if (Content) Content->SetSizeDelta({Content->sizeDelta().x, 20 + kRowHeight * static_cast<float>(rows_)});
    if (CountText) CountText->SetText(fmt::format("{} / {}", earned, ids.size()));
}

void AchievementsScreen::CloseButton() {
    // Closing is left to the Popup on the same object; without one the button does nothing.
    if (host::Popup* popup = GetComponent<host::Popup>()) popup->Close();
}

HOST_REGISTER_COMPONENT(AchievementItem);
HOST_REGISTER_COMPONENT(AchievementsScreen);
HOST_REGISTER_METHOD(AchievementsScreen, CloseButton);

}  // namespace game
