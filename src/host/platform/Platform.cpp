/*
 * Owns the platform services and installs them as whole sets, scripted or local, each set on one
 * clock. Order matters while a set is built: the localisation is made from the store and the term
 * table, so it is dropped before either is replaced and rebuilt last. Once a frame, BeginFrame
 * passes on waiting results and offers the back key to the ads.
 */
#include "host/platform/Platform.hpp"

#include "host/input/Input.hpp"
#include "host/platform/DataFolder.hpp"
#include "host/platform/FileAnalytics.hpp"
#include "host/platform/FileImageCache.hpp"
#include "host/platform/FileRemoteSettings.hpp"
#include "host/platform/FolderSavedGames.hpp"
#include "host/platform/JsonPreferencesStore.hpp"
#include "host/platform/LocalAppServices.hpp"
#include "host/platform/LocalRewardedAds.hpp"
#include "host/platform/ScriptedAnalytics.hpp"
#include "host/platform/ScriptedAppServices.hpp"
#include "host/platform/ScriptedImageCache.hpp"
#include "host/platform/ScriptedKeyValueStore.hpp"
#include "host/platform/ScriptedPreferencesStore.hpp"
#include "host/platform/ScriptedRemoteSettings.hpp"
#include "host/platform/ScriptedSavedGames.hpp"
#include "host/platform/SqliteKeyValueStore.hpp"
#include "host/platform/TableLocalization.hpp"
#include "host/platform/UnavailableWebRequests.hpp"
#if SKYRUSH_HAS_CURL
#include "host/platform/CurlWebRequests.hpp"
#endif

namespace host {

Platform::Platform(Engine& engine) : engine_(&engine) {
    scriptedClock_.Set(DateService::ToTicks({2026, 1, 1}));
    UseScriptedServices();
}

Platform::~Platform() = default;

// Services already built are not told of the new clock, so this must run before those that are
// given *clock_. Only the address is kept: the clock must outlive its use here.
void Platform::UseClock(const Clock& clock) {
    clock_ = &clock;
    dates_ = DateService(clock);
}

void Platform::UseScriptedServices() {
    Log& log = engine_->log();
    remoteSettings_ = std::make_unique<ScriptedRemoteSettings>(log);
    web_ = std::make_unique<UnavailableWebRequests>();
    analytics_ = std::make_unique<ScriptedAnalytics>();
    // The desktop's own provider, all in memory: videos play on the game's panel when the
    // scene has one, with no caps. A test may install a ScriptedRewardedAds instead.
    LocalRewardedAds::Settings adsSettings;
    adsSettings.videoAvailable = true;
    ads_ = std::make_unique<LocalRewardedAds>(std::move(adsSettings), log);
    app_ = std::make_unique<ScriptedAppServices>(log);
    preferences_ = std::make_unique<ScriptedPreferencesStore>();
    imageCache_ = std::make_unique<ScriptedImageCache>();
    localization_.reset();
    store_ = std::make_unique<ScriptedKeyValueStore>(log);
    savedGames_ = std::make_unique<ScriptedSavedGames>(mainThread_);
    UseClock(scriptedClock_);
    terms_ = TermTable();
    // A default LocalOptions supplies the folder, so both sets read the same term tables unless
    // the caller names another.
    terms_.LoadFolder(LocalOptions().localeFolder, log);
    systemLocale_.clear();
    customLocalization_ = false;
    RebuildLocalization();
}

void Platform::UseLocalServices(const LocalOptions& options) {
    Log& log = engine_->log();
    std::filesystem::path folder = options.dataFolder.empty() ? DataFolder::FromEnvironment() : options.dataFolder;
    DataFolder::Ensure(folder, log);
    localization_.reset();
    // The old store goes before the new one is made, so a second call does not have two objects on
    // the same store.db.
    store_.reset();
    UseClock(options.clock ? *options.clock : systemClock_);
    store_ = std::make_unique<SqliteKeyValueStore>(folder / kStoreFile, *clock_, log, options.afterDurableWrite);
    imageCache_ = std::make_unique<FileImageCache>(folder / kImageFolder, log);
    preferences_ = std::make_unique<JsonPreferencesStore>(folder / kPreferencesFile, *clock_, log,
                                                          options.afterDurableWrite);
    app_ = std::make_unique<LocalAppServices>(folder, options.version, log);
    analytics_ = std::make_unique<FileAnalytics>(folder / kAnalyticsFile, *clock_, log);
    remoteSettings_ = std::make_unique<FileRemoteSettings>(
        options.remoteSettingsFile.empty() ? folder / kRemoteSettingsFile : options.remoteSettingsFile, log);
    LocalRewardedAds::Settings adsSettings;
    // The result can be ignored: a failed read leaves adsSettings at its defaults, where
    // videoAvailable is false.
    LocalRewardedAds::ReadSettings(options.adsSettings, adsSettings, log);
    ads_ = std::make_unique<LocalRewardedAds>(std::move(adsSettings), log);
#if SKYRUSH_HAS_CURL
    web_ = std::make_unique<CurlWebRequests>(mainThread_);
#else
    web_ = std::make_unique<UnavailableWebRequests>();
#endif
    std::filesystem::path cloud = options.cloudFolder;
    // Needs preferences_, which is why the saved games are set up after it.
    if (cloud.empty()) cloud = preferences_->GetString(kCloudFolderPreference);
    // Applies to the option as well as the preference: "sync" becomes the folder sync inside the
    // data folder, while an absolute path stays as it is.
    if (!cloud.empty() && cloud.is_relative()) cloud = folder / cloud;
    if (cloud.empty()) {
        cloud = folder / kCloudFolder;
        DataFolder::Ensure(cloud, log);
    }
    log.Info("Platform: saved games in {}", cloud.string());
    savedGames_ = std::make_unique<FolderSavedGames>(cloud, mainThread_);
    terms_ = TermTable();
    terms_.LoadFolder(options.localeFolder, log);
    systemLocale_ = options.systemLocale.empty() ? TableLocalization::SystemLocale() : options.systemLocale;
    customLocalization_ = false;
    RebuildLocalization();
}

void Platform::RebuildLocalization() {
    localization_ = std::make_unique<TableLocalization>(terms_, *store_, systemLocale_, engine_->log());
}

void Platform::Replace(std::unique_ptr<KeyValueStore> service) {
    if (!customLocalization_) localization_.reset();  // it points at the old store
    // This destroys the old store, so a table localisation has to be gone by now.
    store_ = std::move(service);
    if (!customLocalization_) RebuildLocalization();
}

void Platform::Replace(std::unique_ptr<Localization> service) {
    localization_ = std::move(service);
    // From here on a new store leaves the localisation alone, until one of the Use...Services
    // calls clears the flag.
    customLocalization_ = true;
}

// The back key is tested before BackPressed is called, because that call ends a playing video. The
// key is then taken only if there was one, so otherwise the game still sees it.
void Platform::BeginFrame() {
    mainThread_.RunPending();
    remoteSettings_->DeliverPending();
    // Before any behaviour reads the back key: a video on the screen takes it.
    if (Input* input = engine_->Find<Input>(); input && input->GetBackKeyUp() && ads_->BackPressed())
        input->TakeBackKeyUp();
    // LocalRewardedAds sends its events as soon as a video ends; this call is for events that are
    // still queued.
    ads_->DeliverPending();
}

}  // namespace host
