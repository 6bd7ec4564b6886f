#pragma once
#include "app/render/GlyphAtlas.hpp"
#include "app/render/Painter.hpp"

#include <string>
#include <vector>

namespace host {
class Engine;
class GameObject;
}  // namespace host

namespace app {

// A phone (or tablet) shape the interface must lay out on.
struct ScreenShape {
    const char* name;
    int width, height;
};

// The shapes every screen is checked at: small, common and tall phones, and a tablet.
inline constexpr ScreenShape kScreenShapes[] = {
    {"540x960", 540, 960},     {"720x1280", 720, 1280}, {"1080x2340", 1080, 2340},
    {"1440x3200", 1440, 3200}, {"1200x1600 tablet", 1200, 1600},
};

// One fault found in a laid-out screen.
struct LayoutFinding {
    std::string shape;     // "540x960"
    std::string screen;    // "map", "pause pop-up", ...
    std::string language;  // "en", ...
    std::string element;   // the object's path, "Canvas/MapScreen/Shop"
    std::string problem;   // what is wrong, for a person

    std::string Line() const;
};

// Lays out the screens of the game and reports what a player would see as broken:
//   - an interactive element (a button or a scroll view) that leaves the screen's safe area
//     (kSafeMargin reference units inside each edge), unless it is a backdrop covering
//     the whole screen;
//   - two interactive elements that overlap, neither inside the other;
//   - a text that does not fit its rectangle even shrunk and wrapped (TextFitter), or a
//     label drawn outside the button it sits on;
//   - an element outside the panel it belongs to (panels keep their children inside);
//   - a pop-up whose veil does not cover the whole screen, or that names no Panel (so the
//     veil would grow with it instead of covering the screen at once);
//   - a grid whose cells are not centred in it.
// Elements hidden behind a pop-up's veil are not checked.
class LayoutInspector {
public:
    static constexpr float kSafeMargin = 60;  // reference units

    explicit LayoutInspector(GlyphAtlas& atlas) : painter_(atlas) {}

    // Plays the game scene through its screens at this size and checks each one in every
    // language of the term tables.
    std::vector<LayoutFinding> InspectGame(const ScreenShape& shape);

    // Checks what the engine's canvases show now, adding findings under these names.
    void InspectShown(host::Engine& engine, const std::string& shape, const std::string& screen,
                      const std::string& language, std::vector<LayoutFinding>& out);

    // One line per finding, grouped by shape, with a summary line; for a person.
    static std::string Report(const std::vector<LayoutFinding>& findings, int shapesChecked);

private:
    void InspectInLanguages(host::Engine& engine, const std::string& shape, const std::string& screen,
                            std::vector<LayoutFinding>& out);

    Painter painter_;
};

}  // namespace app
