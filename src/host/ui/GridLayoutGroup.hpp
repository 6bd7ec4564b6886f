#pragma once
#include "host/core/Component.hpp"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace host {

// Lays the shown children of its rectangle out in a grid of equal cells, from a start
// corner, filling along the start axis first; the block of cells sits in the padded
// rectangle as ChildAlignment says (upper left by default, upper centre to centre a row).
// Children get top-left anchors and the cell size. Runs every frame while enabled (switch
// it off to place the children by hand).
class GridLayoutGroup final : public Component {
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };
    enum class Alignment {
        UpperLeft = 0, UpperCenter = 1, UpperRight = 2,
        MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
        LowerLeft = 6, LowerCenter = 7, LowerRight = 8,
    };

    glm::vec4 Padding{0};  // left, right, top, bottom
    glm::vec2 CellSize{100, 100};
    glm::vec2 Spacing{0};
    Corner StartCorner = Corner::UpperLeft;
    Axis StartAxis = Axis::Horizontal;
    Constraint ConstraintKind = Constraint::Flexible;
    int ConstraintCount = 2;
    Alignment ChildAlignment = Alignment::UpperLeft;

    void LayOut();

    void Bind(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace host

HOST_ENUM_NAMES(host::GridLayoutGroup::Corner, {"UpperLeft", 0}, {"UpperRight", 1}, {"LowerLeft", 2},
                {"LowerRight", 3});
HOST_ENUM_NAMES(host::GridLayoutGroup::Axis, {"Horizontal", 0}, {"Vertical", 1});
HOST_ENUM_NAMES(host::GridLayoutGroup::Alignment, {"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2},
                {"MiddleLeft", 3}, {"MiddleCenter", 4}, {"MiddleRight", 5}, {"LowerLeft", 6}, {"LowerCenter", 7},
                {"LowerRight", 8});
HOST_ENUM_NAMES(host::GridLayoutGroup::Constraint, {"Flexible", 0}, {"FixedColumnCount", 1}, {"FixedRowCount", 2});
