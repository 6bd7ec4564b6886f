#pragma once
#include "host/core/Engine.hpp"
#include "host/platform/Analytics.hpp"
#include "host/platform/AppServices.hpp"
#include "host/platform/DateService.hpp"
#include "host/platform/DurableWrite.hpp"
#include "host/platform/ImageCache.hpp"
#include "host/platform/KeyValueStore.hpp"
#include "host/platform/Localization.hpp"
#include "host/platform/MainThreadQueue.hpp"
#include "host/platform/PreferencesStore.hpp"
#include "host/platform/RemoteSettings.hpp"
#include "host/platform/RewardedAds.hpp"
#include "host/platform/SavedGames.hpp"
#include "host/platform/ScriptedClock.hpp"
#include "host/platform/SystemClock.hpp"
#include "host/platform/TermTable.hpp"
#include "host/platform/WebRequests.hpp"

#include <filesystem>
#include <memory>
#include <string>

namespace host {

// The platform services, for game code: engine.Get<host::Platform>().store() and so on.
//
// A new Platform holds the scripted services: everything in memory, a scripted clock standing
// at 2026-01-01 00:00 UTC, nothing written to disk, the game's term tables in English. The
// program switches to the local ones with UseLocalServices; a test may replace any single
// service with Install. Results that arrive between frames (remote settings, posted tasks) are
// delivered in BeginFrame, on the main thread.
class Platform final : public EngineModule {
public:
    struct LocalOptions {
        std::filesystem::path dataFolder;  // empty: DataFolder::FromEnvironment()
        std::filesystem::path localeFolder = std::filesystem::path(SKYRUSH_SOURCE_DIR) / "content" / "locale";
        std::string version = "1.0";
        std::string systemLocale;  // empty: TableLocalization::SystemLocale()
        DurableWrite afterDurableWrite;  // told of each completed change of the saves (see DurableWrite)
        const Clock* clock = nullptr;    // the wall clock; nullptr: the system's (a replay brings its own)
        // Where the saved games are kept. Empty: the preference kCloudFolderPreference when
        // set (a relative one lies inside the data folder), else kCloudFolder in the data
        // folder, created when missing. A chosen folder is never created: while it is missing
        // the saved games say so.
        std::filesystem::path cloudFolder;
        // The desktop's rewarded-video settings (see LocalRewardedAds).
        std::filesystem::path adsSettings = std::filesystem::path(SKYRUSH_SOURCE_DIR) / "content" / "ads.json";
        // Empty: remote-settings.json in the data folder.
        std::filesystem::path remoteSettingsFile;
    };
    // File names inside the data folder.
    static constexpr const char* kStoreFile = "store.db";
    static constexpr const char* kPreferencesFile = "preferences.json";
    static constexpr const char* kImageFolder = "images";
    static constexpr const char* kAnalyticsFile = "analytics.jsonl";
    static constexpr const char* kRemoteSettingsFile = "remote-settings.json";
    static constexpr const char* kCloudFolder = "cloud";
    static constexpr const char* kCloudFolderPreference = "CloudFolder";

    explicit Platform(Engine& engine);
    ~Platform() override;

    void UseLocalServices(const LocalOptions& options);
    void UseScriptedServices();

    KeyValueStore& store() { return *store_; }
    ImageCache& imageCache() { return *imageCache_; }
    PreferencesStore& preferences() { return *preferences_; }
    Localization& localization() { return *localization_; }
    DateService& dates() { return dates_; }
    AppServices& app() { return *app_; }
    Analytics& analytics() { return *analytics_; }
    RemoteSettings& remoteSettings() { return *remoteSettings_; }
    RewardedAds& ads() { return *ads_; }
    // HTTP: libcurl in the local services of the desktop build; the scripted services and
    // the browser build have none (every request fails, nothing is reachable).
    WebRequests& web() { return *web_; }
    SavedGames& savedGames() { return *savedGames_; }
    MainThreadQueue& mainThread() { return mainThread_; }
    // The clock the scripted services run on (tests move it).
    ScriptedClock& scriptedClock() { return scriptedClock_; }

    // Replaces one service; returns it. A new store also rebuilds the table localisation on
    // it (its listeners are dropped) unless a localisation was installed.
    template <class T>
    T& Install(std::unique_ptr<T> service) {
        T& installed = *service;
        Replace(std::move(service));
        return installed;
    }

    void BeginFrame() override;
    int order() const override { return 100; }  // after input and interface events

private:
    void Replace(std::unique_ptr<KeyValueStore> service);
    void Replace(std::unique_ptr<ImageCache> service) { imageCache_ = std::move(service); }
    void Replace(std::unique_ptr<PreferencesStore> service) { preferences_ = std::move(service); }
    void Replace(std::unique_ptr<Localization> service);
    void Replace(std::unique_ptr<AppServices> service) { app_ = std::move(service); }
    void Replace(std::unique_ptr<Analytics> service) { analytics_ = std::move(service); }
    void Replace(std::unique_ptr<RemoteSettings> service) { remoteSettings_ = std::move(service); }
    void Replace(std::unique_ptr<RewardedAds> service) { ads_ = std::move(service); }
    void Replace(std::unique_ptr<WebRequests> service) { web_ = std::move(service); }
    void Replace(std::unique_ptr<SavedGames> service) { savedGames_ = std::move(service); }
    void UseClock(const Clock& clock);
    void RebuildLocalization();

    Engine* engine_;
    SystemClock systemClock_;
    ScriptedClock scriptedClock_;
    const Clock* clock_ = &scriptedClock_;
    DateService dates_{scriptedClock_};
    MainThreadQueue mainThread_;
    TermTable terms_;
    std::string systemLocale_;
    bool customLocalization_ = false;
    // Declared after what they use, so they are destroyed first.
    std::unique_ptr<KeyValueStore> store_;
    std::unique_ptr<ImageCache> imageCache_;
    std::unique_ptr<PreferencesStore> preferences_;
    std::unique_ptr<Localization> localization_;
    std::unique_ptr<AppServices> app_;
    std::unique_ptr<Analytics> analytics_;
    std::unique_ptr<RemoteSettings> remoteSettings_;
    std::unique_ptr<RewardedAds> ads_;
    std::unique_ptr<WebRequests> web_;  // posts to mainThread_
    std::unique_ptr<SavedGames> savedGames_;
};

}  // namespace host
