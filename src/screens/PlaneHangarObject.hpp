#pragma once
#include "host/core/Behaviour.hpp"
#include "screens/ExtraFeatureObject.hpp"

#include <vector>

namespace host {
class Animator;
class Text;
}  // namespace host

namespace game {

// One plane of the hangar: its model, name, price and extra badge, and a buy or a select
// button. Plane 0 is free; planes 1 to 4 are bought once with coins and stay owned. The price
// shows only while the plane is for sale.
class PlaneHangarObject : public host::Behaviour {
public:
    host::Text* Name = nullptr;
    host::Text* Prize = nullptr;
    host::GameObject* PriceObject = nullptr;  // the price row (coin and amount)
    host::GameObject* BuyButton = nullptr;
    host::GameObject* SelectButton = nullptr;
    host::GameObject* SelectedObject = nullptr;
    host::Animator* UnlockAnim = nullptr;
    host::Transform* PlaneRoot = nullptr;
    std::vector<ExtraFeatureObject> Extras;
    int PrizeAmount = 0;
    PlaneExtra ExtraFeature = PlaneExtra::None;
    int PlaneIndex = 0;
    bool IndexSet = false;

    void Bind(host::Fields& f) override;
    void OnEnable() override;

    void SetIndex(int index);
    void SetSelected(bool selected);
    // Whether the plane is owned through a purchase (plane 0 needs none: false).
    bool IsOpen() const;
    void ButtonBuy();
    void ButtonActivate();
    void UnlockEffect();
    // What showing does: the selection, the price and the badge.
    void Refresh();

private:
    host::Sequence HideUnlockEffect();
};

}  // namespace game
