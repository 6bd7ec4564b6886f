/*
 * Draws named sprites and language flags as flat shapes on a Painter, keeping no state between
 * calls. Icons::Draw matches the name, fits a centred square into the target and hands one shape
 * function a Frame that turns unit coordinates into pixels. Flags skip the Frame and fill the
 * whole rectangle. Each shape multiplies its own colours by the caller's tint, and details are
 * painted over what lies beneath them, so the order of painter calls inside a shape matters.
 */
#include "app/render/Icons.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace app {

namespace {

constexpr float kPi = 3.14159265358979f;

// Maps a unit square (origin top left) onto the icon's square on screen.
struct Frame {
    // Screen position of the square's top left corner, in pixels.
    glm::vec2 origin;
    // Side of the square in pixels; the same factor serves both axes, so circles stay round.
    float size;
    // Two arguments are a point and include the origin: with origin (10, 20) and size 40, f(0.5,
    // 0.25) is (30, 30).
    glm::vec2 operator()(float x, float y) const { return {origin.x + x * size, origin.y + y * size}; }
    // One argument is a length, such as a radius or a line width, so the origin is left out.
    float operator()(float length) const { return length * size; }
    SDL_FRect rect(float x, float y, float w, float h) const {
        return {origin.x + x * size, origin.y + y * size, w * size, h * size};
    }
};

// Multiplies channel by channel, adding 127 to round to the nearest value. A white tint leaves the
// base as it is, and alpha is scaled too: 140 under a tint alpha of 128 gives (17920 + 127) / 255
// = 70.
SDL_Color Tinted(SDL_Color base, SDL_Color tint) {
    auto mul = [](Uint8 a, Uint8 b) { return static_cast<Uint8>((a * b + 127) / 255); };
    return {mul(base.r, tint.r), mul(base.g, tint.g), mul(base.b, tint.b), mul(base.a, tint.a)};
}

// These colours are all opaque, so a shape's transparency comes from the tint's alpha alone.
constexpr SDL_Color kRed{0xE7, 0x1D, 0x36, 255};
constexpr SDL_Color kGold{0xFF, 0xD2, 0x3F, 255};
constexpr SDL_Color kDarkGold{0xC9, 0x8E, 0x12, 255};
constexpr SDL_Color kStar{0xFF, 0xE0, 0x66, 255};
constexpr SDL_Color kWhite{255, 255, 255, 255};
constexpr SDL_Color kNavy{0x14, 0x21, 0x3D, 255};
constexpr SDL_Color kWood{0x9C, 0x5B, 0x2E, 255};
constexpr SDL_Color kDarkWood{0x6E, 0x3B, 0x1B, 255};
constexpr SDL_Color kSteel{0xD8, 0xDE, 0xE9, 255};

// Two lobes over a diamond. The lobes rise to 0.36 - 0.22 = 0.14 while the diamond's top corner
// stays at 0.2, which leaves the notch between them.
void Heart(Painter& p, const Frame& f, SDL_Color t) {
    SDL_Color c = Tinted(kRed, t);
    p.Circle(f(0.3f, 0.36f), f(0.22f), c);
    p.Circle(f(0.7f, 0.36f), f(0.22f), c);
    p.Quad(f(0.09f, 0.42f), f(0.5f, 0.2f), f(0.91f, 0.42f), f(0.5f, 0.9f), c);
}

// The gold disc covers all but a rim 0.46 - 0.36 = 0.1 wide of the dark one, and the bar on top
// reuses the rim's colour.
void Coin(Painter& p, const Frame& f, SDL_Color t) {
    p.Circle(f(0.5f, 0.5f), f(0.46f), Tinted(kDarkGold, t));
    p.Circle(f(0.5f, 0.5f), f(0.36f), Tinted(kGold, t));
    p.Rect(f.rect(0.44f, 0.3f, 0.12f, 0.4f), Tinted(kDarkGold, t));
}

void Star(Painter& p, const Frame& f, SDL_Color t) {
    SDL_Color c = Tinted(kStar, t);
    // The centre sits a little below the middle because a five-pointed star reaches less far down
    // than up: the top tip lands at 0.06 and the two lower tips near 0.93.
    glm::vec2 center = f(0.5f, 0.54f);
    std::array<glm::vec2, 10> points;
    for (int i = 0; i < 10; ++i) {
        // Even points are tips and odd points are the valleys between them.
        float radius = (i % 2 == 0) ? 0.48f : 0.2f;
        // Steps of 36 degrees, clockwise from straight up: with y growing downwards, sine drives x
        // and minus cosine drives y.
        float a = i * kPi / 5;
        points[static_cast<std::size_t>(i)] = {center.x + std::sin(a) * f(radius), center.y - std::cos(a) * f(radius)};
    }
    // Fans out from the centre, since Painter::Polygon fans from the first point and would fill
    // across the valleys. The modulo joins the last point back to the first.
    for (int i = 0; i < 10; ++i) p.Triangle(center, points[static_cast<std::size_t>(i)], points[static_cast<std::size_t>((i + 1) % 10)], c);
}

void Lock(Painter& p, const Frame& f, SDL_Color t) {
    SDL_Color c = Tinted(kRed, t);
    // Angles start at straight up, so -90 with a sweep of 180 runs from the left over the top to
    // the right.
    p.Arc(f(0.5f, 0.44f), f(0.25f), f(0.15f), -90, 180, c);
    // Short legs as thick as the arc (0.25 - 0.15 = 0.1) bridge the gap between its ends at 0.44
    // and the body's top at 0.45.
    p.Rect(f.rect(0.25f, 0.43f, 0.1f, 0.05f), c);
    p.Rect(f.rect(0.65f, 0.43f, 0.1f, 0.05f), c);
    p.RoundedRect(f.rect(0.15f, 0.45f, 0.7f, 0.5f), f(0.08f), c);
    // The keyhole is painted over the body, not cut out, so it has to come last.
    SDL_Color hole = Tinted(kNavy, t);
    p.Circle(f(0.5f, 0.64f), f(0.07f), hole);
    p.Rect(f.rect(0.47f, 0.66f, 0.06f, 0.15f), hole);
}

void Gear(Painter& p, const Frame& f, SDL_Color t) {
    SDL_Color c = Tinted(kWhite, t);
    glm::vec2 center = f(0.5f, 0.5f);
    for (int i = 0; i < 8; ++i) {
        // Eight teeth, one every 45 degrees, the first pointing up.
        float a = i * kPi / 4;
        glm::vec2 dir{std::sin(a), -std::cos(a)};
        // A quarter turn from dir, along the tooth's width: for the first tooth dir is (0, -1) and
        // side is (1, 0).
        glm::vec2 side{-dir.y, dir.x};
        // Teeth begin at 0.28, inside the ring's outer radius of 0.34, so no gap shows at their
        // roots.
        glm::vec2 inner = center + dir * f(0.28f), outer = center + dir * f(0.47f);
        float half = f(0.08f);
        p.Quad(inner + side * half, outer + side * half, outer - side * half, inner - side * half, c);
    }
    // The ring leaves a real opening of radius 0.14, through which the background shows.
    p.Arc(center, f(0.34f), f(0.14f), 0, 360, c);
}

// Two equal bars, 0.2 to 0.4 and 0.6 to 0.8, mirrored about the middle.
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
    // The strip goes down first; the perforations and the triangle are then painted on it in the
    // darker colour.
    p.RoundedRect(f.rect(0.04f, 0.18f, 0.92f, 0.64f), f(0.06f), c);
    for (int i = 0; i < 5; ++i) {
        // Perforations 0.1 wide every 0.17: the first starts at 0.1 and the fifth ends at 0.1 +
        // 0.68 + 0.1 = 0.88, inside the strip's right edge at 0.96.
        p.Rect(f.rect(0.1f + i * 0.17f, 0.22f, 0.1f, 0.08f), hole);
        p.Rect(f.rect(0.1f + i * 0.17f, 0.7f, 0.1f, 0.08f), hole);
    }
    p.Triangle(f(0.4f, 0.36f), f(0.64f, 0.5f), f(0.4f, 0.64f), hole);
}

