#pragma once
#include "host/core/Behaviour.hpp"
#include "host/data/TemplateRef.hpp"
#include "host/math/Color.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace host {
class Image;
class RectTransform;
class Text;
}  // namespace host

namespace game {

// One line of the achievements screen: the achievement's name and whether it is earned.
class AchievementItem : public host::Behaviour {
public:
    host::Image* Icon = nullptr;
    host::Text* Name = nullptr;
    host::Text* State = nullptr;
    host::Color OnColor = host::Color::white();
    host::Color OffColor{0.35f, 0.39f, 0.47f, 1};

    void Bind(host::Fields& f) override;
    void Set(std::string_view name, std::string_view state, bool unlocked);
};

// The achievements screen of the local game services: a scrollable list of every
// achievement of the game, each with its state, and how many are earned. An achievement's
// name is the translation of its id.
class AchievementsScreen : public host::Behaviour {
public:
    static constexpr float kRowHeight = 140;

    host::RectTransform* Content = nullptr;
    host::TemplateRef ItemTemplate;
    host::Text* CountText = nullptr;

    void Bind(host::Fields& f) override;
    void Start() override;
    void CloseButton();

    // Every achievement id, upgrades first, in table order.
    static std::vector<std::string> AllIds();
    std::size_t rows() const { return rows_; }

private:
    std::size_t rows_ = 0;
};

}  // namespace game
