#pragma once
// Copies made once and used in turn: the shooter's bullets and explosions, the dropped coins.
// Taking one gives the copy after the last one taken, from the first again after the last.
#include <cstddef>
#include <vector>

namespace host {
class GameObject;
}

namespace game {

class RoundRobinPool {
public:
    void Reserve(std::size_t count) { items_.reserve(count); }
    void Add(host::GameObject& copy) { items_.push_back(&copy); }

    // The next copy in turn; null when the pool is empty.
    host::GameObject* Next() {
        if (items_.empty()) return nullptr;
        if (next_ >= items_.size()) next_ = 0;
        return items_[next_++];
    }
    // How many have been taken since the last wrap (the index of the next one, before a wrap).
    int taken() const { return static_cast<int>(next_); }

    const std::vector<host::GameObject*>& items() const { return items_; }
    bool empty() const { return items_.empty(); }

private:
    std::vector<host::GameObject*> items_;
    std::size_t next_ = 0;
};

}  // namespace game
