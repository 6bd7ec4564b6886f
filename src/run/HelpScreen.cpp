/*
 * Sends three link buttons through one helper, Open, which picks between an app address and a web
 * address. The choice rests on the two flags filled in by Bind.
 */
#include "run/HelpScreen.hpp"

#include "host/core/Registry.hpp"
#include "host/platform/Platform.hpp"
#include "host/ui/MethodRegistry.hpp"

namespace game {

void HelpScreen::Bind(host::Fields& f) {
    f("fbExists", fbExists);
    f("twitterExists", twitterExists);
    f("FacebookAppUrl", FacebookAppUrl);
    f("FacebookWebUrl", FacebookWebUrl);
    f("TwitterAppUrl", TwitterAppUrl);
    f("TwitterWebUrl", TwitterWebUrl);
    f("SoundCloudUrl", SoundCloudUrl);
}

void HelpScreen::Facebook() { Open("Facebook", fbExists, FacebookAppUrl, FacebookWebUrl); }

void HelpScreen::Twitter() { Open("Twitter", twitterExists, TwitterAppUrl, TwitterWebUrl); }

// This link has a single address, so it passes false and is logged as opening in the browser.
void HelpScreen::SoundCloud() { Open("SoundCloud", false, SoundCloudUrl, SoundCloudUrl); }

// Only the address that matches inApp is used; the other one is ignored.
void HelpScreen::Open(std::string_view site, bool inApp, const std::string& appUrl, const std::string& webUrl) {
    log().Info("HelpScreen :: {} opens in the {}", site, inApp ? "app" : "browser");
    engine().Get<host::Platform>().app().OpenURL(inApp ? appUrl : webUrl);
}

HOST_REGISTER_COMPONENT(HelpScreen);
HOST_REGISTER_METHOD(HelpScreen, Facebook);
HOST_REGISTER_METHOD(HelpScreen, Twitter);
HOST_REGISTER_METHOD(HelpScreen, SoundCloud);

}  // namespace game
