// The promotion buttons in the real game scene, with the promotion pointed at a local server:
// the home card from the second showing of the home screen, a tap that opens the address
// (and does not start the game), and the map screen's picture button.
#include "host/data/SceneLoader.hpp"
#include "host/platform/CurlWebRequests.hpp"
#include "host/platform/Platform.hpp"
#include "host/platform/ScriptedAnalytics.hpp"
#include "host/platform/ScriptedAppServices.hpp"
#include "host/ui/Button.hpp"
#include "host/ui/RawImage.hpp"
#include "host/ui/RectTransform.hpp"
#include "persistence/GameDataController.hpp"
#include "run/UIController.hpp"
#include "services/CrossPromo.hpp"
#include "services/CrossPromoButton.hpp"
#include "support/LocalHttpServer.hpp"
#include "support/TestPng.hpp"
#include "support/UiWorld.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// Loads the real game scene at build index 1, serves it one promotion and its picture from a local
// HTTP server, and checks by taps when the promotion buttons show and what they open. SetUp swaps
// in real web requests and points the CrossPromo instance at the server before the first step.
// Each test then picks the moment to call RunUntilReady, and whether that comes before or after
// the consent tap decides if a promotion is already there at the first showing of the home screen.
// Transfers take real time, while the scene moves only when the world is stepped.
class CrossPromoScene : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string base = server.base();
        // This path has to match the PromoUrl set further down plus android/promos.json. Both
        // addresses inside the list are built on the same base, so the picture request comes back
        // to this server too.
        server.Set("/crosspromo_small/android/promos.json",
                   {200,
                    {{"Last-Modified", "Wed, 23 Dec 2026 10:00:00 GMT"}},
                    "{\"promos\": [{\"id\": \"com.maker.alpha\", \"storeurl\": \"" + base +
                        "store/alpha\", \"img\": \"" + base + "img/alpha.png\"}]}"});
        server.Set("/img/alpha.png", {200, {}, test::TestPng(16, 16, 0xe63946ff)});
        host::Platform& platform = world.engine.Get<host::Platform>();
        // Installed before the scene loads, so that requests from the scene's own objects go over
        // HTTP to the local server.
        platform.Install(std::make_unique<host::CurlWebRequests>(platform.mainThread()));
        // A cast to a reference throws when the type does not match, so a platform without the
        // scripted services stops the setup here instead of leaving a null pointer for the tests.
        app = &dynamic_cast<host::ScriptedAppServices&>(platform.app());
        analytics = &dynamic_cast<host::ScriptedAnalytics&>(platform.analytics());
        scene = world.engine.Get<host::SceneLoader>().LoadScene(1);
        ASSERT_NE(scene, nullptr);
        ASSERT_NE(game::CrossPromo::Instance, nullptr);
        EXPECT_EQ(game::CrossPromo::Instance->PromoUrl, "") << "the shipped game has no server";
        // The instance is there only once the scene is loaded, and the first step below should
        // already run with the local address, so the order of these lines matters.
        game::CrossPromo::Instance->PromoUrl = base + "crosspromo_small/";
        world.Step();
    }

    // The true makes Find return inactive objects as well; Shown depends on it to answer false for
    // something hidden.
    host::GameObject& Object(const std::string& path) {
        host::GameObject* go = scene->Find(path, true);
        EXPECT_NE(go, nullptr) << path;
        return *go;
    }
    bool Shown(const std::string& path) { return Object(path).activeInHierarchy(); }
    // Taps the middle of the rectangle, the mean of two opposite corners: (100, 200) and (300,
    // 260) give (200, 230). The tap goes in as a position, not as a call on the object.
    void TapOn(const std::string& path) {
        host::GameObject& go = Object(path);
        ASSERT_TRUE(go.activeInHierarchy()) << path << " is not shown";
        auto corners = go.GetComponent<host::RectTransform>()->GetWorldCorners();
        world.Tap((glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f);
    }
    // The limit is ten seconds of real time, not of game time, because the download does not
    // follow the world's clock. The short sleep leaves the transfer time to run between steps. The
    // loop ends on success and on timeout alike, so readiness is checked once more after it.
    void RunUntilReady() {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!game::CrossPromo::Instance->IsReady && std::chrono::steady_clock::now() < until) {
            world.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(game::CrossPromo::Instance->IsReady);
    }

    // Declared before the world and therefore destroyed after it, so the server outlives the
    // engine that sends it requests.
    test::LocalHttpServer server;
    test::UiWorld world{540, 960};
    host::Scene* scene = nullptr;
    host::ScriptedAppServices* app = nullptr;
    host::ScriptedAnalytics* analytics = nullptr;
};

