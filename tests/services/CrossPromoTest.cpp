/*
 * Plays whole launches of the cross-promotion against a small HTTP server on the test machine and
 * checks what the player would be offered. A test sets the server's answers, builds a PromoRun
 * over a data folder, steps frames until the run settles, then looks at the offered ids, the
 * request counts, the stored values and the log. A restart is played by ending one PromoRun and
 * building another on the same folder, so the store and the picture cache are all that passes
 * between them. The two must not overlap, because ending a run disconnects the shared
 * GameDataController.
 */
#include "services/CrossPromo.hpp"

#include "host/platform/TempFolder.hpp"
#include "host/platform/UnavailableWebRequests.hpp"
#include "services/PromoRun.hpp"
#include "support/LocalHttpServer.hpp"
#include "support/TestPng.hpp"

#include <gtest/gtest.h>

#include <set>

namespace {

using game::CrossPromo;
using game::GameDataController;

// Dates go through the tests as plain strings: the one served in the Last-Modified header must
// come back from the store unchanged.
const char* kLastModified = "Wed, 23 Dec 2026 10:00:00 GMT";
const char* kNewer = "Thu, 24 Dec 2026 09:00:00 GMT";
// The path requested when PromoUrl ends in "crosspromo_small/"; the "android/promos.json" part is
// added by CrossPromo itself.
const std::string kDocPath = "/crosspromo_small/android/promos.json";

// The members are public because the fault table's lambdas reach them through a CrossPromoTest
// reference, which protected access would not allow from a derived test class.
class CrossPromoTest : public ::testing::Test {
public:
    CrossPromoTest() {
        // The default state is two healthy promotions. The server member already exists here,
        // since members are built before the constructor body runs.
        ServeDocument(Document({Entry("com.maker.alpha"), Entry("com.maker.beta")}), kLastModified);
        // Colours read as red, green, blue, alpha: alpha's picture is opaque red and beta's opaque
        // green, so a mix-up of the two shows in the pixel checks.
        server.Set("/img/com.maker.alpha.png", {200, {}, test::TestPng(8, 4, 0xff0000ff)});
        server.Set("/img/com.maker.beta.png", {200, {}, test::TestPng(8, 4, 0x00ff00ff)});
    }

    // Builds one JSON entry with addresses on the fixture's own server; base() ends in a slash.
    // The id goes in unescaped, so it must not hold quotes or backslashes.
    std::string Entry(const std::string& id) const {
        return "{\"id\": \"" + id + "\", \"storeurl\": \"" + server.base() + "store/" + id + "\", \"img\": \"" +
               server.base() + "img/" + id + ".png\"}";
    }
    // Joins ready-made JSON entries without checking them, so tests can pass malformed ones too.
    // An empty vector gives {"promos": []}.
    static std::string Document(const std::vector<std::string>& entries) {
        std::string text = "{\"promos\": [";
        for (std::size_t i = 0; i < entries.size(); ++i) text += (i ? ", " : "") + entries[i];
        return text + "]}";
    }
    void ServeDocument(const std::string& text, const std::string& lastModified) {
        server.Set(kDocPath, {200, {{"Last-Modified", lastModified}}, text});
    }
    std::string PromoUrl() const { return server.base() + "crosspromo_small/"; }
    std::filesystem::path data() const { return root / "data"; }

    // Ids in the order they are offered, so comparisons with a vector check the order as well as
    // the content.
    static std::vector<std::string> Ids(const CrossPromo& promo) {
        std::vector<std::string> ids;
        for (const auto& d : promo.GetCrossPromos()) ids.push_back(d.Id);
        return ids;
    }
    // Every file the run wrote, relative to the test's folder: all must be in the data folder.
    std::set<std::string> FilesOutsideTheDataFolder() const {
        // Walks the whole test folder and keeps each path that is neither "data" itself nor below
        // it. The slash in the prefix matters: "data/store" passes, while a sibling such as
        // "database" is reported.
        std::set<std::string> outside;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root.path())) {
            std::string relative = entry.path().lexically_relative(root.path()).string();
            if (relative != "data" && relative.rfind("data/", 0) != 0) outside.insert(relative);
        }
        return outside;
    }

    // Runs are locals of the test bodies, so they end before this server closes and the folder
    // goes away.
    test::LocalHttpServer server;
    test::TempFolder root;
};

