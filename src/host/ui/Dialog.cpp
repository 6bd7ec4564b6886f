#include "host/ui/Dialog.hpp"

#include "host/core/GameObject.hpp"
#include "host/core/Log.hpp"
#include "host/core/Registry.hpp"
#include "host/data/Spawn.hpp"
#include "host/ui/Button.hpp"
#include "host/ui/Popup.hpp"
#include "host/ui/RectTransform.hpp"
#include "host/ui/Text.hpp"

namespace host {

void Dialog::Bind(Fields& f) {
    f("Title", Title);
    f("Message", Message);
    f("Positive", Positive);
    f("Neutral", Neutral);
    f("Negative", Negative);
    f("PositiveText", PositiveText);
    f("NeutralText", NeutralText);
    f("NegativeText", NegativeText);
}

Button* Dialog::ButtonAt(std::size_t i) const {
    if (content_.buttons.size() == 2) return i == 0 ? Positive : i == 1 ? Negative : nullptr;
    return i == 0 ? Positive : i == 1 ? Neutral : i == 2 ? Negative : nullptr;
}

bool Dialog::Setup(DialogContent content) {
    if (content.buttons.size() != 2 && content.buttons.size() != 3) {
        log().Error("Dialog \"{}\": {} buttons; a dialog has 2 or 3", content.title, content.buttons.size());
        return false;
    }
    if (!Title || !Message || !Positive || !Neutral || !Negative || !PositiveText || !NeutralText || !NegativeText) {
        log().Error("Dialog on {}: the template lacks a title, message, button or caption", gameObject().name());
        return false;
    }
    content_ = std::move(content);
    Title->SetText(content_.title);
    Message->SetText(content_.message);
    const bool three = content_.buttons.size() == 3;
    Neutral->gameObject().SetActive(three);
    // Two buttons sit in the first two places, with no gap between them.
    auto* neutralRect = Neutral->GetComponent<RectTransform>();
    auto* negativeRect = Negative->GetComponent<RectTransform>();
    if (!three && neutralRect && negativeRect) negativeRect->SetAnchoredPosition(neutralRect->anchoredPosition());
    PositiveText->SetText(content_.buttons[0].text);
    if (three) NeutralText->SetText(content_.buttons[1].text);
    NegativeText->SetText(content_.buttons.back().text);
    for (std::size_t i = 0; i < content_.buttons.size(); ++i) {
        Button* b = ButtonAt(i);
        b->RemoveAllListeners();
        Ref<Dialog> self(this);
        b->AddListener([self, i] {
            if (Dialog* d = self.get()) d->Press(i);
        });
    }
    return true;
}

void Dialog::Press(std::size_t i) {
    if (answered_ || i >= content_.buttons.size()) return;
    answered_ = true;
    // Taken out before the close: the action may open another dialog or close this scene.
    std::function<void()> action = std::move(content_.buttons[i].action);
    if (Popup* popup = GetComponent<Popup>())
        popup->Close();
    else
        Destroy(gameObject());
    if (action) action();
}

void Dialogs::SetHost(Transform* parent, TemplateRef dialogTemplate) {
    parent_ = parent;
    template_ = std::move(dialogTemplate);
}

void Dialogs::ClearHost(const Transform* parent) {
    if (parent_.get() == parent) parent_ = nullptr;
}

Dialog* Dialogs::Show(DialogContent content) {
    Transform* parent = parent_.get();
    if (!parent || !template_) {
        engine_->log().Error("Dialogs: no dialog host; \"{}\" is not shown", content.title);
        return nullptr;
    }
    GameObject* copy = Spawn(template_, *parent);
    if (!copy) return nullptr;
    Dialog* dialog = copy->GetComponent<Dialog>();
    if (!dialog || !dialog->Setup(std::move(content))) {
        if (!dialog) engine_->log().Error("Dialogs: template {} has no Dialog", template_.name);
        DestroyImmediate(*copy);
        return nullptr;
    }
    copy->SetActive(true);
    if (Popup* popup = copy->GetComponent<Popup>()) {
        copy->transform().SetLocalScale({0, 0, 0});
        popup->Open();
    }
    shown_.emplace_back(dialog);
    return dialog;
}

Dialog* Dialogs::open() const {
    std::erase_if(shown_, [](const Ref<Dialog>& d) { return !d.get(); });
    for (auto it = shown_.rbegin(); it != shown_.rend(); ++it)
        if (!(*it)->answered()) return it->get();
    return nullptr;
}

bool Dialogs::showing() const {
    std::erase_if(shown_, [](const Ref<Dialog>& d) { return !d.get(); });
    return !shown_.empty();
}

void DialogHost::Bind(Fields& f) { f("Template", Template); }

void DialogHost::Awake() { engine().Get<Dialogs>().SetHost(&transform(), Template); }

void DialogHost::OnDestroy() {
    if (Dialogs* dialogs = engine().Find<Dialogs>()) dialogs->ClearHost(&transform());
}

HOST_REGISTER_COMPONENT(Dialog);
HOST_REGISTER_COMPONENT(DialogHost);

}  // namespace host
