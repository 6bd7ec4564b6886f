#pragma once
#include <SDL.h>

namespace app {

class FrontEnd;

// The page's life as the game's: a hidden page (another tab, the phone's home screen) pauses
// the game, a shown one resumes it, and a page that closes or reloads runs the quit handlers.
// The game saves in its pause and quit handlers, so this runs at once, inside the browser's
// event: a hidden page gets no more frames, a closing one none at all.
class PageLifecycle {
public:
    explicit PageLifecycle(FrontEnd& frontEnd);
    ~PageLifecycle();
    PageLifecycle(const PageLifecycle&) = delete;

private:
    static int Watch(void* self, SDL_Event* event);

    FrontEnd& frontEnd_;
};

}  // namespace app
