#pragma once
#include "host/core/AlphaTarget.hpp"
#include "host/core/Component.hpp"
#include "host/math/Color.hpp"

#include <string>

namespace host {

// Which point of the text block sits at the object's position.
enum class TextAnchor {
    UpperLeft = 0, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// How the lines of a block line up with each other.
enum class TextAlignment { Left = 0, Center = 1, Right = 2 };

// Text placed in the world (floating score numbers, labels on objects), drawn in the
// object's x-y plane. A line is fontSize × characterSize world units tall before the
// object's scale; '\n' starts a new line.
class TextMesh : public Component, public AlphaTarget {
public:
    std::string text;
    std::string font;  // empty: the default font
    Color color = Color::white();
    float characterSize = 1;
    int fontSize = 0;  // 0: the font's own size (kDefaultFontSize)
    float lineSpacing = 1;
    TextAnchor anchor = TextAnchor::UpperLeft;
    TextAlignment alignment = TextAlignment::Left;

    static constexpr int kDefaultFontSize = 13;
    // World units per font unit at characterSize 1.
    static constexpr float kUnitsPerFontSize = 0.1f;

    // The height of one line in the object's own units.
    float lineHeight() const;

    float GetAlpha() const override { return color.a; }
    void SetAlpha(float alpha) override { color.a = alpha; }

    void Bind(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace host

HOST_ENUM_NAMES(host::TextAnchor, {"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2}, {"MiddleLeft", 3},
                {"MiddleCenter", 4}, {"MiddleRight", 5}, {"LowerLeft", 6}, {"LowerCenter", 7}, {"LowerRight", 8});
HOST_ENUM_NAMES(host::TextAlignment, {"Left", 0}, {"Center", 1}, {"Right", 2});