const std::string kCard = "Canvas/StartScreen/CrossPromoHome/Card";

TEST_F(CrossPromoScene, TheHomeCardShowsFromTheSecondShowingAndATapOpensTheAddressOnly) {
    // With the promotion ready before the home screen first appears, the missing card below cannot
    // be put down to a slow download.
    RunUntilReady();  // while the privacy panel is up
    TapOn("Canvas/PrivacyPolicyScreen/Panel/Accept");
    world.Run(0.3f);
    ASSERT_TRUE(Shown("Canvas/StartScreen"));
    EXPECT_FALSE(Shown(kCard)) << "the first showing of the home screen shows no promotion";
    EXPECT_EQ(game::GameDataController::Load<std::int32_t>("CPButtonCounter"), 1);

    // Switching the screen off and on counts as its second showing.
    Object("Canvas/StartScreen").SetActive(false);
    Object("Canvas/StartScreen").SetActive(true);
    world.Step();
    ASSERT_TRUE(Shown(kCard));
    const host::RawImage* picture = Object(kCard + "/Picture").GetComponent<host::RawImage>();
    ASSERT_TRUE(picture->Loaded);
    EXPECT_EQ(picture->Loaded->width, 16);

    TapOn(kCard);
    world.Run(0.6f);
    // Comparing the whole list also catches an address opened twice.
    EXPECT_EQ(app->openedAddresses, std::vector<std::string>{server.base() + "store/alpha"});
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].name, "CrossPromo");
    EXPECT_FALSE(Shown(kCard));
    EXPECT_TRUE(Shown("Canvas/StartScreen")) << "the tap was the card's, not the start of a game";
    // The server offers a single promotion, so opening it leaves the list empty.
    EXPECT_TRUE(game::CrossPromo::Instance->GetCrossPromos().empty()) << "an opened promotion is not offered again";

    Object("Canvas/StartScreen").SetActive(false);
    Object("Canvas/StartScreen").SetActive(true);
    world.Step();
    EXPECT_FALSE(Shown(kCard)) << "nothing left to offer";
}

// The reverse order of the test above: consent comes first and the download finishes while the
// home screen is up. The card then appears without the screen being shown a second time.
TEST_F(CrossPromoScene, TheHomeCardAppearsWhenThePromotionBecomesReadyDuringTheFirstShowing) {
    TapOn("Canvas/PrivacyPolicyScreen/Panel/Accept");
    world.Run(0.3f);
    ASSERT_TRUE(Shown("Canvas/StartScreen"));
    EXPECT_FALSE(Shown(kCard));
    RunUntilReady();
    world.Step();
    EXPECT_TRUE(Shown(kCard));
}

TEST_F(CrossPromoScene, TheMapScreensPictureButtonShowsAPromotionWhenShown) {
    RunUntilReady();
    host::GameObject& map = Object("Canvas/MapScreen");
    auto* button = Object("Canvas/MapScreen/CrossPromoMap").GetComponent<game::CrossPromoButton>();
    ASSERT_NE(button, nullptr);
    // This asks for the object's own state, since Shown would be false anyway while the map around
    // it is hidden.
    EXPECT_FALSE(Object("Canvas/MapScreen/CrossPromoMap/Shine").activeSelf());
    map.SetActive(true);
    world.Step();
    EXPECT_TRUE(Shown("Canvas/MapScreen/CrossPromoMap/Shine"));
    EXPECT_EQ(button->current.Id, "com.maker.alpha");
    EXPECT_TRUE(Object("Canvas/MapScreen/CrossPromoMap/Picture").GetComponent<host::Button>()->Interactable);
    EXPECT_EQ(game::GameDataController::Load<std::int32_t>("encount"), -2);
}

}  // namespace