TEST_F(CrossPromoTest, FirstLaunchFetchesTheListAndPicturesAfterTwoSecondsAndCachesThem) {
    test::PromoRun run(data(), PromoUrl());
    // Game time, not wall time: 1.9 s stops just short of the two-second delay before the first
    // request.
    run.world.Run(1.9f);
    EXPECT_TRUE(server.requests().empty()) << "nothing is asked in the first two seconds";
    // Settle waits until the list is read and no picture is pending, or gives up after 10 s of
    // wall time. The log text is printed so that a timeout can be explained.
    ASSERT_TRUE(run.Settle()) << run.LogText();
    ASSERT_TRUE(run.promo->IsReady) << run.LogText();
    EXPECT_EQ(run.promo->downloading(), 0);
    EXPECT_EQ(Ids(*run.promo), (std::vector<std::string>{"com.maker.alpha", "com.maker.beta"}));
    const auto promos = run.promo->GetCrossPromos();
    // An assertion that ends the test, because the next lines read through the pointer.
    ASSERT_TRUE(promos[0].Image);
    EXPECT_EQ(promos[0].Image->width, 8);
    // Byte 0 of the first pixel is red and byte 1 is green, matching the colours given to the two
    // test pictures.
    EXPECT_EQ(promos[0].Image->rgba[0], 0xff);
    EXPECT_EQ(promos[1].Image->rgba[1], 0xff);
    EXPECT_EQ(promos[0].StoreURL, server.base() + "store/com.maker.alpha");

    // A first launch has no stored date, yet it still asks with HEAD once before the list is
    // fetched once with GET.
    EXPECT_EQ(server.Count("HEAD", kDocPath), 1);
    EXPECT_EQ(server.Count("GET", kDocPath), 1);
    EXPECT_EQ(server.Count("GET", "/img/com.maker.alpha.png"), 1);
    EXPECT_EQ(server.Count("GET", "/img/com.maker.beta.png"), 1);
    EXPECT_EQ(GameDataController::Load<std::string>(CrossPromo::HeaderKey()), kLastModified);
    // The key is the header name and the list name joined with no separator. Changing it would
    // make dates stored by earlier launches go unnoticed.
    EXPECT_EQ(CrossPromo::HeaderKey(), "Last-Modifiedpromos");
    EXPECT_NE(GameDataController::Load<std::string>(CrossPromo::CrossPromoStorage).find("com.maker.beta"),
              std::string::npos);
    // Pictures are cached under the id with "_sml" added, which is why ids have to be fit for use
    // as file names.
    EXPECT_TRUE(run.platform.imageCache().Exists("com.maker.alpha_sml"));
    EXPECT_TRUE(run.platform.imageCache().Exists("com.maker.beta_sml"));
    EXPECT_TRUE(FilesOutsideTheDataFolder().empty());
}

