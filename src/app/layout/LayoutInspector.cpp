/*
 * Drives a game engine through its screens at one pixel size and turns what is laid out there into
 * a list of findings. InspectGame opens the screens in turn, lets them settle and hands them to
 * InspectInLanguages, which switches the language, steps a frame and calls InspectShown. That
 * method flattens the active canvas objects into boxes in screen pixels and tests the boxes
 * against the screen, one another, their panels and their buttons. The calls append to one shared
 * list, where the same fault seen in several languages becomes one entry. Covered elements are
 * skipped, so a screen has to be closed before the next is checked.
 */
#include "app/layout/LayoutInspector.hpp"

#include "app/render/TextFitter.hpp"
#include "aircraft/ControlArea.hpp"
#include "host/core/Engine.hpp"
#include "host/core/Log.hpp"
#include "host/core/Scene.hpp"
#include "host/data/SceneLoader.hpp"
#include "host/data/Spawn.hpp"
#include "host/platform/Platform.hpp"
#include "host/render/Screen.hpp"
#include "host/ui/Button.hpp"
#include "host/ui/Canvas.hpp"
#include "host/ui/EventSystem.hpp"
#include "host/ui/GridLayoutGroup.hpp"
#include "host/ui/Image.hpp"
#include "host/ui/Popup.hpp"
#include "host/ui/RectTransform.hpp"
#include "host/ui/ScrollRect.hpp"
#include "host/ui/Text.hpp"
#include "pickups/SpecialCollected.hpp"
#include "run/UIController.hpp"
#include "screens/ContinuePopup.hpp"
#include "screens/PauseUIManager.hpp"
#include "screens/PlaneSelector.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <map>

