#pragma once
#include "host/core/Behaviour.hpp"

namespace game {

// A notification box that stops showing once it has been closed twice. The count lives in
// memory only, so a box shows at most twice per launch.
class NotifyBox : public host::Behaviour {
public:
    int ID = 0;

    void Bind(host::Fields& f) override;
    void OnEnable() override;

    // The box's close button.
    void CloseNotification();
    int timesClosed() const { return disable_; }

private:
    int disable_ = 0;
};

}  // namespace game
