#pragma once
#include "host/core/Fields.hpp"
#include "host/math/Color.hpp"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace host {

// How a surface looks: its main colour, a main texture with offset and scale, and named
// properties that effects read and write ("_TintColor", "_EmissionColor", "_FogColor", ...).
// The main colour is also the property "_Color", and the main texture "_MainTex".
// Shared materials live in the MaterialLibrary; a renderer makes its own copy on request.
class Material {
public:
    struct ColorProperty {
        std::string Name;
        Color Value;
        void Bind(Fields& f);
    };
    struct FloatProperty {
        std::string Name;
        float Value = 0;
        void Bind(Fields& f);
    };
    struct VectorProperty {
        std::string Name;
        glm::vec4 Value{0};
        void Bind(Fields& f);
    };

    static constexpr std::string_view kMainColor = "_Color";
    static constexpr std::string_view kMainTexture = "_MainTex";

    explicit Material(std::string name = "Default") : name(std::move(name)) {}

    std::string name;
    Color color = Color::white();
    std::string mainTexture;  // texture name, empty for none
    glm::vec2 mainTextureOffset{0};
    glm::vec2 mainTextureScale{1};

    bool HasProperty(std::string_view property) const;
    // A property that was never set reads as clear (0, 0, 0, 0), 0, or the zero vector.
    Color GetColor(std::string_view property) const;
    void SetColor(std::string_view property, Color value);
    float GetFloat(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    glm::vec4 GetVector(std::string_view property) const;
    void SetVector(std::string_view property, glm::vec4 value);

    const std::vector<ColorProperty>& colorProperties() const { return colors_; }
    const std::vector<FloatProperty>& floatProperties() const { return floats_; }
    const std::vector<VectorProperty>& vectorProperties() const { return vectors_; }

    // Scene data: {"Name", "Color", "MainTexture", "MainTextureOffset", "MainTextureScale",
    // "Colors": [{"Name", "Value"}], "Floats": [...], "Vectors": [...]}.
    void Bind(Fields& f);

private:
    std::vector<ColorProperty> colors_;
    std::vector<FloatProperty> floats_;
    std::vector<VectorProperty> vectors_;
};

}  // namespace host
