/*
 * Builds a fixed demo scene from simple meshes and paints its title screen over it. Build runs
 * once to place the camera, light, plane and wave; DrawTitle keeps no state and lays out
 * everything from the window size and the time passed in.
 */
#include "app/DemoScene.hpp"

#include "app/Icons.hpp"
#include "app/DemoSpin.hpp"
#include "host/core/Engine.hpp"
#include "host/render/Camera.hpp"
#include "host/render/MeshRenderer.hpp"
#include "host/render/RenderSettings.hpp"

#include <cmath>

namespace app {

namespace {

// Position, turn and scale are relative to the parent, so parts of the plane follow it as it
// spins. The mesh name also serves as the object's name.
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

}  // namespace

void DemoScene::Build(host::Engine& engine) {
    host::Scene& scene = engine.CreateScene("Demo");
    // Seen from above at a slight tilt: world +x runs up the screen.
    host::GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetPosition({-9, 22, 0});
    // The view runs 12 units forward and 22 down, about 29 degrees off the vertical.
    cameraObject.transform().LookAt(glm::vec3(3, 0, 0), glm::vec3(1, 0, 0));
    auto& camera = cameraObject.AddComponent<host::Camera>();
    camera.fieldOfView = 50;
    camera.backgroundColor = host::Color::clear();  // the sky gradient shows through
    // Softer light than the defaults, so the strong colours keep their hue.
    auto& settings = engine.Get<host::RenderSettings>();
    settings.lightIntensity = 0.55f;
    settings.ambientSkyColor = {0.62f, 0.66f, 0.72f, 1};
    settings.ambientEquatorColor = {0.5f, 0.52f, 0.58f, 1};
    settings.ambientGroundColor = {0.3f, 0.32f, 0.36f, 1};

    // The plane near the bottom third, spinning: a fuselage, wings and a tail.
    host::GameObject& plane = scene.CreateObject("Plane");
    plane.transform().SetPosition({-2.2f, 2, 0});
    plane.AddComponent<DemoSpin>();
    host::Transform* p = &plane.transform();
    const host::Color white{0.96f, 0.97f, 1, 1}, orange{1.0f, 0.62f, 0.11f, 1};
    Part(scene, p, "box", {0, 0, 0}, {3.2f, 0.6f, 0.7f}, white);
    // Scale applies before the turn, so after the quarter turn about y the wedge's 0.7 lies along
    // the fuselage and its 0.6 across it.
    Part(scene, p, "wedge", {1.9f, 0, 0}, {0.6f, 0.6f, 0.7f}, orange, {0, -90, 0});
    Part(scene, p, "box", {0.2f, 0, 0}, {1.0f, 0.15f, 4.4f}, orange);
    Part(scene, p, "box", {-1.3f, 0, 0}, {0.5f, 0.12f, 1.8f}, white);
    Part(scene, p, "box", {-1.3f, 0.5f, 0}, {0.5f, 0.8f, 0.12f}, orange);

    // A wave coming down from the top: enemies, crates and coins.
    const host::Color red{0.91f, 0.11f, 0.21f, 1}, wood{0.61f, 0.36f, 0.18f, 1}, gold{1.0f, 0.82f, 0.25f, 1};
    for (int i = 0; i < 3; ++i) {
        // Subtracting the middle index centres the row on z = 0: -4.5, 0 and 4.5.
        float z = (i - 1) * 4.5f;
        Part(scene, nullptr, "box", {13, 2, z}, {1.6f, 1.0f, 1.6f}, red);
        Part(scene, nullptr, "cone", {14.3f, 2, z}, {0.9f, 1.2f, 0.9f}, red, {0, 0, -90});
    }
    // An even count has its middle between two crates, hence 1.5: z is -3.9, -1.3, 1.3 and 3.9.
    for (int i = 0; i < 4; ++i) Part(scene, nullptr, "box", {4.8f, 1.5f, (i - 1.5f) * 2.6f}, glm::vec3(1.6f), wood);
    // The quarter turn about z lays each coin's axis along x, so its thin 0.2 side points up the
    // screen.
    for (int i = 0; i < 5; ++i)
        Part(scene, nullptr, "cylinder", {2.6f, 2, (i - 2) * 1.8f}, {1.0f, 0.2f, 1.0f}, gold, {0, 0, 90});
    Part(scene, nullptr, "sphere", {16, 2.5f, 6}, glm::vec3(2.0f), {0.18f, 0.77f, 0.71f, 1});
}

void DemoScene::DrawTitle(Painter& painter, int width, int height, float seconds) {
    // The canvas reference of 1080x1920, matched half by width and half by height.
    float scale = std::sqrt((width / 1080.0f) * (height / 1920.0f));
    float w = static_cast<float>(width);
    float h = static_cast<float>(height);
    SDL_Color shadow{0x14, 0x21, 0x3D, 160};
    SDL_Color white{255, 255, 255, 255};
    SDL_FRect title{0, h / 3 - 150 * scale, w, 200 * scale};
    // The shadow has to be painted before the title, which then covers all but its offset edge.
    SDL_FRect titleShadow{title.x + 6 * scale, title.y + 6 * scale, title.w, title.h};
    painter.TextBox("SKYRUSH", titleShadow, 170 * scale, shadow, TextAlign::Center, TextAlign::Center);
    painter.TextBox("SKYRUSH", title, 170 * scale, white, TextAlign::Center, TextAlign::Center);

    const char* icons[] = {"heart", "coin", "star", "lock", "gear", "pause", "play", "film", "chest", "plane", "swords"};
    float size = 80 * scale;
    float gap = 12 * scale;
    // Six icons need seven gaps, one at each end as well. At 1080x1920 the panel is 564 by 196 and
    // starts at x 258, y 1634.
    float panelW = 6 * size + 7 * gap;
    float panelH = 2 * size + 3 * gap;
    SDL_FRect panel{(w - panelW) / 2, h - panelH - 90 * scale, panelW, panelH};
    painter.RoundedRect(panel, 24 * scale, {0x14, 0x21, 0x3D, 230});
    // The count must match the icon list, and the split into rows of six and five below depends on
    // it.
    for (int i = 0; i < 11; ++i) {
        int row = i / 6, column = i % 6;
        float rowWidth = (row == 0 ? 6 : 5) * size + ((row == 0 ? 6 : 5) - 1) * gap;
        // Centres each row by its own width: at scale 1 the first is 540 wide and starts 12 in
        // from the panel's edge, the second is 448 wide and starts 58 in.
        float x = panel.x + (panelW - rowWidth) / 2 + column * (size + gap);
        float y = panel.y + gap + row * (size + gap);
        Icons::Draw(painter, icons[i], {x, y, size, size}, white);
    }

    // "TAP TO PLAY" blinks: shown for 0.6 s of every 0.9 s.
    if (std::fmod(seconds, 0.9f) < 0.6f) {
        // At 1080x1920 this strip runs from about 1459 to 1549 and so ends above the icon panel.
        SDL_FRect tap{0, h * 0.76f, w, 90 * scale};
        painter.TextBox("TAP TO PLAY", {tap.x + 4 * scale, tap.y + 4 * scale, tap.w, tap.h}, 64 * scale, shadow,
                        TextAlign::Center, TextAlign::Center);
        painter.TextBox("TAP TO PLAY", tap, 64 * scale, white, TextAlign::Center, TextAlign::Center);
    }
}

}  // namespace app
