#pragma once
#include "host/ui/Graphic.hpp"

#include <string>
#include <string_view>

namespace host {

// A text label. Measuring and drawing are the front end's work; this is what to draw.
class Text final : public Graphic {
public:
    enum class Alignment {
        UpperLeft = 0, UpperCenter = 1, UpperRight = 2,
        MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
        LowerLeft = 6, LowerCenter = 7, LowerRight = 8,
    };

    int FontSize = 40;           // reference units
    Alignment Align = Alignment::MiddleCenter;
    bool BestFit = false;        // shrink between MinSize and MaxSize to fit the rectangle
    int MinSize = 10;
    int MaxSize = 40;
    bool Bold = true;
    float LineSpacing = 1;

    const std::string& text() const { return text_; }
    // Keeps the string's storage, so a counter rewritten every frame does not allocate.
    void SetText(std::string_view text) {
        if (text_ != text) text_.assign(text);
    }

    void Bind(Fields& f) override;

private:
    std::string text_;
};

}  // namespace host

HOST_ENUM_NAMES(host::Text::Alignment, {"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2}, {"MiddleLeft", 3},
                {"MiddleCenter", 4}, {"MiddleRight", 5}, {"LowerLeft", 6}, {"LowerCenter", 7}, {"LowerRight", 8});