TEST_F(CrossPromoTest, ARestartRevalidatesByLastModifiedAndUsesTheCachedPictures) {
    struct Case {
        const char* name;
        const char* lastModified;  // on the second launch
        int documentGets;          // over both launches
    };
    // With the same date the list is fetched in the first launch only, one GET in all; with a
    // newer date both launches fetch it, making two.
    const Case cases[] = {{"same", kLastModified, 1}, {"newer", kNewer, 2}};
    for (const Case& c : cases) {
        test::LocalHttpServer fresh;  // counts of this case only
        test::TempFolder folder;
        // Entry() would point at the fixture's server, so this builds entries for the case's own
        // server, whose counts start at zero.
        auto serve = [&](const std::string& lastModified, const std::vector<std::string>& ids) {
            std::vector<std::string> entries;
            for (const std::string& id : ids)
                entries.push_back("{\"id\": \"" + id + "\", \"storeurl\": \"" + fresh.base() + "store/" + id +
                                  "\", \"img\": \"" + fresh.base() + "img/" + id + ".png\"}");
            fresh.Set(kDocPath, {200, {{"Last-Modified", lastModified}}, Document(entries)});
        };
        fresh.Set("/img/a.png", {200, {}, test::TestPng()});
        fresh.Set("/img/b.png", {200, {}, test::TestPng()});
        serve(kLastModified, {"a"});
        {
            // The inner block ends this run before the second begins; otherwise its destructor
            // would disconnect the data controller the second run is using.
            test::PromoRun first(folder / "data", fresh.base() + "crosspromo_small/");
            ASSERT_TRUE(first.Settle()) << c.name;
            EXPECT_EQ(Ids(*first.promo), std::vector<std::string>{"a"}) << c.name;
        }
        // The list gains "b" in both cases, even when the date stays the same. In the "same" case
        // the old one-entry list must still be offered, which proves that the date decides and not
        // the content.
        serve(c.lastModified, {"a", "b"});
        test::PromoRun second(folder / "data", fresh.base() + "crosspromo_small/");
        ASSERT_TRUE(second.Settle()) << c.name << "\n" << second.LogText();
        EXPECT_TRUE(second.promo->IsReady) << c.name;
        // One HEAD for each launch: the stored list is not used without asking the server first.
        EXPECT_EQ(fresh.Count("HEAD", kDocPath), 2) << c.name;
        EXPECT_EQ(fresh.Count("GET", kDocPath), c.documentGets) << c.name;
        EXPECT_EQ(fresh.Count("GET", "/img/a.png"), 1) << c.name << ": the cached picture is not fetched again";
        // The same date keeps the stored list (one app); a newer one brings the second app.
        std::vector<std::string> expected = c.documentGets == 1 ? std::vector<std::string>{"a"}
                                                                 : std::vector<std::string>{"a", "b"};
        EXPECT_EQ(Ids(*second.promo), expected) << c.name;
        EXPECT_EQ(GameDataController::Load<std::string>(CrossPromo::HeaderKey()), c.lastModified) << c.name;
    }
}

TEST_F(CrossPromoTest, WithTheServerDownTheStoredListAndPicturesServe) {
    // Held by pointer so that it can be shut down between the launches. It serves the list alone:
    // the picture addresses made by Entry() lead to the fixture's server, which stays up.
    auto other = std::make_unique<test::LocalHttpServer>();
    // Copied now because the second run needs the address after the server object is gone.
    const std::string url = other->base() + "crosspromo_small/";
    other->Set(kDocPath, {200, {{"Last-Modified", kLastModified}}, Document({Entry("com.maker.alpha"), Entry("com.maker.beta")})});
    {
        test::PromoRun first(data(), url);
        ASSERT_TRUE(first.Settle());
        EXPECT_EQ(other->Count("GET", kDocPath), 1);
    }
    other.reset();  // its port is closed now
    test::PromoRun second(data(), url);
    ASSERT_TRUE(second.Settle()) << second.LogText();
    EXPECT_TRUE(second.promo->IsReady);
    EXPECT_EQ(Ids(*second.promo), (std::vector<std::string>{"com.maker.alpha", "com.maker.beta"}));
    // The log line shows that the list came from the fallback and not from an answer.
    EXPECT_TRUE(second.Logged("using the stored list")) << second.LogText();
}