void Chest(Painter& p, const Frame& f, SDL_Color t) {
    p.RoundedRect(f.rect(0.08f, 0.18f, 0.84f, 0.32f), f(0.12f), Tinted(kDarkWood, t));
    // The box starts at 0.44 and the lid ends at 0.5, so the box hides the lid's lower edge. The
    // gold bands and the clasp follow, to lie on top of both.
    p.Rect(f.rect(0.08f, 0.44f, 0.84f, 0.42f), Tinted(kWood, t));
    p.Rect(f.rect(0.08f, 0.42f, 0.84f, 0.06f), Tinted(kGold, t));
    p.Rect(f.rect(0.2f, 0.18f, 0.08f, 0.68f), Tinted(kGold, t));
    p.Rect(f.rect(0.72f, 0.18f, 0.08f, 0.68f), Tinted(kGold, t));
    p.RoundedRect(f.rect(0.42f, 0.38f, 0.16f, 0.18f), f(0.03f), Tinted(kGold, t));
}

void Plane(Painter& p, const Frame& f, SDL_Color t) {
    // Seen from above, nose up.
    // The pieces do not overlap, so a translucent plane blends once everywhere: the wings and
    // the tail are halves either side of the body, from its sides (on whole pixels, where the
    // painter puts a rounded rectangle's edges) along its straight part.
    SDL_Color c = Tinted(kWhite, t);
    // The radius of 0.08 is half the width, so the ends are round and the sides are straight from
    // 0.12 to 0.86. Wings and tail have to stay within that range to meet the body without a gap.
    const SDL_FRect body = f.rect(0.42f, 0.04f, 0.16f, 0.9f);
    p.RoundedRect(body, f(0.08f), c);
    // The same rounding that RoundedRect applies to its edges: a body from 10.4 to 18.4 gives
    // sides at 10 and 18.
    const float left = std::round(body.x), right = std::round(body.x + body.w);
    const float top = f.origin.y, size = f.size;
    // A half: from the body's side at the top of the sloping edge to the tip at the bottom.
    auto half = [&](float side, float tipX, float yTop, float yBottom) {
        // The tip takes its height from b, so the rear edge is level and only the front edge
        // slopes.
        const glm::vec2 a{side, top + yTop * size}, b{side, top + yBottom * size}, tip{f(tipX, 0).x, b.y};
        p.Triangle(a, b, tip, c);
    };
    half(left, 0.02f, 0.35f, 0.58f);  // wings
    half(right, 0.98f, 0.35f, 0.58f);
    half(left, 0.24f, 0.72f, 0.86f);  // tail
    half(right, 0.76f, 0.72f, 0.86f);
}

