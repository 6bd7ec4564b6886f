#pragma once
#include "host/core/Behaviour.hpp"
#include "host/core/Sequence.hpp"
#include "host/render/Picture.hpp"

#include <memory>
#include <string>
#include <vector>

namespace game {

class PromoDocument;

// Promotes the maker's other apps. A few seconds after start it asks the promotion server
// whether its list changed (a HEAD request and its "Last-Modified" header), downloads the
// list when it did, keeps it in the key-value store, and loads one picture per promoted app
// from the image cache or the server. The buttons (CrossPromoButton, CrossPromoButtonHome)
// show a random promotion the player has not opened yet once IsReady is set.
//
// PromoUrl, the server's base address, is scene data; left empty (the default build) the
// promotion is off for the run and nothing is requested.
class CrossPromo : public host::Behaviour {
public:
    struct PromoDetails {
        std::string Id;        // the promoted app's application identifier
        std::string StoreURL;  // opened when the promotion is tapped
        std::shared_ptr<const host::Picture> Image;  // null until loaded
    };

    static CrossPromo* Instance;

    static constexpr const char* PromoJsonFileName = "promos";
    static constexpr const char* PromoJsonFileEnd = ".json";
    static constexpr const char* PlatformFolder = "android/";
    static constexpr const char* LastModified = "Last-Modified";
    static constexpr const char* CrossPromoStorage = "CrossPrmos";
    static constexpr const char* PromoOpenedStorage = "CRSPP_Open";
    static constexpr const char* PictureSuffix = "_sml";  // image cache key: id + suffix
    static constexpr float LoadDelay = 2;  // seconds after start
    static constexpr std::size_t kMaxDocumentBytes = 256 * 1024;
    static constexpr std::size_t kMaxPictureBytes = 2 * 1024 * 1024;

    // Scene data.
    std::string PromoUrl;       // ends in "crosspromo_small/"; empty: no promotion
    float RequestTimeout = 10;  // seconds, each request

    bool IsReady = false;

    void Bind(host::Fields& f) override;
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // The loaded promotions not opened yet, in list order.
    std::vector<PromoDetails> GetCrossPromos() const;
    void OpenPromoFromButton(const PromoDetails& details);

    // The document's address: base, platform folder, name, extension.
    std::string DocumentAddress() const;
    // The key under which the "Last-Modified" of the stored list is kept.
    static std::string HeaderKey();
    static std::string OpenedKey(const std::string& id) { return PromoOpenedStorage + id; }

    // For tests and the diagnostics: -1 list not processed, -2 off for this run, 0 nothing
    // pending, n > 0 pictures still downloading.
    int downloading() const { return _downloading; }
    const std::vector<PromoDetails>& promoList() const { return _promoList; }
    // The list has been fetched (or found unavailable) and read; pictures may still come.
    bool fetched() const { return fetched_; }

private:
    host::Sequence FetchPromos();
    host::Sequence LoadPicture(std::string address, std::string id);
    void ProcessDocument(const std::string& text);
    void Disable();

    std::vector<PromoDetails> _promoList;
    int _downloading = -1;
    float _loadAfterStartTimer = 0;
    bool fetched_ = false;
};

}  // namespace game
