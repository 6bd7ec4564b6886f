/*
 * Draws small named pictures out of painter primitives. Draw fits a centred square into the
 * caller's rectangle, wraps it in a Frame and picks a drawing function by sprite name. Those
 * functions place their shapes in 0 to 1 coordinates, so an icon scales with its square, and
 * multiply their palette colours by the tint. Shapes are issued back to front, so reordering calls
 * inside a function can hide details.
 */
#include "app/Icons.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace app {

namespace {

constexpr float kPi = 3.14159265358979f;

// Maps a unit square (origin top left) onto the icon's square on screen.
struct Frame {
    glm::vec2 origin;
    float size;
    // A point is scaled and shifted; the one-argument form below only scales, which is what radii,
    // widths and other lengths need.
    glm::vec2 operator()(float x, float y) const { return {origin.x + x * size, origin.y + y * size}; }
    float operator()(float length) const { return length * size; }
    SDL_FRect rect(float x, float y, float w, float h) const {
        return {origin.x + x * size, origin.y + y * size, w * size, h * size};
    }
};

// Multiplies channel by channel, with 255 standing for one; adding 127 rounds to nearest. A white
// tint changes nothing, and 54 under a tint of 128 gives (6912 + 127) / 255 = 27. Alpha is
// multiplied too, so a translucent tint fades the icon.
SDL_Color Tinted(SDL_Color base, SDL_Color tint) {
    auto mul = [](Uint8 a, Uint8 b) { return static_cast<Uint8>((a * b + 127) / 255); };
    return {mul(base.r, tint.r), mul(base.g, tint.g), mul(base.b, tint.b), mul(base.a, tint.a)};
}

constexpr SDL_Color kRed{0xE7, 0x1D, 0x36, 255};
constexpr SDL_Color kGold{0xFF, 0xD2, 0x3F, 255};
constexpr SDL_Color kDarkGold{0xC9, 0x8E, 0x12, 255};
constexpr SDL_Color kStar{0xFF, 0xE0, 0x66, 255};
constexpr SDL_Color kWhite{255, 255, 255, 255};
constexpr SDL_Color kNavy{0x14, 0x21, 0x3D, 255};
constexpr SDL_Color kWood{0x9C, 0x5B, 0x2E, 255};
constexpr SDL_Color kDarkWood{0x6E, 0x3B, 0x1B, 255};
constexpr SDL_Color kSteel{0xD8, 0xDE, 0xE9, 255};

void Heart(Painter& p, const Frame& f, SDL_Color t) {
    SDL_Color c = Tinted(kRed, t);
    p.Circle(f(0.3f, 0.36f), f(0.22f), c);
    p.Circle(f(0.7f, 0.36f), f(0.22f), c);
    // The side corners lie almost at the circles' outer edges (0.09 against 0.3 - 0.22 = 0.08), so
    // the lobes run on into the point at the bottom.
    p.Quad(f(0.09f, 0.42f), f(0.5f, 0.2f), f(0.91f, 0.42f), f(0.5f, 0.9f), c);
}

void Coin(Painter& p, const Frame& f, SDL_Color t) {
    p.Circle(f(0.5f, 0.5f), f(0.46f), Tinted(kDarkGold, t));
    // The smaller disc leaves a dark rim 0.1 wide.
    p.Circle(f(0.5f, 0.5f), f(0.36f), Tinted(kGold, t));
    p.Rect(f.rect(0.44f, 0.3f, 0.12f, 0.4f), Tinted(kDarkGold, t));
}

void Star(Painter& p, const Frame& f, SDL_Color t) {
    SDL_Color c = Tinted(kStar, t);
    // Set below the middle because the top point reaches up 0.48 while the lowest ones reach down
    // only 0.48 * cos 36° = 0.39, so the star spans about 0.06 to 0.93.
    glm::vec2 center = f(0.5f, 0.54f);
    std::array<glm::vec2, 10> points;
    for (int i = 0; i < 10; ++i) {
        // Even points are tips and odd ones are notches, 36 degrees apart, starting straight up.
        float radius = (i % 2 == 0) ? 0.48f : 0.2f;
        float a = i * kPi / 5;
        points[static_cast<std::size_t>(i)] = {center.x + std::sin(a) * f(radius), center.y - std::cos(a) * f(radius)};
    }
    // A fan around the centre, since the outline is not convex; the modulo joins point 9 back to
    // point 0.
    for (int i = 0; i < 10; ++i) p.Triangle(center, points[static_cast<std::size_t>(i)], points[static_cast<std::size_t>((i + 1) % 10)], c);
}

void Lock(Painter& p, const Frame& f, SDL_Color t) {
    SDL_Color c = Tinted(kRed, t);
    p.Arc(f(0.5f, 0.44f), f(0.25f), f(0.15f), -90, 180, c);
    // The legs lie 0.15 to 0.25 from the middle, matching the arc's two radii, and run down past
    // 0.45, where the body starts, so no gap shows.
    p.Rect(f.rect(0.25f, 0.43f, 0.1f, 0.05f), c);
    p.Rect(f.rect(0.65f, 0.43f, 0.1f, 0.05f), c);
    p.RoundedRect(f.rect(0.15f, 0.45f, 0.7f, 0.5f), f(0.08f), c);
    SDL_Color hole = Tinted(kNavy, t);
    p.Circle(f(0.5f, 0.64f), f(0.07f), hole);
    p.Rect(f.rect(0.47f, 0.66f, 0.06f, 0.15f), hole);
}

void Gear(Painter& p, const Frame& f, SDL_Color t) {
    SDL_Color c = Tinted(kWhite, t);
    glm::vec2 center = f(0.5f, 0.5f);
    for (int i = 0; i < 8; ++i) {
        float a = i * kPi / 4;
        glm::vec2 dir{std::sin(a), -std::cos(a)};
        // The outward direction turned a quarter, which gives each tooth its width of 2 * 0.08.
        glm::vec2 side{-dir.y, dir.x};
        // Teeth begin at 0.28, inside the ring's 0.34 radius, so they overlap it and leave no
        // seam.
        glm::vec2 inner = center + dir * f(0.28f), outer = center + dir * f(0.47f);
        float half = f(0.08f);
        p.Quad(inner + side * half, outer + side * half, outer - side * half, inner - side * half, c);
    }
    p.Arc(center, f(0.34f), f(0.14f), 0, 360, c);
}

void Pause(Painter& p, const Frame& f, SDL_Color t) {
    SDL_Color c = Tinted(kWhite, t);
    p.RoundedRect(f.rect(0.2f, 0.12f, 0.2f, 0.76f), f(0.05f), c);
    p.RoundedRect(f.rect(0.6f, 0.12f, 0.2f, 0.76f), f(0.05f), c);
}

void Play(Painter& p, const Frame& f, SDL_Color t) {
    p.Triangle(f(0.22f, 0.1f), f(0.88f, 0.5f), f(0.22f, 0.9f), Tinted(kWhite, t));
}

void Film(Painter& p, const Frame& f, SDL_Color t) {
    SDL_Color c = Tinted(kWhite, t);
    SDL_Color hole = Tinted(kNavy, t);
    p.RoundedRect(f.rect(0.04f, 0.18f, 0.92f, 0.64f), f(0.06f), c);
    // The last pair starts at 0.1 + 4 * 0.17 = 0.78 and ends at 0.88, still within the strip,
    // which ends at 0.96.
    for (int i = 0; i < 5; ++i) {
        p.Rect(f.rect(0.1f + i * 0.17f, 0.22f, 0.1f, 0.08f), hole);
        p.Rect(f.rect(0.1f + i * 0.17f, 0.7f, 0.1f, 0.08f), hole);
    }
    p.Triangle(f(0.4f, 0.36f), f(0.64f, 0.5f), f(0.4f, 0.64f), hole);
}

void Chest(Painter& p, const Frame& f, SDL_Color t) {
    p.RoundedRect(f.rect(0.08f, 0.18f, 0.84f, 0.32f), f(0.12f), Tinted(kDarkWood, t));
    // Starts at 0.44, above the lid's lower edge at 0.5, and so overlaps it; the gold band then
    // covers the seam.
    p.Rect(f.rect(0.08f, 0.44f, 0.84f, 0.42f), Tinted(kWood, t));
    p.Rect(f.rect(0.08f, 0.42f, 0.84f, 0.06f), Tinted(kGold, t));
    p.Rect(f.rect(0.2f, 0.18f, 0.08f, 0.68f), Tinted(kGold, t));
    p.Rect(f.rect(0.72f, 0.18f, 0.08f, 0.68f), Tinted(kGold, t));
    p.RoundedRect(f.rect(0.42f, 0.38f, 0.16f, 0.18f), f(0.03f), Tinted(kGold, t));
}

void Plane(Painter& p, const Frame& f, SDL_Color t) {
    // Seen from above, nose up.
    SDL_Color c = Tinted(kWhite, t);
    p.RoundedRect(f.rect(0.42f, 0.04f, 0.16f, 0.9f), f(0.08f), c);
    p.Quad(f(0.44f, 0.34f), f(0.56f, 0.34f), f(0.98f, 0.58f), f(0.02f, 0.58f), c);
    p.Quad(f(0.45f, 0.76f), f(0.55f, 0.76f), f(0.76f, 0.92f), f(0.24f, 0.92f), c);
}

void Swords(Painter& p, const Frame& f, SDL_Color t) {
    SDL_Color blade = Tinted(kSteel, t);
    SDL_Color hilt = Tinted(kGold, t);
    // The second pass mirrors the first: each x becomes 1 - x, so 0.12 to 0.8 turns into 0.88 to
    // 0.2 and the blades cross.
    for (int side = 0; side < 2; ++side) {
        float x0 = side == 0 ? 0.12f : 0.88f, x1 = side == 0 ? 0.8f : 0.2f;
        glm::vec2 tip = f(x1, 0.1f), grip = f(x0, 0.82f);
        p.Line(grip, tip, f(0.1f), blade);
        // The lower bound keeps a tiny icon from dividing by zero.
        glm::vec2 d = (tip - grip) / std::max(1e-3f, std::hypot(tip.x - grip.x, tip.y - grip.y));
        glm::vec2 guard = grip + d * f(0.16f);
        glm::vec2 across{-d.y, d.x};
        p.Line(guard - across * f(0.13f), guard + across * f(0.13f), f(0.07f), hilt);
        // Drawn last, from just behind the grip point up to the guard, to cover the blade's lower
        // end.
        p.Line(grip - d * f(0.04f), guard, f(0.08f), hilt);
    }
}

}  // namespace