void Swords(Painter& p, const Frame& f, SDL_Color t) {
    SDL_Color blade = Tinted(kSteel, t);
    SDL_Color hilt = Tinted(kGold, t);
    // Two mirrored swords; the second is painted over the first where they cross.
    for (int side = 0; side < 2; ++side) {
        float x0 = side == 0 ? 0.12f : 0.88f, x1 = side == 0 ? 0.8f : 0.2f;
        glm::vec2 tip = f(x1, 0.1f), grip = f(x0, 0.82f);
        p.Line(grip, tip, f(0.1f), blade);
        // Unit vector from grip to tip. The lower bound keeps the division defined when the icon
        // is so small that both points nearly coincide.
        glm::vec2 d = (tip - grip) / std::max(1e-3f, std::hypot(tip.x - grip.x, tip.y - grip.y));
        // The guard crosses the blade 0.16 above the grip, and the handle runs from 0.04 behind
        // the grip up to it, covering the blade's lower end.
        glm::vec2 guard = grip + d * f(0.16f);
        glm::vec2 across{-d.y, d.x};
        p.Line(guard - across * f(0.13f), guard + across * f(0.13f), f(0.07f), hilt);
        p.Line(grip - d * f(0.04f), guard, f(0.08f), hilt);
    }
}

// Special guns -------------------------------------------------------------------------

constexpr SDL_Color kOrange{0xFF, 0x9F, 0x1C, 255};
constexpr SDL_Color kTeal{0x2E, 0xC4, 0xB6, 255};
constexpr SDL_Color kSky{0x4F, 0xB3, 0xE8, 255};

void GunSweep(Painter& p, const Frame& f, SDL_Color t) {
    SDL_Color c = Tinted(kOrange, t);
    // Three beams spread from one foot at (0.5, 0.88); the white circle drawn afterwards covers
    // the spot where they meet.
    for (float end : {0.12f, 0.5f, 0.88f}) p.Line(f(0.5f, 0.88f), f(end, 0.14f), f(0.09f), c);
    p.Circle(f(0.5f, 0.86f), f(0.1f), Tinted(kWhite, t));
}

void GunMissile(Painter& p, const Frame& f, SDL_Color t) {
    SDL_Color body = Tinted(kSteel, t);
    // The body spans 0.4 to 0.6 across and 0.3 to 0.78 down; nose, fins and flame share those
    // edges and have to move with it.
    p.Rect(f.rect(0.4f, 0.3f, 0.2f, 0.48f), body);
    p.Triangle(f(0.4f, 0.3f), f(0.5f, 0.08f), f(0.6f, 0.3f), Tinted(kRed, t));
    p.Triangle(f(0.4f, 0.6f), f(0.22f, 0.82f), f(0.4f, 0.78f), Tinted(kRed, t));
    p.Triangle(f(0.6f, 0.6f), f(0.6f, 0.78f), f(0.78f, 0.82f), Tinted(kRed, t));
    p.Triangle(f(0.43f, 0.78f), f(0.5f, 0.96f), f(0.57f, 0.78f), Tinted(kOrange, t));
}

