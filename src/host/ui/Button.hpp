#pragma once
#include "host/core/Behaviour.hpp"
#include "host/ui/MethodRegistry.hpp"

#include <functional>
#include <string>
#include <vector>

namespace host {


// One designer-bound click listener: a registered method (see MethodRegistry.hpp) of a
// component on an object of the same scene or template.
struct ButtonListener {
    GameObject* Target = nullptr;
    std::string Component;  // type name, e.g. "UIController"
    std::string Method;     // e.g. "PauseButton"
    std::string Argument;   // for a method with a parameter, e.g. "3" for OpenLevel(int)

    void Bind(Fields& f) {
        f("Target", Target);
        f("Component", Component);
        f("Method", Method);
        f("Argument", Argument);
    }
};

// Calls its listeners when clicked (a press and release over it without a drag) while
// interactable: first the designer-bound OnClick records, in order, then the listeners
// added at run time. The records are resolved when the button wakes; one that names no
// registered method, or whose target lacks the component, is logged and skipped.
class Button : public Behaviour {
public:
    bool Interactable = true;
    // The button the keyboard's focus goes to first when its screen comes up.
    bool DefaultFocus = false;
    std::vector<ButtonListener> OnClick;

    // Run-time listeners; the returned id removes one again.
    int AddListener(std::function<void()> listener);
    void RemoveListener(int id);
    void RemoveAllListeners();

    // What a click does: calls the listeners when interactable, shown and enabled.
    void Press();
    bool IsInteractable() const { return Interactable && isActiveAndEnabled(); }

    // Resolves the OnClick records again (after changing them in code).
    void ResolveListeners();

    void OnPointerClick(const PointerEvent& e) override;
    void Bind(Fields& f) override;
    void Awake() override;

private:
    struct Bound {
        Ref<host::Component> target;
        void (*call)(host::Component&, const MethodArgument&) = nullptr;
        MethodArgument argument;
    };
    struct Added {
        int id = 0;  // 0 once removed
        std::function<void()> call;
    };
    std::vector<Bound> bound_;
    std::vector<Added> added_;
    std::vector<Added> waiting_;  // added while the listeners run
    int nextId_ = 1;
    int pressing_ = 0;  // nesting depth of Press: removals wait until it ends
};

}  // namespace host
