/*
 * Renders one square picture of the character off-screen, holds it in memory and writes it as a
 * PNG on request. Start only raises a flag, and the next LateUpdate lowers it and takes the shot.
 * Saving reuses a picture that succeeded and otherwise takes one itself, so a save is also the way
 * to try again after a failed shot.
 */
#include "services/RenderShareImage.hpp"

#include "host/core/Fields.hpp"
#include "host/core/Log.hpp"
#include "host/core/Registry.hpp"
#include "host/core/Show.hpp"
#include "host/platform/Platform.hpp"
#include "host/render/Camera.hpp"
#include "host/ui/MethodRegistry.hpp"
#include "host/ui/Text.hpp"
#include "run/Localize.hpp"
#include "tilepath/CharacterIdleItem.hpp"
#include "tilepath/Player.hpp"
#include "tilepath/PlayerCharacter.hpp"

namespace game {

RenderShareImage* RenderShareImage::Instance = nullptr;

void RenderShareImage::Bind(host::Fields& f) {
    f("FrontLayer", FrontLayer);
    f("ShotCamera", ShotCamera);
    f("character", character);
    f("glasses", glasses);
    f("StatusText", StatusText);
}

void RenderShareImage::Start() {
    Instance = this;
    host::Show(FrontLayer, false);
    player_ = engine().FindObjectOfType<Player>(true);
    // The camera draws only into the picture, never on the screen.
    if (ShotCamera) {
        // The picture is kSize by kSize, so the aspect is 1 whatever the shape of the window.
        ShotCamera->SetAspect(1.0f);
        ShotCamera->SetEnabled(false);
    }
    takeShot_ = true;
}

void RenderShareImage::OnDestroy() {
    // Only the current holder clears the pointer; destroying an older object leaves a newer one's
    // Instance in place.
    if (Instance == this) Instance = nullptr;
}

void RenderShareImage::LateUpdate() {
    if (!takeShot_) return;
    // Lowered before the shot, so that a failure is not repeated, and logged, every frame.
    takeShot_ = false;
    TakeShot();
}

bool RenderShareImage::TakeShot() {
    host::OffscreenRenderer* renderer = engine().Get<host::OffscreenRendering>().renderer();
    if (!ShotCamera || !renderer) {
        log().Warning("RenderShareImage: {}; no picture", ShotCamera ? "nothing can render off-screen" : "no ShotCamera");
        return false;
    }
    // Copied at the moment of the shot, so the picture gets the background the main camera has
    // right then; without a main camera ShotCamera keeps its own colour.
    if (host::Camera* main = host::Camera::Main(engine())) ShotCamera->backgroundColor = main->backgroundColor;
    // The sunglasses, the overlay and the current character must all be set before RenderCamera,
    // or the picture would show the scene without them.
    host::Show(glasses, player_ && host::Shown(player_->SunGlasses));
    host::Show(FrontLayer, true);
    if (character && PlayerCharacter::Instance) character->SetCurrentCharacter();
    std::string error;
    rendered_ = renderer->RenderCamera(*ShotCamera, kSize, kSize, imageOverview_, error);
    if (!rendered_) log().Warning("RenderShareImage: {}", error);
    // Reached after a failed render as well, so the overlay never stays on.
    host::Show(FrontLayer, false);
    return rendered_;
}

bool RenderShareImage::SaveShareImage() {
    // A picture already rendered is not taken again, so the file shows the character as it was at
    // that shot.
    if (!rendered_ && !TakeShot()) return false;
    host::OffscreenRenderer* renderer = engine().Get<host::OffscreenRendering>().renderer();
    const std::filesystem::path file = engine().Get<host::Platform>().app().dataFolder() / kFileName;
    std::string error;
    // Without a renderer the error text is still empty, which is why the log line below chooses
    // between two messages.
    if (!renderer || !renderer->WritePng(imageOverview_, file, error)) {
        log().Warning("RenderShareImage: {}", renderer ? error : "nothing can write the picture");
        return false;
    }
    log().Info("RenderShareImage: wrote {}", file.string());
    if (StatusText) {
        // The label's own Localize would put its term back; the label now says what happened.
        if (Localize* localize = StatusText->GetComponent<Localize>()) {
            localize->Term = "SAVED";
            localize->Refresh();
        } else {
            StatusText->SetText(Localize::Translate(engine(), "SAVED"));
        }
    }
    return true;
}

HOST_REGISTER_COMPONENT(RenderShareImage);
HOST_REGISTER_METHOD(RenderShareImage, ButtonShare);

}  // namespace game