void GunExplosion(Painter& p, const Frame& f, SDL_Color t) {
    // The larger orange burst comes first, so that the gold one lies on top of it.
    for (auto [radius, color] : {std::pair{0.48f, kOrange}, std::pair{0.3f, kGold}}) {
        glm::vec2 center = f(0.5f, 0.5f);
        std::array<glm::vec2, 16> points;
        for (int i = 0; i < 16; ++i) {
            // Valleys sit at 0.55 of the tip radius: 0.264 for the orange burst and 0.165 for the
            // gold one.
            float r = (i % 2 == 0) ? radius : radius * 0.55f;
            float a = static_cast<float>(i) * kPi / 8;
            points[static_cast<std::size_t>(i)] = {center.x + std::sin(a) * f(r), center.y - std::cos(a) * f(r)};
        }
        // A star is not convex: draw it as triangles around the centre.
        for (int i = 0; i < 16; ++i)
            p.Triangle(center, points[static_cast<std::size_t>(i)], points[static_cast<std::size_t>((i + 1) % 16)],
                       Tinted(color, t));
    }
}

void GunLaser(Painter& p, const Frame& f, SDL_Color t) {
    // The wide glow is translucent by itself, and the tint's alpha lowers it further; the narrow
    // white core is drawn over its middle.
    p.Line(f(0.5f, 0.92f), f(0.5f, 0.08f), f(0.26f), Tinted(SDL_Color{kTeal.r, kTeal.g, kTeal.b, 140}, t));
    p.Line(f(0.5f, 0.92f), f(0.5f, 0.08f), f(0.1f), Tinted(kWhite, t));
    p.Circle(f(0.5f, 0.9f), f(0.12f), Tinted(kTeal, t));
}

void GunTimer(Painter& p, const Frame& f, SDL_Color t) {
    p.Circle(f(0.5f, 0.54f), f(0.42f), Tinted(kSky, t));
    p.Circle(f(0.5f, 0.54f), f(0.33f), Tinted(kWhite, t));
    // The button reaches down to 0.14 and the dial begins at 0.54 - 0.42 = 0.12, so the two join.
    p.Rect(f.rect(0.42f, 0.04f, 0.16f, 0.1f), Tinted(kSky, t));
    p.Line(f(0.5f, 0.54f), f(0.5f, 0.3f), f(0.06f), Tinted(kNavy, t));
    p.Line(f(0.5f, 0.54f), f(0.68f, 0.62f), f(0.06f), Tinted(kNavy, t));
}

// Language flags, drawn across the whole rect ---------------------------------------------

void Stripes(Painter& p, const SDL_FRect& r, bool vertical, std::initializer_list<std::pair<float, SDL_Color>> bands,
             SDL_Color t) {
    // Share of the rectangle already covered. The bands' shares have to add up to 1 for the flag
    // to be filled to its far edge.
    float at = 0;
    for (auto [share, color] : bands) {
        // Vertical bands stand side by side from the left; the others are stacked from the top.
        SDL_FRect band = vertical ? SDL_FRect{r.x + r.w * at, r.y, r.w * share, r.h}
                                  : SDL_FRect{r.x, r.y + r.h * at, r.w, r.h * share};
        p.Rect(band, Tinted(color, t));
        at += share;
    }
}

// Both bars take their thickness from the height, so they match on a wide flag: at 60 by 40 with
// width 0.2 each is 8 thick, and centerX 0.5 puts the upright one from 26 to 34.
void Cross(Painter& p, const SDL_FRect& r, float centerX, float width, SDL_Color color, SDL_Color t) {
    float w = r.h * width;
    p.Rect({r.x + r.w * centerX - w / 2, r.y, w, r.h}, Tinted(color, t));
    p.Rect({r.x, r.y + r.h / 2 - w / 2, r.w, w}, Tinted(color, t));
}