// Keep this list in step with the chain in Draw, which relies on it for empty rectangles.
bool Icons::Known(std::string_view s) {
    static constexpr std::string_view kNames[] = {"heart", "coin",  "star",  "lock",   "gear", "pause", "play",
                                                  "film",  "chest", "plane", "swords", "circle", "ring", "disc"};
    return std::find(std::begin(kNames), std::end(kNames), s) != std::end(kNames);
}

// Returns whether the name is known. A 100 by 40 rectangle gives a square of 40, moved 30 to the
// right to centre it.
bool Icons::Draw(Painter& painter, std::string_view sprite, const SDL_FRect& rect, SDL_Color tint) {
    float size = std::min(rect.w, rect.h);
    // Nothing can be drawn, but the answer still depends on the name alone.
    if (size <= 0) return Known(sprite);
    Frame f{{rect.x + (rect.w - size) * 0.5f, rect.y + (rect.h - size) * 0.5f}, size};
    if (sprite == "heart") Heart(painter, f, tint);
    else if (sprite == "coin") Coin(painter, f, tint);
    else if (sprite == "star") Star(painter, f, tint);
    else if (sprite == "lock") Lock(painter, f, tint);
    else if (sprite == "gear") Gear(painter, f, tint);
    else if (sprite == "pause") Pause(painter, f, tint);
    else if (sprite == "play") Play(painter, f, tint);
    else if (sprite == "film") Film(painter, f, tint);
    else if (sprite == "chest") Chest(painter, f, tint);
    else if (sprite == "plane") Plane(painter, f, tint);
    else if (sprite == "swords") Swords(painter, f, tint);
    else if (sprite == "circle" || sprite == "disc") painter.Circle(f(0.5f, 0.5f), f(0.5f), tint);
    else if (sprite == "ring") painter.Arc(f(0.5f, 0.5f), f(0.5f), f(0.38f), 0, 360, tint);
    else return false;
    return true;
}

}  // namespace app
