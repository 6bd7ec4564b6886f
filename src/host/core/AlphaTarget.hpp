#pragma once

namespace host {

// Something whose opacity an animation track or a fade can drive (interface graphics,
// renderers). Implemented by components alongside their Component base.
class AlphaTarget {
public:
    virtual ~AlphaTarget() = default;
    virtual float GetAlpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
};

}  // namespace host