// Takes the code without its "flag_" prefix. An unknown code draws nothing and returns false.
bool Flag(Painter& p, std::string_view code, const SDL_FRect& r, SDL_Color t) {
    constexpr SDL_Color kFlagBlue{0x00, 0x24, 0x7D, 255}, kFlagRed{0xCF, 0x14, 0x2B, 255};
    if (code == "fr") {
        Stripes(p, r, true, {{1 / 3.f, {0x00, 0x23, 0x95, 255}}, {1 / 3.f, kWhite}, {1 / 3.f, {0xED, 0x29, 0x39, 255}}}, t);
    } else if (code == "de") {
        Stripes(p, r, false, {{1 / 3.f, {0, 0, 0, 255}}, {1 / 3.f, {0xDD, 0, 0, 255}}, {1 / 3.f, {0xFF, 0xCE, 0, 255}}},
                t);
    } else if (code == "es") {
        Stripes(p, r, false, {{0.25f, {0xAA, 0x15, 0x1B, 255}}, {0.5f, {0xF1, 0xBF, 0, 255}}, {0.25f, {0xAA, 0x15, 0x1B, 255}}},
                t);
    } else if (code == "fi") {
        p.Rect(r, Tinted(kWhite, t));
        // The upright bar stands left of the middle, at 0.36 of the width.
        Cross(p, r, 0.36f, 0.28f, {0x00, 0x2F, 0x6C, 255}, t);
    } else if (code == "en") {
        // Painted in layers from the back: field, white diagonals, thinner red diagonals, white
        // cross, red cross. Another order would hide the narrower pieces.
        p.Rect(r, Tinted(kFlagBlue, t));
        float w = r.h * 0.2f;
        p.Line({r.x, r.y}, {r.x + r.w, r.y + r.h}, w, Tinted(kWhite, t));
        p.Line({r.x + r.w, r.y}, {r.x, r.y + r.h}, w, Tinted(kWhite, t));
        p.Line({r.x, r.y}, {r.x + r.w, r.y + r.h}, w * 0.4f, Tinted(kFlagRed, t));
        p.Line({r.x + r.w, r.y}, {r.x, r.y + r.h}, w * 0.4f, Tinted(kFlagRed, t));
        // The white cross is wider than the red one that follows, leaving a border of (0.34 - 0.2)
        // / 2 = 0.07 of the height on each side.
        Cross(p, r, 0.5f, 0.34f, kWhite, t);
        Cross(p, r, 0.5f, 0.2f, kFlagRed, t);
    } else {
        return false;
    }
    return true;
}

}  // namespace

// Exact match, case included. This list has to stay in step with the names Draw and Flag handle,
// since Draw answers from it when the rectangle is empty.
bool Icons::Known(std::string_view s) {
    static constexpr std::string_view kNames[] = {
        "heart", "coin",  "star",  "lock",   "gear",   "pause",    "play",          "film",      "chest",
        "plane", "swords", "circle", "ring",  "disc",  "gun_sweep", "gun_missile", "gun_explosion", "gun_laser",
        "gun_timer", "flag_en", "flag_fr", "flag_de", "flag_es", "flag_fi"};
    return std::find(std::begin(kNames), std::end(kNames), s) != std::end(kNames);
}

bool Icons::Draw(Painter& painter, std::string_view sprite, const SDL_FRect& rect, SDL_Color tint) {
    float size = std::min(rect.w, rect.h);
    // An empty rectangle draws nothing, but the caller still learns whether the name is an icon.
    if (size <= 0) return Known(sprite);
    // A name shorter than five characters just fails the comparison, so the second substr never
    // starts past the end.
    if (sprite.substr(0, 5) == "flag_") return Flag(painter, sprite.substr(5), rect, tint);
    // Centres the square along the longer side: a 100 by 40 rectangle at (0, 0) gives size 40 and
    // origin (30, 0).
    Frame f{{rect.x + (rect.w - size) * 0.5f, rect.y + (rect.h - size) * 0.5f}, size};
    // Circle, disc and ring at the end of this chain have no colour of their own and take the tint
    // unchanged. A name that matches nothing returns false before anything is painted.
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
    else if (sprite == "gun_sweep") GunSweep(painter, f, tint);
    else if (sprite == "gun_missile") GunMissile(painter, f, tint);
    else if (sprite == "gun_explosion") GunExplosion(painter, f, tint);
    else if (sprite == "gun_laser") GunLaser(painter, f, tint);
    else if (sprite == "gun_timer") GunTimer(painter, f, tint);
    else if (sprite == "circle" || sprite == "disc") painter.Circle(f(0.5f, 0.5f), f(0.5f), tint);
    else if (sprite == "ring") painter.Arc(f(0.5f, 0.5f), f(0.5f), f(0.38f), 0, 360, tint);
    else return false;
    return true;
}

}  // namespace app
