#include "host/ui/Button.hpp"

#include "host/core/Engine.hpp"
#include "host/core/Registry.hpp"
#include "host/ui/MethodRegistry.hpp"

#include <algorithm>

namespace host {

HOST_REGISTER_COMPONENT(Button);
HOST_REGISTER_METHOD(Button, Press);

namespace {
std::string PathOf(const GameObject& go) {
    std::string path = go.name();
    for (Transform* t = go.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
    return path;
}
}  // namespace

void Button::Awake() { ResolveListeners(); }

void Button::ResolveListeners() {
    bound_.clear();
    for (std::size_t i = 0; i < OnClick.size(); ++i) {
        const ButtonListener& l = OnClick[i];
        Bound b;
        const MethodRegistry::Entry* entry = MethodRegistry::Find(l.Component, l.Method);
        host::Component* target = l.Target ? entry ? entry->find(*l.Target) : nullptr : nullptr;
        if (!l.Target) {
            log().Info("Button '{}': OnClick[{}] has no Target", PathOf(gameObject()), i);
        } else if (!entry) {
            log().Info("Button '{}': OnClick[{}] names {}.{}, which is not a registered method", PathOf(gameObject()),
                       i, l.Component, l.Method);
        } else if (!target) {
            log().Info("Button '{}': OnClick[{}] target '{}' has no {} component", PathOf(gameObject()), i,
                       PathOf(*l.Target), l.Component);
        } else if (!b.argument.Parse(entry->argument, l.Argument)) {
            log().Info("Button '{}': OnClick[{}] argument '{}' does not suit {}.{}", PathOf(gameObject()), i,
                       l.Argument, l.Component, l.Method);
        } else {
            b.target = target;
            b.call = entry->call;
        }
        bound_.push_back(std::move(b));
    }
}

int Button::AddListener(std::function<void()> listener) {
    int id = nextId_++;
    // While the listeners run, the list must not move under them.
    (pressing_ > 0 ? waiting_ : added_).push_back(Added{id, std::move(listener)});
    return id;
}

void Button::RemoveListener(int id) {
    for (Added& a : added_)
        if (a.id == id) a.id = 0;
    std::erase_if(waiting_, [id](const Added& a) { return a.id == id; });
    if (pressing_ == 0) std::erase_if(added_, [](const Added& a) { return a.id == 0; });
}

void Button::RemoveAllListeners() {
    for (Added& a : added_) a.id = 0;
    waiting_.clear();
    if (pressing_ == 0) added_.clear();
}

void Button::Press() {
    if (!IsInteractable()) return;
    if (bound_.size() != OnClick.size()) ResolveListeners();
    ++pressing_;
    for (std::size_t i = 0; i < bound_.size(); ++i)
        if (host::Component* target = bound_[i].target.get()) bound_[i].call(*target, bound_[i].argument);
    for (std::size_t i = 0; i < added_.size(); ++i)
        if (added_[i].id != 0) added_[i].call();
    if (--pressing_ > 0) return;
    // Removed listeners go now; those added while pressing are called from the next click on.
    std::erase_if(added_, [](const Added& a) { return a.id == 0; });
    for (Added& a : waiting_) added_.push_back(std::move(a));
    waiting_.clear();
}

void Button::OnPointerClick(const PointerEvent& e) { Press(); }

void Button::Bind(Fields& f) {
    f("Interactable", Interactable);
    f("DefaultFocus", DefaultFocus);
    f("OnClick", OnClick);
}

}  // namespace host