TEST_F(CrossPromoTest, EveryFaultLeavesTheGameRunningWithALogLineAndNothingOutsideTheDataFolder) {
    // One fault: how to set the server up, which ids are still offered, which pieces of text the
    // log must hold, and the request time limit in seconds.
    struct Case {
        const char* name;
        std::function<void(CrossPromoTest&)> setUp;
        std::vector<std::string> promos;  // offered when settled
        std::vector<std::string> logged;
        float timeout = 5;
    };
    // Captures the text by value, since the returned lambda is called long after withDoc's
    // parameter is gone.
    auto withDoc = [](std::string text) {
        return [text](CrossPromoTest& t) { t.ServeDocument(text, kLastModified); };
    };
    // Each case changes only what it needs from the healthy default, so a fault in one picture
    // leaves the other promotion on offer. The huge document is 262144 + 1000 = 263144 spaces,
    // just over the limit named in the log line.
    const std::vector<Case> cases = {
        {"document missing (404)",
         [](CrossPromoTest& t) { t.server.Set(kDocPath, {404, {}, "no"}); },
         {},
         {"HTTP status 404; using the stored list", "no stored promotion list"}},
        {"server error (500)",
         [](CrossPromoTest& t) { t.server.Set(kDocPath, {500, {}, "oops"}); },
         {},
         {"HTTP status 500; using the stored list"}},
        {"slow server", [](CrossPromoTest& t) {
             // The answer is held back for 1500 ms while the case allows 0.3 s, so the request
             // ends by timeout well before the server replies.
             t.server.Set(kDocPath, {200, {{"Last-Modified", kLastModified}}, "{}", 1500});
         },
         {}, {"timed out"}, 0.3f},
        {"broken JSON", withDoc("{\"promos\": [{\"id\": "), {}, {"CrossPromo: promotion list:"}},
        {"huge document", withDoc(std::string(CrossPromo::kMaxDocumentBytes + 1000, ' ')), {},
         {"larger than 262144 bytes"}},
        {"truncated picture",
         [](CrossPromoTest& t) { t.server.Set("/img/com.maker.alpha.png", {200, {}, test::TestPng(64, 64), 0, 60}); },
         {"com.maker.beta"},
         {"picture of com.maker.alpha"}},
        {"a page instead of a picture",
         [](CrossPromoTest& t) { t.server.Set("/img/com.maker.beta.png", {200, {}, "<html>moved</html>"}); },
         {"com.maker.alpha"},
         {"picture of com.maker.beta", "not a PNG picture; promotion left out this run"}},
        {"hostile ids",
         [](CrossPromoTest& t) {
             // Two of the bad entries carry good store and picture addresses, so the id alone is
             // the reason to refuse them. The good entry at the end shows that reading goes on
             // after a refusal.
             t.ServeDocument(Document({"{\"id\": \"../../x\", \"storeurl\": \"" + t.server.base() + "s\", \"img\": \"" +
                                           t.server.base() + "img/com.maker.alpha.png\"}",
                                       "{\"id\": \"/tmp/abs\", \"storeurl\": \"" + t.server.base() + "s\", \"img\": \"" +
                                           t.server.base() + "img/com.maker.alpha.png\"}",
                                       "{\"id\": \"\", \"storeurl\": \"" + t.server.base() + "s\"}",
                                       t.Entry("com.maker.beta")}),
                             kLastModified);
         },
         {"com.maker.beta"},
         {"\"id\" \"../../x\" is not a valid", "\"id\" \"/tmp/abs\" is not a valid", "\"id\" \"\" is not a valid"}},
        {"file and javascript addresses",
         [](CrossPromoTest& t) {
             // The first two fail on the store address. The third has a good store address and
             // falls only on its picture address, which is logged in different words.
             t.ServeDocument(
                 Document({"{\"id\": \"com.maker.f\", \"storeurl\": \"file:///etc/passwd\"}",
                           "{\"id\": \"com.maker.j\", \"storeurl\": \"javascript:alert(1)\"}",
                           "{\"id\": \"com.maker.i\", \"storeurl\": \"" + t.server.base() + "s\", \"img\": \"file:///etc/passwd\"}",
                           t.Entry("com.maker.alpha")}),
                 kLastModified);
         },
         {"com.maker.alpha"},
         {"(com.maker.f) skipped: \"storeurl\"", "(com.maker.j) skipped: \"storeurl\"",
          "com.maker.i skipped: \"img\" is not an http or https address"}},
    };
    for (const Case& c : cases) {
        c.setUp(*this);
        {
            // The block ends the run before the folder is searched and emptied below.
            test::PromoRun run(data(), PromoUrl(), c.timeout);
            // Stops the whole test on a timeout, so later cases are not run; the case name in the
            // message tells which one hung.
            ASSERT_TRUE(run.Settle()) << c.name << "\n" << run.LogText();
            run.world.Run(1);  // and the game goes on
            EXPECT_EQ(Ids(*run.promo), c.promos) << c.name;
            for (const std::string& line : c.logged) EXPECT_TRUE(run.Logged(line)) << c.name << ": " << line << "\n" << run.LogText();
            // This is the cache name the first hostile id would have been given.
            EXPECT_FALSE(run.platform.imageCache().Exists("../../x_sml")) << c.name;
        }
        // Looked at after the run is destroyed, so files written while it shuts down count too.
        EXPECT_TRUE(FilesOutsideTheDataFolder().empty()) << c.name;
        // The next case starts from a fresh server table and an empty data folder.
        std::filesystem::remove_all(data());
        // Puts back what setUp may have replaced. The same date is served again, so a list left in
        // the store would count as current and hide the next case's document; that is why the data
        // folder is emptied first.
        ServeDocument(Document({Entry("com.maker.alpha"), Entry("com.maker.beta")}), kLastModified);
        server.Set("/img/com.maker.alpha.png", {200, {}, test::TestPng(8, 4, 0xff0000ff)});
        server.Set("/img/com.maker.beta.png", {200, {}, test::TestPng(8, 4, 0x00ff00ff)});
    }
}

