/*
 * Binds each field of the main test component under a text key, logs two of its lifecycle calls
 * with the object's name, and registers both components and one asset of kind "testclip".
 */
#include "Probes.hpp"

#include "host/core/Registry.hpp"
#include "host/data/AssetCatalog.hpp"

namespace probes {

void DataProbe::Bind(host::Fields& f) {
    f("Flag", Flag);
    f("Count", Count);
    f("Big", Big);
    f("Speed", Speed);
    f("Precise", Precise);
    f("Label", Label);
    f("Size", Size);
    f("Offset", Offset);
    f("Bounds", Bounds);
    f("Turn", Turn);
    f("Spin", Spin);
    f("Tint", Tint);
    f("Shade", Shade);
    f("ModeByName", ModeByName);
    f("ModeByNumber", ModeByNumber);
    f("Numbers", Numbers);
    f("Items", Items);
    f("Nested", Nested);
    f("Target", Target);
    f("Anchor", Anchor);
    f("Peer", Peer);
    // Sound is a plain string in C++, so its asset kind has to be given here; it matches the kind
    // registered below.
    f.Asset("Sound", "testclip", Sound);
    f("Popup", Popup);
}

// The log lines let tests read the order of the lifecycle calls.
void DataProbe::Awake() { log().Info("Awake {}", name()); }
void DataProbe::OnEnable() { log().Info("OnEnable {}", name()); }

HOST_REGISTER_COMPONENT(DataProbe);
HOST_REGISTER_COMPONENT(Marker);
HOST_REGISTER_ASSET("testclip", "Boom");

}  // namespace probes
