#pragma once
#include "host/ui/Graphic.hpp"

#include <string>

namespace host {

// A sprite drawn in the rectangle, whole, sliced (its border kept, the middle stretched) or
// partly filled: a loading bar, a shrinking ring.
class Image final : public Graphic {
public:
    enum class Type { Simple = 0, Sliced = 1, Filled = 2 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };
    // Fill origins: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
    // Radial360 0 bottom, 1 right, 2 top, 3 left.

    std::string Sprite;  // by name; empty draws the plain colour
    Type ImageType = Type::Simple;
    FillMethod Method = FillMethod::Horizontal;
    int FillOrigin = 0;
    float FillAmount = 1;  // 0..1, clamped when drawn
    bool FillClockwise = true;
    bool PreserveAspect = false;

    void Bind(Fields& f) override;
};

}  // namespace host

HOST_ENUM_NAMES(host::Image::Type, {"Simple", 0}, {"Sliced", 1}, {"Filled", 2});
HOST_ENUM_NAMES(host::Image::FillMethod, {"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 2});
