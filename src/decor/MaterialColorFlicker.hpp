#pragma once
#include "host/core/Behaviour.hpp"
#include "host/math/Color.hpp"

#include <memory>
#include <string_view>

namespace host {
class Material;
}

namespace game {

// A flickering light: every fixed step the alpha of its own material's "_TintColor" swings
// between its alpha at start and that plus amountFlicker, going to and fro at speedFlicker.
class MaterialColorFlicker : public host::Behaviour {
public:
    static constexpr std::string_view TINT = "_TintColor";

    float amountFlicker = 0.2f;
    float speedFlicker = 0.1f;
    host::Color colorUsed;
    float orgAlpha = 0;
    float alphaValue = 0;

    void Bind(host::Fields& f) override;
    void Start() override;
    void FixedUpdate() override;

    host::Material* matUsed() const { return matUsed_.get(); }

private:
    std::shared_ptr<host::Material> matUsed_;
};

}  // namespace game
