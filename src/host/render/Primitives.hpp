#pragma once
#include "host/render/Mesh.hpp"

#include <optional>
#include <string_view>

namespace host {

enum class PrimitiveShape { Box, Sphere, Cylinder, Cone, Wedge, Quad };

// The built-in shapes every visible object is made of. Each fits the unit box
// [-0.5, 0.5]^3 centred on the origin:
//   box      the whole unit box;
//   sphere   radius 0.5;
//   cylinder radius 0.5 around y, from y = -0.5 to 0.5;
//   cone     base of radius 0.5 at y = -0.5, apex at y = 0.5;
//   wedge    a ramp: the bottom face y = -0.5 and the back face z = -0.5 are full squares,
//            the slope runs from the top back edge down to the bottom front edge (z = 0.5);
//   quad     a flat square in the x-y plane (z = 0) facing -z, towards a camera that
//            looks along +z.
// The meshes are built once, on first use, and never change afterwards.
class Primitives {
public:
    static constexpr int kRoundSegments = 12;  // around sphere, cylinder and cone
    static constexpr int kSphereRings = 8;     // pole to pole

    static const Mesh& Get(PrimitiveShape shape);
    // By the name scene data uses ("box", "sphere", ...); nullopt for any other name.
    static std::optional<PrimitiveShape> Parse(std::string_view name);
    static std::string_view Name(PrimitiveShape shape);
};

}  // namespace host
