#include "screens/StarObject.hpp"

#include "host/core/Registry.hpp"
#include "host/render/TextMesh.hpp"
#include "persistence/SaveGame.hpp"
#include "run/Localize.hpp"

#include <fmt/format.h>

namespace game {

void StarObject::Bind(host::Fields& f) {
    f("Type", Type);
    f("LineText", LineText);
}

void StarObject::Awake() {
    if (!LineText) return;
    host::Engine& e = engine();
    switch (Type) {
        case LineType::Best: LineText->text = Localize::Translate(e, "BEST DISTANCE"); break;
        case LineType::Checkpoint: LineText->text = Localize::Translate(e, "LEVEL COMPLETE"); break;
        case LineType::Boss: {
            const int boss = SaveGame::Instance ? SaveGame::Instance->BossCounter + 1 : 1;
            LineText->text = fmt::format("{} {}", Localize::Translate(e, "BOSS"), boss);
            break;
        }
        case LineType::Plane: LineText->text = Localize::Translate(e, "NEW PLANE!"); break;
    }
}

HOST_REGISTER_COMPONENT(StarObject);

}  // namespace game
