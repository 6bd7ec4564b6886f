#pragma once
#include "host/ui/Graphic.hpp"

#include <glm/vec4.hpp>

#include <string>

namespace host {

// A texture drawn in the rectangle, through a window of its UV space.
class RawImage final : public Graphic {
public:
    std::string Texture;            // by name
    glm::vec4 UvRect{0, 0, 1, 1};   // x, y, width, height in UV space

    void Bind(Fields& f) override;
};

}  // namespace host
