#include "app/DemoScene.hpp"

#include "app/Icons.hpp"
#include "host/core/Engine.hpp"

#include <cmath>

namespace app {

void DemoScene::Build(host::Engine& engine) { engine.CreateScene("Demo", 0); }

void DemoScene::DrawTitle(Painter& painter, int width, int height, float seconds) {
    // The canvas reference of 1080x1920, matched half by width and half by height.
    float scale = std::sqrt((width / 1080.0f) * (height / 1920.0f));
    float w = static_cast<float>(width);
    float h = static_cast<float>(height);
    SDL_Color shadow{0x14, 0x21, 0x3D, 160};
    SDL_Color white{255, 255, 255, 255};
    SDL_FRect title{0, h / 3 - 150 * scale, w, 200 * scale};
    SDL_FRect titleShadow{title.x + 6 * scale, title.y + 6 * scale, title.w, title.h};
    painter.TextBox("SKYRUSH", titleShadow, 170 * scale, shadow, TextAlign::Center, TextAlign::Center);
    painter.TextBox("SKYRUSH", title, 170 * scale, white, TextAlign::Center, TextAlign::Center);

    const char* icons[] = {"heart", "coin", "star", "lock", "gear", "pause", "play", "film", "chest", "plane", "swords"};
    float size = 80 * scale;
    float gap = 12 * scale;
    float panelW = 6 * size + 7 * gap;
    float panelH = 2 * size + 3 * gap;
    SDL_FRect panel{(w - panelW) / 2, h / 3 + 80 * scale, panelW, panelH};
    painter.RoundedRect(panel, 24 * scale, {0x14, 0x21, 0x3D, 230});
    for (int i = 0; i < 11; ++i) {
        int row = i / 6, column = i % 6;
        float rowWidth = (row == 0 ? 6 : 5) * size + ((row == 0 ? 6 : 5) - 1) * gap;
        float x = panel.x + (panelW - rowWidth) / 2 + column * (size + gap);
        float y = panel.y + gap + row * (size + gap);
        Icons::Draw(painter, icons[i], {x, y, size, size}, white);
    }

    // "TAP TO PLAY" blinks: shown for 0.6 s of every 0.9 s.
    if (std::fmod(seconds, 0.9f) < 0.6f) {
        SDL_FRect tap{0, h * 0.78f, w, 90 * scale};
        painter.TextBox("TAP TO PLAY", {tap.x + 4 * scale, tap.y + 4 * scale, tap.w, tap.h}, 64 * scale, shadow,
                        TextAlign::Center, TextAlign::Center);
        painter.TextBox("TAP TO PLAY", tap, 64 * scale, white, TextAlign::Center, TextAlign::Center);
    }
}

}  // namespace app
