#pragma once
#include "host/core/Behaviour.hpp"

#include <string>
#include <string_view>

namespace game {

// The help screen's outside links: the maker's pages on two social networks (in the
// network's app when it can be opened, else in the browser) and the soundtrack's page.
// The five addresses are configuration values, set in content.
class HelpScreen : public host::Behaviour {
public:
    bool fbExists = false;
    bool twitterExists = false;
    std::string FacebookAppUrl;
    std::string FacebookWebUrl;
    std::string TwitterAppUrl;
    std::string TwitterWebUrl;
    std::string SoundCloudUrl;

    void Bind(host::Fields& f) override;

    void Facebook();
    void Twitter();
    void SoundCloud();

private:
    void Open(std::string_view site, bool inApp, const std::string& appUrl, const std::string& webUrl);
};

}  // namespace game