TEST_F(CrossPromoTest, AFailedPictureIsTriedAgainOnTheNextLaunch) {
    server.Set("/img/com.maker.alpha.png", {500, {}, "busy"});
    {
        test::PromoRun first(data(), PromoUrl());
        ASSERT_TRUE(first.Settle());
        // The failed picture holds back its own promotion only; the run still settles and offers
        // the other.
        EXPECT_EQ(Ids(*first.promo), std::vector<std::string>{"com.maker.beta"});
        EXPECT_FALSE(first.platform.imageCache().Exists("com.maker.alpha_sml"));
    }
    // The document and its date are unchanged, so what brings alpha back is the missing cache
    // entry, not a new list.
    server.Set("/img/com.maker.alpha.png", {200, {}, test::TestPng()});
    test::PromoRun second(data(), PromoUrl());
    ASSERT_TRUE(second.Settle());
    EXPECT_EQ(Ids(*second.promo), (std::vector<std::string>{"com.maker.alpha", "com.maker.beta"}));
    // One failed request in the first launch and one good one in the second, so a failure is not
    // retried within a launch. Beta's picture came from the cache the second time.
    EXPECT_EQ(server.Count("GET", "/img/com.maker.alpha.png"), 2);
    EXPECT_EQ(server.Count("GET", "/img/com.maker.beta.png"), 1);
}

TEST_F(CrossPromoTest, AListOfOnlyTheAppItselfIsReadyWithNothingToShow) {
    // The entry uses the application id of the running game, which is left out of its own
    // promotions.
    ServeDocument(Document({"{\"id\": \"" + std::string(host::AppServices::kApplicationId) + "\", \"storeurl\": \"" +
                            server.base() + "s\"}"}),
                  kLastModified);
    test::PromoRun run(data(), PromoUrl());
    ASSERT_TRUE(run.Settle());
    EXPECT_TRUE(run.promo->IsReady);
    // Zero means that no picture is outstanding. The list was read and is ready, unlike an empty
    // list, which gives -2.
    EXPECT_EQ(run.promo->downloading(), 0);
    EXPECT_TRUE(run.promo->GetCrossPromos().empty());
}

