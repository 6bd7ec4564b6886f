#pragma once
#include "host/render/Picture.hpp"
#include "host/ui/Graphic.hpp"

#include <glm/vec4.hpp>

#include <memory>
#include <string>

namespace host {

// A texture drawn in the rectangle, through a window of its UV space. A picture set from code
// (a download) is drawn tinted by the colour; without one the rectangle shows its colour.
class RawImage final : public Graphic {
public:
    std::string Texture;            // by name
    glm::vec4 UvRect{0, 0, 1, 1};   // x, y, width, height in UV space, y up
    std::shared_ptr<const host::Picture> Loaded;  // not scene data

    void Bind(Fields& f) override;
};

}  // namespace host
