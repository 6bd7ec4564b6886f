#include "app/web/PageLifecycle.hpp"

#include "app/frontend/FrontEnd.hpp"

namespace app {

PageLifecycle::PageLifecycle(FrontEnd& frontEnd) : frontEnd_(frontEnd) { SDL_AddEventWatch(&PageLifecycle::Watch, this); }

PageLifecycle::~PageLifecycle() { SDL_DelEventWatch(&PageLifecycle::Watch, this); }

// SDL calls a watch as an event is posted, still inside the browser's event handler.
int PageLifecycle::Watch(void* self, SDL_Event* event) {
    FrontEnd& frontEnd = static_cast<PageLifecycle*>(self)->frontEnd_;
    if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_HIDDEN) {
        frontEnd.PauseNow(true);
    } else if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_SHOWN) {
        frontEnd.PauseNow(false);
    } else if (event->type == SDL_APP_TERMINATING) {
        frontEnd.QuitNow();
    }
    return 1;
}

}  // namespace app
