/*
 * Fetches the promotion list once per run and reports when it can be shown. Start arms a timer,
 * LateUpdate runs it down and starts FetchPromos, which refreshes the stored list if needed and
 * hands it to ProcessDocument. That fills _promoList and starts one LoadPicture for each picture
 * the cache cannot supply. _downloading ties the steps together: negative values keep IsReady
 * false, a positive one counts open downloads, and at 0 LateUpdate sets IsReady and wakes the home
 * button.
 */
#include "services/CrossPromo.hpp"

#include "host/core/Engine.hpp"
#include "host/core/Registry.hpp"
#include "host/platform/Platform.hpp"
#include "persistence/GameDataController.hpp"
#include "services/CrossPromoButtonHome.hpp"
#include "services/CustomAnalytics.hpp"
#include "services/PromoDocument.hpp"

#include <fmt/format.h>

namespace game {

CrossPromo* CrossPromo::Instance = nullptr;

void CrossPromo::Bind(host::Fields& f) {
    f("PromoUrl", PromoUrl);
    f("RequestTimeout", RequestTimeout);
}

void CrossPromo::Awake() {
    Instance = this;
    IsReady = false;
}

void CrossPromo::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void CrossPromo::Start() {
    if (PromoUrl.empty()) {
        _downloading = -2;  // no server in this build: quietly off
        return;
    }
    if (!host::AppServices::IsWebAddress(PromoUrl)) {
        log().Warning("CrossPromo: PromoUrl \"{}\" is not an http or https address; no promotion this run", PromoUrl);
        _downloading = -2;
        return;
    }
    // Without a network the timer stays 0 and _downloading stays -1, so LateUpdate has nothing to
    // do for the rest of the run.
    if (engine().Get<host::Platform>().web().Reachable(PromoUrl)) {
        _loadAfterStartTimer = LoadDelay;
    } else {
        log().Info("CrossPromo: no network; no promotion this run");
    }
}

void CrossPromo::LateUpdate() {
    if (_loadAfterStartTimer > 0) {
        _loadAfterStartTimer -= time().deltaTime();
        // With the delay of 2 seconds and frames of 0.5 seconds, the fourth frame brings the timer
        // to 0 and starts the fetch.
        if (_loadAfterStartTimer <= 0) {
            _loadAfterStartTimer = 0;
            if (isActiveAndEnabled()) {
                StartSequence(FetchPromos());
            } else {
                IsReady = false;
                // With the timer at 0 and this at -1, neither branch of LateUpdate runs again, so
                // the fetch is not retried.
                _downloading = -1;
            }
        }
    } else if (!IsReady && _downloading == 0) {
        // Setting IsReady closes this branch, so the home button is called once. The other
        // promotion buttons watch IsReady themselves.
        IsReady = true;
        if (!GetCrossPromos().empty())
            if (CrossPromoButtonHome* home = engine().FindObjectOfType<CrossPromoButtonHome>()) home->ShowPromo();
    }
}

// No separator is inserted, so PromoUrl must bring its own final slash: a base ending in
// "crosspromo_small/" gives "crosspromo_small/android/promos.json".
std::string CrossPromo::DocumentAddress() const {
    return fmt::format("{0}{1}{2}{3}", PromoUrl, PlatformFolder, PromoJsonFileName, PromoJsonFileEnd);
}

// Yields "Last-Modifiedpromos", a key separate from the one that holds the list itself.
std::string CrossPromo::HeaderKey() { return fmt::format("{0}{1}", LastModified, PromoJsonFileName); }

void CrossPromo::Disable() {
    _downloading = -2;
    IsReady = false;
}

// The waits capture the request by raw pointer (the shared pointer in the frame keeps it):
// with a shared pointer captured in the temporary lambda the compiler released the request early.
host::Sequence CrossPromo::FetchPromos() {
    host::WebRequests& web = engine().Get<host::Platform>().web();
    const host::WebRequest::Limits limits{RequestTimeout, kMaxDocumentBytes};
    const std::string address = DocumentAddress();
    std::shared_ptr<const host::WebRequest> head = web.Send(host::WebRequest::Method::Head, address, limits);
    co_await host::WaitWhile([r = head.get()] { return !r->isDone(); });

    if (head->succeeded() && !head->headers().empty()) {
        const std::string key = HeaderKey();
        const std::string* lastModified = head->FindHeader(LastModified);
        // Without a "Last-Modified" there is nothing to compare with: the list is fetched.
        const std::string storedDate = GameDataController::Load<std::string>(key);
        // The dates are compared as text for equality, not for age, so a server that goes back to
        // an earlier date also causes a download.
        const bool changed = !lastModified || !GameDataController::Exists(key) || storedDate != *lastModified;
        if (changed) {
            std::shared_ptr<const host::WebRequest> get = web.Send(host::WebRequest::Method::Get, address, limits);
            co_await host::WaitWhile([r = get.get()] { return !r->isDone(); });
            if (get->succeeded()) {
                std::string text(get->body().begin(), get->body().end());
                // The list is stored before its date. If the run stops between the two, the old
                // date remains and the list is fetched again; the other order could pair a new
                // date with an old list.
                GameDataController::Save(text, CrossPromoStorage);
                GameDataController::Save(lastModified ? *lastModified : std::string(), key);
                log().Info("CrossPromo: promotion list downloaded ({} bytes)", text.size());
            } else {
                // Neither the stored list nor its date was touched, so the next run compares with
                // the old date again.
                log().Warning("CrossPromo: {}: {}; using the stored list", address, get->error());
            }
        }
    } else {
        log().Warning("CrossPromo: {}: {}; using the stored list", address,
                      head->succeeded() ? std::string("no headers in the answer") : head->error());
    }

    // The failed requests above also arrive here, so a list kept from an earlier run still serves.
    if (!GameDataController::Exists(CrossPromoStorage)) {
        log().Info("CrossPromo: no stored promotion list; no promotion this run");
        fetched_ = true;
        co_return;  // stays -1
    }
    // Named, not a temporary: the compiler ends temporaries in a coroutine too early.
    const std::string stored = GameDataController::Load<std::string>(CrossPromoStorage);
    ProcessDocument(stored);
    // Set after processing, so whoever sees fetched() true also sees the final list size or the
    // downloads already counted.
    fetched_ = true;
}

void CrossPromo::ProcessDocument(const std::string& text) {
    PromoDocument doc = PromoDocument::Read(text, host::AppServices::kApplicationId, log());
    switch (doc.outcome) {
        case PromoDocument::Outcome::Blank:
            // A blank document is a valid answer: nothing is pending, and LateUpdate sets IsReady
            // with an empty list.
            _downloading = 0;
            return;
        case PromoDocument::Outcome::Unreadable:
            return;  // stays -1: no promotion this run
        case PromoDocument::Outcome::Disabled:
            Disable();
            return;
        case PromoDocument::Outcome::Entries:
            break;
    }
    host::Platform& platform = engine().Get<host::Platform>();
    _promoList.clear();
    // Counting starts from 0 instead of -1. With three entries, two of them cached, it ends at 1
    // and IsReady waits for that one picture; with all three cached it stays 0.
    _downloading = 0;
    for (PromoDocument::Entry& entry : doc.entries) {
        PromoDetails details{entry.id, entry.storeUrl, nullptr};
        const std::string cacheKey = entry.id + PictureSuffix;
        std::vector<std::uint8_t> bytes;
        // The cache is asked before the address is checked, so an entry with a cached picture
        // needs no usable "img". A cached file that does not decode falls through to the download.
        if (platform.imageCache().Load(cacheKey, bytes)) {
            std::string error;
            details.Image = host::Picture::DecodePng(bytes, error);
            if (!details.Image) log().Warning("CrossPromo: cached picture of {}: {}; downloading it again", entry.id, error);
        }
        if (details.Image) {
            _promoList.push_back(std::move(details));
            continue;
        }
        if (!host::AppServices::IsWebAddress(entry.image)) {
            log().Warning("CrossPromo: {} skipped: \"img\" is not an http or https address", entry.id);
            continue;
        }
        // The entry goes in without its picture to keep its place in the list; GetCrossPromos
        // passes over it until LoadPicture fills it in.
        _promoList.push_back(std::move(details));
        // Counted before the sequence starts, because LoadPicture takes one off at its end.
        ++_downloading;
        StartSequence(LoadPicture(entry.image, entry.id));
    }
}

// The strings are taken by value because the sequence outlives the document entry they come from;
// references would dangle after the first wait.
host::Sequence CrossPromo::LoadPicture(std::string address, std::string id) {
    host::Platform& platform = engine().Get<host::Platform>();
    std::shared_ptr<const host::WebRequest> get =
        platform.web().Send(host::WebRequest::Method::Get, address, {RequestTimeout, kMaxPictureBytes});
    co_await host::WaitWhile([r = get.get()] { return !r->isDone(); });

    std::string error = get->error();
    std::shared_ptr<const host::Picture> picture;
    if (get->succeeded()) picture = host::Picture::DecodePng(get->body(), error);
    // Looked up by id only after the wait: meanwhile another LoadPicture may have erased an entry
    // and shifted the rest, which would spoil a kept iterator.
    auto entry = std::find_if(_promoList.begin(), _promoList.end(), [&](const PromoDetails& d) { return d.Id == id; });
    if (picture) {
        // The downloaded bytes are cached, not the decoded picture, and only once decoding has
        // succeeded. A failed save does not keep the picture from being shown in this run.
        if (!platform.imageCache().Save(id + PictureSuffix, get->body()))
            log().Warning("CrossPromo: picture of {} not cached; it is downloaded again next run", id);
        if (entry != _promoList.end()) entry->Image = picture;
    } else {
        log().Warning("CrossPromo: picture of {} ({}): {}; promotion left out this run", id, address, error);
        if (entry != _promoList.end()) _promoList.erase(entry);
    }
    // Reached on success and on failure alike; a path that missed it would hold IsReady back for
    // the run.
    --_downloading;
}

std::vector<CrossPromo::PromoDetails> CrossPromo::GetCrossPromos() const {
    std::vector<PromoDetails> promos;
    for (const PromoDetails& d : _promoList)
        if (d.Image && !GameDataController::Exists(OpenedKey(d.Id))) promos.push_back(d);
    return promos;
}

void CrossPromo::OpenPromoFromButton(const PromoDetails& details) {
    engine().Get<host::Platform>().app().OpenURL(details.StoreURL);
    // This stored mark is what GetCrossPromos tests, so the promotion is not offered again, in
    // later runs either.
    GameDataController::Save(true, OpenedKey(details.Id));
    host::Json::Value event = host::Json::Value::object();
    event["PromoURL"] = details.StoreURL;
    CustomAnalytics::CustomEvent(engine(), CustomAnalytics::CROSS_PROMO, &event);
}

HOST_REGISTER_COMPONENT(CrossPromo);

}  // namespace game
