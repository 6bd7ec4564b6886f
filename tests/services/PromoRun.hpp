#pragma once
// One launch of the game's cross-promotion against a data folder and a local promotion
// server: the local platform services in that folder (the store and the image cache on
// disk, HTTP over libcurl), with the address opener and the analytics scripted, and a
// CrossPromo object pointed at the server.
#include "host/core/Engine.hpp"
#include "host/core/Log.hpp"
#include "host/platform/Platform.hpp"
#include "host/platform/ScriptedAnalytics.hpp"
#include "host/platform/ScriptedAppServices.hpp"
#include "persistence/GameDataController.hpp"
#include "services/CrossPromo.hpp"
#include "support/TestWorld.hpp"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace test {

class PromoRun {
public:
    PromoRun(const std::filesystem::path& dataFolder, const std::string& promoUrl, float timeout = 5)
        : platform(world.engine.Get<host::Platform>()) {
        host::Platform::LocalOptions options;
        options.dataFolder = dataFolder;
        options.systemLocale = "en";
        platform.UseLocalServices(options);
        app = &platform.Install(std::make_unique<host::ScriptedAppServices>(world.engine.log()));
        analytics = &platform.Install(std::make_unique<host::ScriptedAnalytics>());
        game::GameDataController::Connect(platform);
        promoObject = &world.Create("CrossPromo");
        promo = &promoObject->AddComponent<game::CrossPromo>();
        promo->PromoUrl = promoUrl;
        promo->RequestTimeout = timeout;
    }
    ~PromoRun() { game::GameDataController::Disconnect(); }
    PromoRun(const PromoRun&) = delete;

    // Runs frames (1/60 s each, a millisecond of wall time apart so transfers can finish)
    // until the condition holds; false after 10 s of wall time.
    template <class Condition>
    bool RunUntil(Condition done) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            world.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Until the list is read and no picture is pending, then one frame more.
    bool Settle() {
        bool ok = RunUntil([this] { return promo->fetched() && promo->downloading() <= 0; });
        world.Step();
        return ok;
    }

    bool Logged(const std::string& part) {
        const auto& lines = world.engine.log().Lines();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
    std::string LogText() {
        std::string text;
        for (const std::string& l : world.engine.log().Lines()) text += l + "\n";
        return text;
    }

    TestWorld world;
    host::Platform& platform;
    host::ScriptedAppServices* app = nullptr;
    host::ScriptedAnalytics* analytics = nullptr;
    host::GameObject* promoObject = nullptr;
    game::CrossPromo* promo = nullptr;
};

}  // namespace test