namespace app {

namespace {

// A fixed step handed to the engine, so the simulated time depends on the number of steps and not
// on how long they take to compute.
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kTolerance = 1;  // pixels

// An axis-aligned box in screen pixels, origin bottom left.
struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float width() const { return x1 - x0; }
    float height() const { return y1 - y0; }
    glm::vec2 centre() const { return {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f}; }
    bool Holds(glm::vec2 p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
    // The slack lets this box stick out by that much on each side. With a slack of 1, a box
    // starting at x -0.6 still counts as inside one starting at 0, while one starting at -1.5 does
    // not.
    bool Inside(const Box& o, float slack) const {
        return x0 >= o.x0 - slack && y0 >= o.y0 - slack && x1 <= o.x1 + slack && y1 <= o.y1 + slack;
    }
    // The shared part must be more than kTolerance wide and high, so neighbours that merely touch
    // do not count. Spans 0..100 and 99.5..200 share 0.5 and pass; 0..100 and 90..200 share 10 and
    // overlap if the other axis does too. Boxes that lie apart give a negative difference.
    bool Overlaps(const Box& o) const {
        return std::min(x1, o.x1) - std::max(x0, o.x0) > kTolerance &&
               std::min(y1, o.y1) - std::max(y0, o.y0) > kTolerance;
    }
};

// Takes the extremes over the corners instead of relying on their order, so a rotated or mirrored
// rectangle still gives x0 <= x1 and y0 <= y1. The box of a rotated rectangle is larger than the
// rectangle itself.
Box BoxOf(const host::RectTransform& rt) {
    const auto corners = rt.GetWorldCorners();
    // Starting from a real corner, not from the zero defaults, keeps the screen's origin from
    // being pulled into the box.
    Box b{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const glm::vec3& c : corners) {
        b.x0 = std::min(b.x0, c.x);
        b.y0 = std::min(b.y0, c.y);
        b.x1 = std::max(b.x1, c.x);
        b.y1 = std::max(b.y1, c.y);
    }
    return b;
}

// Built from the object upwards, so the root's name ends up first. Siblings of the same name share
// a path, and findings are matched by path, so the same problem on both is reported once.
std::string PathOf(const host::GameObject& go) {
    std::string path = go.name();
    for (const host::Transform* t = go.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
    return path;
}

// An object counts as within itself, which the callers rely on: a ray that hits the element being
// tested is not an obstacle.
bool IsWithin(const host::Transform& t, const host::Transform& ancestor) {
    for (const host::Transform* p = &t; p; p = p->parent())
        if (p == &ancestor) return true;
    return false;
}

// A disabled button or scroll view does not count, so it is neither checked as a control nor
// treated as one that covers another.
bool IsInteractive(const host::GameObject& go) {
    const auto* button = go.GetComponent<host::Button>();
    const auto* scroll = go.GetComponent<host::ScrollRect>();
    return (button && button->isActiveAndEnabled()) || (scroll && scroll->isActiveAndEnabled());
}

// The search begins at the object itself, so a hit on a button's label and a hit on the button
// both lead to the button. Null in gives null out.
const host::GameObject* InteractiveAncestor(const host::GameObject* go) {
    for (const host::Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
        if (IsInteractive(t->gameObject())) return &t->gameObject();
    return nullptr;
}

// The screen an object belongs to: its ancestor placed straight on a canvas (a screen, a
// pop-up, a panel shown over another screen).
const host::GameObject* ScreenOf(const host::GameObject* go) {
    // Stops at the first object whose parent carries a canvas. An object with no canvas above it,
    // such as a root canvas itself, gives null.
    for (const host::Transform* t = go ? &go->transform() : nullptr; t; t = t->parent()) {
        const host::Transform* parent = t->parent();
        if (parent && parent->gameObject().GetComponent<host::Canvas>()) return &t->gameObject();
    }
    return nullptr;
}

// Begins at the object itself and passes over disabled buttons, so a label is measured against the
// nearest button that works.
const host::Button* ButtonAbove(const host::GameObject& go) {
    for (const host::Transform* t = &go.transform(); t; t = t->parent())
        if (const auto* b = t->gameObject().GetComponent<host::Button>(); b && b->isActiveAndEnabled()) return b;
    return nullptr;
}

// The viewport box of the nearest scroll view above, when there is one.
bool ScrollViewport(const host::GameObject& go, Box& out) {
    // Begins at the parent, so a scroll view is not judged by its own viewport. Without a named
    // Viewport the scroll view's own rectangle serves; if that is missing too, the search ends
    // with false and does not go on to an outer scroll view.
    for (const host::Transform* t = go.transform().parent(); t; t = t->parent()) {
        const auto* scroll = t->gameObject().GetComponent<host::ScrollRect>();
        if (!scroll || !scroll->isActiveAndEnabled()) continue;
        const host::RectTransform* view = scroll->Viewport ? scroll->Viewport : t->GetComponent<host::RectTransform>();
        if (!view) return false;
        out = BoxOf(*view);
        return true;
    }
    return false;
}

// Where a laid-out text block sits in its rectangle.
Box TextBlock(const host::Text& text, const Box& rect, const TextLayout& layout) {
    // The alignment is read as a 3 by 3 grid, left to right and then top to bottom, so this
    // depends on the order of the enum's values. Value 4 gives column 1 and row 1, the middle: a
    // block 120 wide in a rectangle spanning 0..200 lands at 40..160.
    const int align = static_cast<int>(text.Align);
    const int column = align % 3, row = align / 3;
    Box b;
    b.x0 = column == 0 ? rect.x0 : column == 1 ? rect.centre().x - layout.width * 0.5f : rect.x1 - layout.width;
    b.x1 = b.x0 + layout.width;
    // Rows count from the top; boxes from the bottom.
    b.y1 = row == 0 ? rect.y1 : row == 1 ? rect.centre().y + layout.height * 0.5f : rect.y0 + layout.height;
    b.y0 = b.y1 - layout.height;
    return b;
}

// A snapshot taken when the element was collected: the box does not follow later layout changes.
struct Element {
    host::GameObject* go = nullptr;
    Box box;
    float scale = 1;  // pixels per reference unit of its canvas
};

// An inactive object hides its whole subtree. An object without a RectTransform adds no element,
// but its children are still visited. Parents come before their children in the list.
void Collect(host::Transform& t, float scale, std::vector<Element>& out) {
    if (!t.gameObject().activeInHierarchy()) return;
    if (const auto* rt = t.GetComponent<host::RectTransform>()) out.push_back({&t.gameObject(), BoxOf(*rt), scale});
    for (host::Transform* child : t.children()) Collect(*child, scale, out);
}

}  // namespace

std::string LayoutFinding::Line() const {
    return fmt::format("{} | {} | {} | {}: {}", shape, screen, language, element, problem);
}

// Collects the elements once, then makes three passes: controls against the safe area, controls
// against each other, and the rules for texts, panels, pop-ups and grids. It changes neither the
// screen nor the language, so the caller must have stepped the engine until both have settled.
void LayoutInspector::InspectShown(host::Engine& engine, const std::string& shape, const std::string& screenName,
                                   const std::string& language, std::vector<LayoutFinding>& out) {
    host::EventSystem& events = engine.Get<host::EventSystem>();
    // The boxes are read straight after this; without it they could still show the layout from
    // before the latest change.
    events.UpdateLayout();
    const host::Screen& screen = engine.Get<host::Screen>();
    const Box whole{0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
    // Merges a repeated fault into the entry already there, so a finding from "en" and then "de"
    // lists "en de". The problem text must match exactly, so a message with other pixel figures or
    // another translated label stays a separate entry.
    auto add = [&](const host::GameObject& go, std::string problem) {
        for (LayoutFinding& f : out) {
            if (f.shape == shape && f.screen == screenName && f.element == PathOf(go) && f.problem == problem) {
                if (f.language.find(language) == std::string::npos) f.language += " " + language;
                return;
            }
        }
        out.push_back({shape, screenName, language, PathOf(go), std::move(problem)});
    };

    std::vector<host::Canvas*> canvases;
    events.CanvasesInDrawOrder(canvases);
    std::vector<Element> elements;
    for (host::Canvas* canvas : canvases) Collect(canvas->transform(), canvas->scaleFactor(), elements);

    // What a player can reach: not scrolled out of its view, not behind a veil.
    auto reachable = [&](const Element& e) {
        // Judged by the centre alone: a list row half scrolled out still counts while its centre
        // is in view.
        Box view;
        if (ScrollViewport(*e.go, view) && !view.Holds(e.box.centre())) return false;
        // One ray through the centre decides. Hitting nothing, a part of the element or something
        // that contains it means it can be reached. Otherwise, within the same screen, a control
        // on top is an overlap to report, while a plain graphic on top hides the element.
        const host::GameObject* hit = events.Raycast(e.box.centre());
        if (!hit || IsWithin(hit->transform(), e.go->transform()) || IsWithin(e.go->transform(), hit->transform()))
            return true;
        // A control of another screen drawn over the element's (a pop-up, a panel shown over
        // it): the element is behind that screen, not overlapping a control of its own.
        if (ScreenOf(hit) != ScreenOf(e.go)) return false;
        return InteractiveAncestor(hit) != nullptr;  // another control: an overlap, reported below
    };
    // The test is that the screen fits inside the box, so a veil larger than the screen is a
    // backdrop as well.
    auto backdrop = [&](const Box& b) { return whole.Inside(b, kTolerance); };

    // Points into elements, which must therefore not grow from here on; the panel check below
    // collects into a vector of its own for that reason.
    std::vector<const Element*> controls;
    for (const Element& e : elements) {
        if (!IsInteractive(*e.go) || backdrop(e.box) || !reachable(e)) continue;
        controls.push_back(&e);
        // The margin is given in reference units, so it grows with the canvas. At a scale of 0.5
        // it is 30 px, and on a screen 540 wide a control has to stay within 30..510, give or take
        // the tolerance.
        const float m = kSafeMargin * e.scale;
        const Box safe{m, m, whole.x1 - m, whole.y1 - m};
        if (!e.box.Inside(safe, kTolerance))
            add(*e.go, fmt::format("leaves the safe area ({:.0f} px from the edges): at x {:.0f}..{:.0f}, y {:.0f}..{:.0f}"
                                   " of {}x{}",
                                   m, e.box.x0, e.box.x1, e.box.y0, e.box.y1, screen.width, screen.height));
    }
    for (std::size_t i = 0; i < controls.size(); ++i)
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            const Element& a = *controls[i];
            const Element& b = *controls[j];
            // A button inside a scroll view, or inside another button, is meant to share its area.
            if (IsWithin(a.go->transform(), b.go->transform()) || IsWithin(b.go->transform(), a.go->transform()))
                continue;
            // The finding goes to the later of the two in the collected order, and the earlier one
            // is named in the text, so a pair is reported once and not from both sides.
            if (a.box.Overlaps(b.box)) add(*b.go, "overlaps " + PathOf(*a.go));
        }

    const TextFitter fitter(painter_);
    for (const Element& e : elements) {
        Box view;
        if (ScrollViewport(*e.go, view) && !view.Holds(e.box.centre())) continue;
        // Empty and fully transparent texts draw nothing, so they cannot look wrong.
        if (const auto* text = e.go->GetComponent<host::Text>();
            text && text->isActiveAndEnabled() && !text->text().empty() && text->drawColor().a > 0 && reachable(e)) {
            // The rectangle is passed in pixels together with the scale. The resulting size is in
            // pixels too, which is why the message divides it by the scale to give reference units
            // again.
            const TextLayout layout = fitter.Fit(*text, e.box.width(), e.box.height(), e.scale);
            if (!layout.fits) {
                add(*e.go, fmt::format("text \"{}\" does not fit its {:.0f}x{:.0f} px rectangle even at size {:.0f} ({}"
                                       " lines, {:.0f}x{:.0f} px)",
                                       text->text(), e.box.width(), e.box.height(), layout.size / e.scale,
                                       layout.lines, layout.width, layout.height));
            } else if (const host::Button* button = ButtonAbove(*e.go)) {
                // Compares the drawn block and not the text's rectangle, so a label whose
                // rectangle is wider than its button passes as long as the words stay on it. This
                // is reached only when the text fits.
                const auto* buttonRect = button->GetComponent<host::RectTransform>();
                if (buttonRect && !TextBlock(*text, e.box, layout).Inside(BoxOf(*buttonRect), kTolerance))
                    add(*e.go, fmt::format("label \"{}\" is drawn outside its button", text->text()));
            }
        }
        if (const auto* image = e.go->GetComponent<host::Image>(); image && image->isActiveAndEnabled() &&
                                                                    image->Sprite == "panel" && !backdrop(e.box) &&
                                                                    reachable(e)) {
            // Starts from the children, so the panel is not compared with itself. Descendants at
            // any depth are held to this panel's box.
            std::vector<Element> inside;
            for (host::Transform* child : e.go->transform().children()) Collect(*child, e.scale, inside);
            for (const Element& c : inside) {
                const auto* graphic = c.go->GetComponent<host::Graphic>();
                if (!graphic || !graphic->isActiveAndEnabled()) continue;
                Box drawn = c.box;
                if (const auto* text = dynamic_cast<const host::Text*>(graphic)) {
                    if (text->text().empty()) continue;
                    // A text is judged by where its words land, since its rectangle may reach past
                    // the panel while the words do not.
                    drawn = TextBlock(*text, c.box, fitter.Fit(*text, c.box.width(), c.box.height(), c.scale));
                }
                if (!drawn.Inside(e.box, kTolerance)) add(*c.go, "sticks out of its panel " + PathOf(*e.go));
            }
        }
        // There is no reachable test here, so a pop-up is checked even when something else covers
        // its centre.
        if (const auto* popup = e.go->GetComponent<host::Popup>(); popup && popup->isActiveAndEnabled()) {
            if (!backdrop(e.box)) add(*e.go, "the pop-up's veil does not cover the whole screen");
            if (!popup->Panel) add(*e.go, "the pop-up names no Panel, so its veil grows and shrinks with it");
        }
        if (const auto* grid = e.go->GetComponent<host::GridLayoutGroup>();
            grid && grid->isActiveAndEnabled() && reachable(e)) {
            // Starts inside out, so the first cell replaces all four sides.
            Box cells{1e9f, 1e9f, -1e9f, -1e9f};
            bool any = false;
            for (host::Transform* child : e.go->transform().children()) {
                const auto* rt = child->GetComponent<host::RectTransform>();
                if (!rt || !child->gameObject().activeInHierarchy()) continue;
                const Box b = BoxOf(*rt);
                cells = {std::min(cells.x0, b.x0), std::min(cells.y0, b.y0), std::max(cells.x1, b.x1),
                         std::max(cells.y1, b.y1)};
                any = true;
            }
            const float off = cells.centre().x - e.box.centre().x;
            // With no cells the inverted box has its centre at 0 and would look far off, hence the
            // flag. Only the horizontal offset counts, and up to 2 px is accepted.
            if (any && std::abs(off) > 2 * kTolerance)
                add(*e.go, fmt::format("the grid's cells are not centred in it ({:+.0f} px)", off));
        }
    }
}

// Leaves the engine in the language it found, so the next screen opens as it would have without
// the check. It steps at least one frame, so callers need no extra step just to make a simple
// change show.
void LayoutInspector::InspectInLanguages(host::Engine& engine, const std::string& shape, const std::string& screen,
                                         std::vector<LayoutFinding>& out) {
    host::Localization& localization = engine.Get<host::Platform>().localization();
    // Kept as a copy, because the loop changes the current language.
    const std::string current = localization.CurrentLanguage();
    for (const host::Localization::Language& language : localization.Languages()) {
        localization.SetLanguage(language.code);
        engine.Step(kFrame);  // labels follow the language
        InspectShown(engine, shape, screen, language.code, out);
    }
    localization.SetLanguage(current);
    engine.Step(kFrame);
}

namespace {

// Rounds up to whole frames: half a second is about 30 steps, and any positive time gives at least
// one.
void Run(host::Engine& engine, float seconds) {
    for (float t = 0; t < seconds; t += kFrame) engine.Step(kFrame);
}

// Accepts null, so a scene that lacks an optional object does not stop the tour.
void SetShown(host::GameObject* go, bool show) {
    if (go) go->SetActive(show);
}

void CloseAllPopups(host::Engine& engine) {
    for (host::Popup* popup : engine.FindObjectsOfType<host::Popup>(true)) popup->Close();
    // Gives the closing time to play out, so that the pop-ups do not cover the screen checked
    // next.
    Run(engine, 0.5f);
}

}  // namespace

// One fixed tour in a fresh engine for each call, so nothing carries over from one shape to the
// next. The order matters: each step starts from the state the previous one left, with its pop-ups
// closed or destroyed.
std::vector<LayoutFinding> LayoutInspector::InspectGame(const ScreenShape& shape) {
    std::vector<LayoutFinding> out;
    host::Engine engine(1);
    engine.log().Capture();
    host::Screen& size = engine.Get<host::Screen>();
    // Set before the scene loads, so the scene starts out at this size.
    size.width = shape.width;
    size.height = shape.height;
    host::Scene* scene = engine.Get<host::SceneLoader>().LoadScene(1);
    game::UIController* ui = game::UIController::Instance;
    if (!scene || !ui) {
        // A failed load is returned as a finding, because an empty list would read as a clean
        // result.
        out.push_back({shape.name, "game scene", "-", "content/scenes/game.json", "the game scene did not load"});
        return out;
    }
    Run(engine, 0.1f);
    auto check = [&](const char* screen) { InspectInLanguages(engine, shape.name, screen, out); };
    auto find = [&](const char* path) { return scene->Find(path, true); };

    check("consent");
    SetShown(ui->PrivacyPolicyScreen, false);
    SetShown(ui->StartScreen, true);
    Run(engine, 0.1f);
    check("start");
    ui->ShowQuitInfo();
    check("quit dialog");
    ui->HideQuitInfo();
    ui->ShowLanguages();
    Run(engine, 0.5f);
    check("language chooser");
    CloseAllPopups(engine);
    if (host::GameObject* help = host::Spawn(host::TemplateRef{"HelpPopUp"}, ui->transform())) {
        Run(engine, 0.5f);
        check("help");
        host::Destroy(*help);
        Run(engine, 0.1f);
    }

    // The map with its hangar panel, and what opens over it.
    SetShown(ui->StartScreen, false);
    ui->PauseNow();
    ui->OpenLevelSelection(false);
    Run(engine, 0.8f);
    check("map");
    if (auto* planes = engine.FindObjectOfType<game::PlaneSelector>(true)) {
        planes->ButtonOpen();
        Run(engine, 0.2f);
        check("plane selector");
        planes->ButtonClose();
    }
    ui->ShowSettings();
    Run(engine, 0.5f);
    check("settings pop-up");
    CloseAllPopups(engine);
    ui->ShowShop();
    Run(engine, 0.5f);
    check("shop pop-up");
    CloseAllPopups(engine);
    ui->ShowTreasurePopUp(game::TreasureState::WatchAd);
    Run(engine, 0.5f);
    check("treasure pop-up");
    CloseAllPopups(engine);
    if (host::GameObject* languages = host::Spawn(host::TemplateRef{"LanguagePopUp"}, ui->transform())) {
        Run(engine, 0.5f);
        check("language pop-up");
        host::Destroy(*languages);
        Run(engine, 0.1f);
    }

    // A level: the in-game layout with every control it can show.
    ui->OpenLevel(1);
    Run(engine, 0.8f);
    if (ui->ControlArea) ui->ControlArea->SetupGunButtons(1);
    SetShown(ui->PauseBut, true);
    Run(engine, 0.1f);
    check("in game");
    if (ui->SpecialCollectedInfo) {
        SetShown(&ui->SpecialCollectedInfo->gameObject(), true);
        Run(engine, 0.3f);
        check("special gun collected");
        SetShown(&ui->SpecialCollectedInfo->gameObject(), false);
        Run(engine, 0.1f);
    }
    ui->PauseButton();
    Run(engine, 0.5f);
    check("pause pop-up");
    if (auto* pause = engine.FindObjectOfType<game::PauseUIManager>()) pause->Close();
    Run(engine, 0.5f);

    // The revive offer's two views.
    ui->ShowRevive(false);
    Run(engine, 0.5f);
    // Both views live in one pop-up, so they are switched by hand: first the offer alone, then the
    // game-over view alone. Without the pop-up neither is checked.
    if (game::ContinuePopup* revive = ui->EndlessContinuePopup) {
        SetShown(revive->Gameover, false);
        SetShown(revive->TutorialContinue, false);
        SetShown(revive->ContinueObj, true);
        Run(engine, 0.1f);
        check("continue offer");
        SetShown(revive->ContinueObj, false);
        SetShown(revive->Gameover, true);
        Run(engine, 0.1f);
        check("game over");
        SetShown(&revive->gameObject(), false);
    }
    ui->UnPause(false);

    // The victory screen once its count is done, with the tripler offer.
    ui->LevelCompleted();
    // About 390 steps, the longest wait of the tour.
    Run(engine, 6.5f);
    SetShown(find("Canvas/Tripler"), true);
    Run(engine, 0.1f);
    check("victory");
    return out;
}

// The shape count is passed in because shapes without findings leave no trace in the list. Totals
// come out in text order, not by size, so "1080x2340" precedes "540x960". Two findings at one
// shape end in "layout: 5 shape(s) checked, 2 finding(s); 2 at 540x960".
std::string LayoutInspector::Report(const std::vector<LayoutFinding>& findings, int shapesChecked) {
    std::string text;
    std::map<std::string, int> perShape;
    for (const LayoutFinding& f : findings) {
        text += f.Line() + "\n";
        ++perShape[f.shape];
    }
    text += fmt::format("layout: {} shape(s) checked, {} finding(s)", shapesChecked, findings.size());
    for (const auto& [shape, count] : perShape) text += fmt::format("; {} at {}", count, shape);
    return text + "\n";
}

}  // namespace app
