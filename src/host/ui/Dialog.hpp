#pragma once
#include "host/core/Behaviour.hpp"
#include "host/core/Engine.hpp"
#include "host/core/Ref.hpp"
#include "host/data/TemplateRef.hpp"

#include <functional>
#include <string>
#include <vector>

namespace host {

class Button;
class Text;
class Transform;

// One button of a dialog: its caption and what pressing it does.
struct DialogButton {
    std::string text;
    std::function<void()> action;  // may be empty: the button only closes the dialog
};

// A question for the player: a title, a message, and two buttons (positive, negative) or
// three (positive, neutral, negative).
struct DialogContent {
    std::string title;
    std::string message;
    std::vector<DialogButton> buttons;
};

// The behaviour on a dialog template's root. The template lays out the title, the message
// and three buttons, top to bottom: positive, neutral, negative; a two-button dialog hides
// the neutral one and moves the negative one up into its place. A press closes the dialog (through a Popup on the root when there is one)
// and then runs that button's action; any later press of the same dialog does nothing.
class Dialog final : public Behaviour {
public:
    Text* Title = nullptr;
    Text* Message = nullptr;
    Button* Positive = nullptr;
    Button* Neutral = nullptr;
    Button* Negative = nullptr;
    Text* PositiveText = nullptr;
    Text* NeutralText = nullptr;
    Text* NegativeText = nullptr;

    void Bind(Fields& f) override;

    // Fills the dialog; false (logged) when the content has neither two nor three buttons or the
    // template lacks a part.
    bool Setup(DialogContent content);
    // What pressing button i (in the content's order) does.
    void Press(std::size_t i);
    bool answered() const { return answered_; }
    const DialogContent& content() const { return content_; }

private:
    Button* ButtonAt(std::size_t i) const;

    DialogContent content_;
    bool answered_ = false;
};

// The engine's dialogs: a dialog host in the interface (DialogHost) says which template and
// parent they use; Show spawns a fresh copy on top of everything under that parent.
class Dialogs final : public EngineModule {
public:
    explicit Dialogs(Engine& engine) : engine_(&engine) {}

    void SetHost(Transform* parent, TemplateRef dialogTemplate);
    void ClearHost(const Transform* parent);
    // The new dialog, or null (logged) when there is no host or the content is not valid; then
    // no action runs.
    Dialog* Show(DialogContent content);
    // The newest dialog that has not been answered, or null.
    Dialog* open() const;
    // A dialog is on the screen, answered or not (it may be shrinking away): the pointer
    // belongs to it.
    bool showing() const;

private:
    Engine* engine_;
    Ref<Transform> parent_;
    TemplateRef template_;
    mutable std::vector<Ref<Dialog>> shown_;
};

// Put on the interface root: dialogs open under it, copied from Template.
class DialogHost final : public Behaviour {
public:
    TemplateRef Template;

    void Bind(Fields& f) override;
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace host
