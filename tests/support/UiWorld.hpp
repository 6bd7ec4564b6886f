#pragma once
// A test world with a screen, canvases built in code and helpers that push pointer input.
#include "host/input/Input.hpp"
#include "host/render/Screen.hpp"
#include "host/ui/Canvas.hpp"
#include "host/ui/CanvasScaler.hpp"
#include "host/ui/EventSystem.hpp"
#include "host/ui/Graphic.hpp"
#include "host/ui/RectTransform.hpp"
#include "support/TestWorld.hpp"

#include <string>

namespace test {

class UiWorld : public TestWorld {
public:
    explicit UiWorld(int width = 1080, int height = 1920) { SetScreen(width, height); }

    void SetScreen(int width, int height) {
        host::Screen& screen = engine.Get<host::Screen>();
        screen.width = width;
        screen.height = height;
    }

    host::Input& input() { return engine.Get<host::Input>(); }
    host::EventSystem& events() { return engine.Get<host::EventSystem>(); }

    // A canvas with a scaler at the standard reference resolution.
    host::Canvas& MakeCanvas(const std::string& name = "Canvas", float match = 0.5f, int sortingOrder = 0) {
        host::GameObject& go = Create(name);
        go.AddComponent<host::RectTransform>();
        host::CanvasScaler& scaler = go.AddComponent<host::CanvasScaler>();
        scaler.MatchWidthOrHeight = match;
        host::Canvas& canvas = go.AddComponent<host::Canvas>();
        canvas.SortingOrder = sortingOrder;
        return canvas;
    }

    // An element under parent; with a Graphic (a hit area) unless told otherwise.
    host::RectTransform& MakeRect(const std::string& name, host::Component& parent, glm::vec2 anchorMin,
                                  glm::vec2 anchorMax, glm::vec2 anchoredPosition, glm::vec2 sizeDelta,
                                  bool hitArea = true) {
        host::GameObject& go = Create(name, &parent.transform());
        host::RectTransform& rt = go.AddComponent<host::RectTransform>();
        rt.SetAnchorMin(anchorMin);
        rt.SetAnchorMax(anchorMax);
        rt.SetSizeDelta(sizeDelta);
        rt.SetAnchoredPosition(anchoredPosition);
        if (hitArea) go.AddComponent<host::Graphic>();
        return rt;
    }

    // A centred element of the given size at a position relative to the parent's centre.
    host::RectTransform& MakeBox(const std::string& name, host::Component& parent, glm::vec2 position, glm::vec2 size,
                                 bool hitArea = true) {
        return MakeRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size, hitArea);
    }

    void Down(glm::vec2 p, int id = 0) { input().PushPointer(id, host::PointerPhase::Down, p); }
    void MoveTo(glm::vec2 p, int id = 0) { input().PushPointer(id, host::PointerPhase::Move, p); }
    void Up(glm::vec2 p, int id = 0) { input().PushPointer(id, host::PointerPhase::Up, p); }

    // Down, a frame, up, a frame.
    void Tap(glm::vec2 p, int id = 0) {
        Down(p, id);
        Step();
        Up(p, id);
        Step();
    }

    // Down at from (one frame), then moves to `to` in equal steps, one per frame; stays down.
    void DragTo(glm::vec2 from, glm::vec2 to, int steps, int id = 0) {
        Down(from, id);
        Step();
        for (int i = 1; i <= steps; ++i) {
            MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)), id);
            Step();
        }
    }
};

}  // namespace test
