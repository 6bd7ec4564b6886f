#pragma once
#include "host/core/Behaviour.hpp"

namespace host {
class Text;
class TextMesh;
}  // namespace host

namespace game {

// A label that mirrors another label: its text and face (label mode), or a 3D text that
// mirrors another 3D text with its font, size and texture (mesh mode, when no label to copy
// is set). It looks each time it is shown and at every fixed step.
class CopyText : public host::Behaviour {
public:
    host::Text* textToCopy = nullptr;
    host::TextMesh* textMeshToCopy = nullptr;

    void Bind(host::Fields& f) override;
    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;

    bool meshMode() const { return meshMode_; }

private:
    void Copy();

    host::Text* text_ = nullptr;
    host::TextMesh* textMesh_ = nullptr;
    bool meshMode_ = false;
};

}  // namespace game