TEST_F(CrossPromoTest, AnEmptyListTurnsThePromotionOffForTheRun) {
    ServeDocument("{\"promos\": []}", kLastModified);
    test::PromoRun run(data(), PromoUrl());
    ASSERT_TRUE(run.Settle());
    // Here -2 stands for promotion turned off. Settle still succeeds, because the list counts as
    // fetched and its test is "zero or less".
    EXPECT_EQ(run.promo->downloading(), -2);
    EXPECT_FALSE(run.promo->IsReady);
}

TEST_F(CrossPromoTest, OpeningAPromotionOpensItsAddressRemembersItAndSendsTheEvent) {
    {
        test::PromoRun run(data(), PromoUrl());
        ASSERT_TRUE(run.Settle());
        // A copy, because opening the promotion takes it out of the offered list while the test
        // still needs its address.
        CrossPromo::PromoDetails alpha = run.promo->GetCrossPromos().at(0);
        run.promo->OpenPromoFromButton(alpha);
        EXPECT_EQ(run.app->openedAddresses, std::vector<std::string>{server.base() + "store/com.maker.alpha"});
        // The opened mark is stored under "CRSPP_Open" followed directly by the id.
        EXPECT_TRUE(GameDataController::Load<bool>("CRSPP_Opencom.maker.alpha"));
        ASSERT_EQ(run.analytics->events.size(), 1u);
        EXPECT_EQ(run.analytics->events[0].name, "CrossPromo");
        EXPECT_EQ(run.analytics->events[0].details, (host::Json::Value{{"PromoURL", alpha.StoreURL}}));
        // The opened promotion disappears at once, without a new launch.
        EXPECT_EQ(Ids(*run.promo), std::vector<std::string>{"com.maker.beta"});
    }
    test::PromoRun restarted(data(), PromoUrl());
    ASSERT_TRUE(restarted.Settle());
    // The member is a pointer, so [0] is the CrossPromo object itself and not its first promotion.
    EXPECT_EQ(Ids(restarted.promo[0]), std::vector<std::string>{"com.maker.beta"}) << "opened stays out after a restart";
}

// A web service that counts what it is asked and sends nothing.
class CountingWebRequests final : public host::WebRequests {
public:
    // Claims a working network, so that a count of zero can only come from the missing address.
    bool Reachable(std::string_view) const override { return true; }
    std::shared_ptr<const host::WebRequest> Send(host::WebRequest::Method method, std::string_view address,
                                                 const host::WebRequest::Limits& limits) override {
        ++sent;
        return host::UnavailableWebRequests().Send(method, address, limits);
    }
    using WebRequests::Send;
    int sent = 0;
};

TEST_F(CrossPromoTest, WithNoServerConfiguredNothingIsRequestedAndNothingSaid) {
    test::PromoRun run(data(), "");
    // Replaces the local HTTP service before any frame has run, so no earlier request can escape
    // the count.
    auto& web = run.platform.Install(std::make_unique<CountingWebRequests>());
    // Ten seconds of game time is well past the two-second delay, so a request that was going to
    // be made would have been made.
    run.world.Run(10);
    EXPECT_EQ(web.sent, 0);
    EXPECT_EQ(run.promo->downloading(), -2);
    EXPECT_FALSE(run.promo->IsReady);
    EXPECT_FALSE(run.Logged("CrossPromo")) << run.LogText();
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(CrossPromoTest, WithoutNetworkNothingIsFetched) {
    // The ".invalid" ending is reserved and does not resolve, so the address leads to no real
    // host.
    test::PromoRun run(data(), "https://promo.invalid/crosspromo_small/");
    run.platform.Install(std::make_unique<host::UnavailableWebRequests>());
    // Runs for a fixed time instead of calling Settle, which waits for fetched() and would use up
    // its whole 10 s here.
    run.world.Run(10);
    // No network gives -1, distinct from the -2 of a promotion that is turned off.
    EXPECT_EQ(run.promo->downloading(), -1);
    EXPECT_FALSE(run.promo->fetched());
    EXPECT_TRUE(run.Logged("CrossPromo: no network")) << run.LogText();
}

}  // namespace
