// The skyrush page: the game in the browser's canvas. The browser's animation callback runs
// each frame; saves live in the data folder /data, whose files the page keeps in the
// browser's storage (see BrowserStorage).
#include "app/frontend/FrontEnd.hpp"
#include "app/web/BrowserStorage.hpp"
#include "app/web/PageLifecycle.hpp"

#include <emscripten.h>

#include <cstdio>
#include <string>

namespace {

void Frame(void* frontEnd) {
    auto* game = static_cast<app::FrontEnd*>(frontEnd);
    game->RunOneFrame();
    if (game->quitRequested()) emscripten_cancel_main_loop();
}

}  // namespace

int main() {
    app::FrontEndOptions options;
    options.canvas = true;
    options.dataDir = app::BrowserStorage::kDataFolder;
    options.afterDurableWrite = [](const std::filesystem::path& file) { app::BrowserStorage::Keep(file); };

    // Lives as long as the page: the browser's loop calls it after main has returned.
    auto* frontEnd = new app::FrontEnd(options);
    std::string error;
    if (!frontEnd->Start(error)) {
        std::fprintf(stderr, "[error] skyrush: %s\n", error.c_str());
        return 1;
    }
    new app::PageLifecycle(*frontEnd);  // as long as the page, too
    EM_ASM(if (Module.onGameStarted) Module.onGameStarted(););
    // 0 frames a second: one frame per animation callback, at the display's rate.
    emscripten_set_main_loop_arg(Frame, frontEnd, 0, false);
    return 0;
}
