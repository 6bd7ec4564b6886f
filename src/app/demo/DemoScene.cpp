/*
 * Builds a still life in code, from primitive meshes and interface elements, with no content files
 * describing the layout. Small helpers create an object, place it and attach its component, and
 * the scene is composed by calling them with literal positions. The camera and light come first,
 * then the plane, the wave and the canvas. After that only the spinning plane and the blinking
 * label change, each through its own behaviour.
 */
#include "app/demo/DemoScene.hpp"

#include "app/demo/DemoBlink.hpp"
#include "app/demo/DemoSpin.hpp"
#include "host/core/Engine.hpp"
#include "host/render/Camera.hpp"
#include "host/render/MeshRenderer.hpp"
#include "host/render/RenderSettings.hpp"
#include "host/ui/Canvas.hpp"
#include "host/ui/CanvasScaler.hpp"
#include "host/ui/Image.hpp"
#include "host/ui/RectTransform.hpp"
#include "host/ui/Text.hpp"

#include <cmath>

namespace app {

namespace {

// The mesh name doubles as the object's name. Position, angles and scale are relative to the
// parent; with a null parent the object sits at the scene's root and they are world values.
host::GameObject& Part(host::Scene& scene, host::Transform* parent, const char* mesh, glm::vec3 position,
                       glm::vec3 scale, host::Color color, glm::vec3 euler = {0, 0, 0}) {
    host::GameObject& go = scene.CreateObject(mesh, parent);
    go.transform().SetLocalPosition(position);
    go.transform().SetLocalEulerAngles(euler);
    go.transform().SetLocalScale(scale);
    auto& renderer = go.AddComponent<host::MeshRenderer>();
    renderer.SetMesh(mesh);
    renderer.SetColor(color);
    return go;
}

// With equal anchors `size` is the element's own size; with anchors apart it is added to the span
// between them.
host::RectTransform& Element(host::Scene& scene, host::Transform& parent, const char* name, glm::vec2 anchorMin,
                             glm::vec2 anchorMax, glm::vec2 position, glm::vec2 size) {
    host::GameObject& go = scene.CreateObject(name, &parent);
    auto& rt = go.AddComponent<host::RectTransform>();
    rt.SetAnchorMin(anchorMin);
    rt.SetAnchorMax(anchorMax);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(position);
    return rt;
}

// Anchored across the parent's full width at one height, so -120 makes the label 120 units
// narrower than the canvas. The height follows the font: size 170 gives 238. It is no raycast
// target, so it does not catch pointer events.
host::Text& Label(host::Scene& scene, host::Transform& parent, const char* name, const char* text, float anchorY,
                  int fontSize) {
    host::RectTransform& rt = Element(scene, parent, name, {0, anchorY}, {1, anchorY}, {0, 0}, {-120, fontSize * 1.4f});
    auto& label = rt.gameObject().AddComponent<host::Text>();
    label.SetText(text);
    label.FontSize = fontSize;
    label.RaycastTarget = false;
    return label;
}

void BuildCanvas(host::Scene& scene) {
    host::GameObject& root = scene.CreateObject("Canvas");
    root.AddComponent<host::RectTransform>();
    auto& scaler = root.AddComponent<host::CanvasScaler>();
    // Layout numbers below are in units of a 1080 by 1920 portrait screen; a match of 0.5 weighs
    // width and height equally when the window has another shape.
    scaler.ReferenceResolution = {1080, 1920};
    scaler.MatchWidthOrHeight = 0.5f;
    root.AddComponent<host::Canvas>();
    host::Transform& canvas = root.transform();

    Label(scene, canvas, "Title", "SKYRUSH", 2.0f / 3.0f, 170);
    Label(scene, canvas, "TapToPlay", "TAP TO PLAY", 0.2f, 64).gameObject().AddComponent<DemoBlink>();

    // The icons on a navy panel at the bottom, two rows.
    const char* icons[] = {"heart", "coin", "star", "lock", "gear", "pause", "play", "film", "chest", "plane", "swords"};
    const float size = 90, gap = 16;
    // Sized to fit six icons and seven gaps across, 6 * 90 + 7 * 16 = 652, and two rows with three
    // gaps, 228 high. The centre is at 70 + 90 + 24 = 184, which leaves 70 below the panel when
    // the pivot is centred.
    host::RectTransform& panel =
        Element(scene, canvas, "Icons", {0.5f, 0}, {0.5f, 0}, {0, 70 + size + 1.5f * gap}, {6 * size + 7 * gap, 2 * size + 3 * gap});
    auto& panelImage = panel.gameObject().AddComponent<host::Image>();
    panelImage.Sprite = "panel";
    panelImage.color = {0x14 / 255.0f, 0x21 / 255.0f, 0x3D / 255.0f, 0.9f};
    // The bound 11 and the row lengths 6 and 5 are tied to the icon list; change them together.
    for (int i = 0; i < 11; ++i) {
        int row = i / 6, column = i % 6, inRow = row == 0 ? 6 : 5;
        // Each row is centred by its own length: the first of six lands at -2.5 * 106 = -265, the
        // first of five at -2 * 106 = -212.
        float x = (column - (inRow - 1) * 0.5f) * (size + gap);
        float y = row == 0 ? (size + gap) * 0.5f : -(size + gap) * 0.5f;
        host::RectTransform& icon = Element(scene, panel.transform(), icons[i], {0.5f, 0.5f}, {0.5f, 0.5f}, {x, y}, {size, size});
        icon.gameObject().AddComponent<host::Image>().Sprite = icons[i];
    }
}

}  // namespace

void DemoScene::Build(host::Engine& engine) {
    host::Scene& scene = engine.CreateScene("Demo");
    // Seen from above at a slight tilt: world +x runs up the screen.
    host::GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetPosition({-9, 22, 0});
    // The view direction goes 12 along x for 22 down, about 29 degrees off vertical. Giving +x as
    // the up direction keeps it pointing up the screen.
    cameraObject.transform().LookAt(glm::vec3(3, 0, 0), glm::vec3(1, 0, 0));
    auto& camera = cameraObject.AddComponent<host::Camera>();
    camera.fieldOfView = 50;
    camera.backgroundColor = host::Color::clear();  // the sky gradient shows through
    // Softer light than the defaults, so the strong colours keep their hue.
    auto& settings = engine.Get<host::RenderSettings>();
    // These belong to an engine module, not to the scene being built.
    settings.lightIntensity = 0.55f;
    settings.ambientSkyColor = {0.62f, 0.66f, 0.72f, 1};
    settings.ambientEquatorColor = {0.5f, 0.52f, 0.58f, 1};
    settings.ambientGroundColor = {0.3f, 0.32f, 0.36f, 1};

    // The plane near the bottom third, spinning: a fuselage, wings and a tail.
    host::GameObject& plane = scene.CreateObject("Plane");
    plane.transform().SetPosition({-2.4f, 2, 0});
    // The spin sits on the empty parent, so all the parts below turn together about its origin;
    // their positions are offsets from it.
    plane.AddComponent<DemoSpin>();
    host::Transform* p = &plane.transform();
    const host::Color white{0.96f, 0.97f, 1, 1}, orange{1.0f, 0.62f, 0.11f, 1};
    Part(scene, p, "box", {0, 0, 0}, {3.2f, 0.6f, 0.7f}, white);
    Part(scene, p, "wedge", {1.9f, 0, 0}, {0.6f, 0.6f, 0.7f}, orange, {0, -90, 0});
    Part(scene, p, "box", {0.2f, 0, 0}, {1.0f, 0.15f, 4.4f}, orange);
    Part(scene, p, "box", {-1.3f, 0, 0}, {0.5f, 0.12f, 1.8f}, white);
    Part(scene, p, "box", {-1.3f, 0.5f, 0}, {0.5f, 0.8f, 0.12f}, orange);

    // A wave coming down from the top: enemies, crates and coins.
    const host::Color red{0.91f, 0.11f, 0.21f, 1}, wood{0.61f, 0.36f, 0.18f, 1}, gold{1.0f, 0.82f, 0.25f, 1};
    for (int i = 0; i < 3; ++i) {
        // Subtracting the middle index centres the row on z = 0: -4.5, 0 and 4.5. The crates and
        // coins do the same with 1.5 and 2.
        float z = (i - 1) * 4.5f;
        Part(scene, nullptr, "box", {13, 2, z}, {1.6f, 1.0f, 1.6f}, red);
        // Turned by -90 degrees about z, the cone's axis lies along x, pointing up the screen.
        Part(scene, nullptr, "cone", {14.3f, 2, z}, {0.9f, 1.2f, 0.9f}, red, {0, 0, -90});
    }
    for (int i = 0; i < 4; ++i) Part(scene, nullptr, "box", {3.4f, 1.5f, (i - 1.5f) * 2.6f}, glm::vec3(1.6f), wood);
    // The quarter turn stands each coin on its edge, its axis along x.
    for (int i = 0; i < 5; ++i)
        Part(scene, nullptr, "cylinder", {1.0f, 2, (i - 2) * 1.8f}, {1.0f, 0.2f, 1.0f}, gold, {0, 0, 90});
    Part(scene, nullptr, "sphere", {16, 2.5f, 6}, glm::vec3(2.0f), {0.18f, 0.77f, 0.71f, 1});

    BuildCanvas(scene);
}

}  // namespace app
