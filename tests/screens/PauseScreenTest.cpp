// The settings panel of the shipped game scene, pressed as a player presses it.
#include "host/audio/AudioMixer.hpp"
#include "host/platform/ScriptedAppServices.hpp"
#include "host/ui/Image.hpp"
#include "host/ui/Text.hpp"
#include "persistence/CloudWorld.hpp"
#include "run/LanguagePopUp.hpp"
#include "run/PrivacyPolicyPopUp.hpp"
#include "run/UIController.hpp"
#include "screens/PauseScreen.hpp"
#include "services/PlayServicesConnectButton.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using test::CloudWorld;

// Opens the settings panel in a simulated world and presses its buttons, then compares what the
// panel shows with what the presses left in the store, the mixer and the cloud. gtest builds a new
// fixture, and so a new CloudWorld, for every test. Open() has to come first, because it sets the
// panel pointer from which Part() resolves its paths, and Caption(), Press() and RowShown() go
// through Part(). The cloud test also reaches past the panel, to the scripted snapshots and the
// open dialog.
class SettingsPanel : public ::testing::Test {
protected:
    game::PauseScreen& Open() {
        game::UIController::Instance->ShowSettings();
        w.Settle(30);
        panel = w.world.engine.FindObjectOfType<game::PauseScreen>();
        EXPECT_NE(panel, nullptr);
        return *panel;
    }
    // The path runs from the panel's own transform through child names. Hidden children are found
    // too: the cloud captions are read while their row is off.
    host::GameObject& Part(const std::string& path) {
        host::Transform* t = panel->transform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t->gameObject();
    }
    std::string Caption(const std::string& path) { return Part(path).GetComponent<host::Text>()->text(); }
    // Taps the button component instead of calling the panel's handler, so the wiring from button
    // to handler is tested as well.
    void Press(const std::string& path) { w.Tap(*Part(path).GetComponent<host::Button>()); }
    // Gives the value only; where it matters whether the key was written at all, the tests ask
    // Exists().
    bool Stored(const char* key) { return game::GameDataController::Load<bool>(key); }
    bool RowShown() { return Part("Panel/Cloud").activeSelf(); }
    float Mixer(const char* name) {
        float v = 0;
        w.world.engine.Get<host::AudioMixer>().GetFloat(name, v);
        return v;
    }

    CloudWorld w;
    game::PauseScreen* panel = nullptr;
};

TEST_F(SettingsPanel, AFreshInstallShowsItsDefaultsAndTheVersion) {
    game::PauseScreen& p = Open();
    EXPECT_EQ(Caption("Panel/Music/Caption"), "YES");
    EXPECT_EQ(Caption("Panel/Effects/Caption"), "YES");
    EXPECT_EQ(Caption("Panel/Cloud/Switch/Caption"), "NO");
    EXPECT_FALSE(p.ICloudTick->activeSelf());
    EXPECT_FALSE(RowShown()) << "the cloud row shows only while signed in";
    EXPECT_EQ(Caption("Panel/Connect/Caption"), "CONNECT");
    EXPECT_EQ(Caption("Panel/Version"), "ver 1.0dg");
    EXPECT_EQ(Caption("Panel/Cloud/Header"), "SAVED GAMES");
}

TEST_F(SettingsPanel, TheMusicAndEffectsSwitchesToggleTheStoreAndTheMixer) {
    struct Case {
        const char* button;
        const char* key;
        const char* mixer;
        // Mixer level in decibels once the switch is back on: -4 for music, 0 for effects.
        float onDb;
    };
    for (const Case& c : {Case{"Panel/Music", "MusicOn", "MusicVolume", -4}, Case{"Panel/Effects", "EffectsOn", "EffectsVolume", 0}}) {
        game::PauseScreen& p = Open();
        // Both switches start on in a fresh store, so the first press turns off and the second
        // turns on again.
        Press(c.button);
        EXPECT_FALSE(Stored(c.key)) << c.key;
        EXPECT_EQ(Caption(std::string(c.button) + "/Caption"), "NO");
        EXPECT_EQ(Part(c.button).GetComponent<host::Image>()->color, p.OffColor);
        EXPECT_FLOAT_EQ(Mixer(c.mixer), game::UIController::kSilentDb);
        Press(c.button);
        EXPECT_TRUE(Stored(c.key)) << c.key;
        EXPECT_EQ(Caption(std::string(c.button) + "/Caption"), "YES");
        EXPECT_EQ(Part(c.button).GetComponent<host::Image>()->color, p.OnColor);
        EXPECT_FLOAT_EQ(Mixer(c.mixer), c.onDb);
        // Closed and settled before the next case, so that Open() finds a new panel and not the
        // one going away.
        p.CloseButton();
        w.Settle(30);
    }
}

TEST_F(SettingsPanel, SwitchesDoNothingBeforeThePanelIsFilled) {
    game::PauseScreen& p = Open();
    // Puts the panel back into its state before filling. The handlers are then called directly, to
    // show that they respect the flag themselves.
    p.MakeChanges = false;
    p.SetMusic();
    p.SetEffects();
    p.SetICloud();
    w.Settle();
    // Exists() and not Stored(): a switch that wrote false would be a failure too, and only the
    // missing key shows that nothing was written.
    EXPECT_FALSE(game::GameDataController::Exists("MusicOn"));
    EXPECT_FALSE(game::GameDataController::Exists("EffectsOn"));
    EXPECT_FALSE(game::GameDataController::Exists(game::GPSSaveGame::kCloudOnKey));
}

TEST_F(SettingsPanel, TheConnectButtonSignsInAndOutAndShowsTheCloudRowMeanwhile) {
    Open();
    Press("Panel/Connect");
    EXPECT_TRUE(w.center().LoggedIn);
    EXPECT_TRUE(RowShown());
    EXPECT_EQ(Caption("Panel/Connect/Caption"), "DISCONNECT");
    // The key marks the connection by its presence: signing in creates it and signing out removes
    // it.
    EXPECT_TRUE(game::GameDataController::Exists(game::GameCenter::kConnectKey));

    Press("Panel/Connect");
    EXPECT_FALSE(w.center().LoggedIn);
    EXPECT_FALSE(RowShown());
    EXPECT_EQ(Caption("Panel/Connect/Caption"), "CONNECT");
    EXPECT_FALSE(game::GameDataController::Exists(game::GameCenter::kConnectKey));
}

TEST_F(SettingsPanel, TheCloudSwitchAndItsDialogs) {
    // Signing in comes before opening because the switch sits in the cloud row, which is hidden
    // while signed out.
    w.SignIn();
    game::PauseScreen& p = Open();
    ASSERT_TRUE(RowShown());

    // Off, no snapshot: on at once, and the local state goes up.
    Press("Panel/Cloud/Switch");
    EXPECT_EQ(w.dialog(), nullptr);
    EXPECT_TRUE(Stored(game::GPSSaveGame::kCloudOnKey));
    EXPECT_TRUE(p.ICloudTick->activeSelf());
    EXPECT_EQ(Caption("Panel/Cloud/Switch/Caption"), "YES");
    EXPECT_EQ(w.scripted().saveCalls, 1);
    ASSERT_TRUE(w.cloud().SaveAvailable);

    // On, with a snapshot: three choices. Cancel changes nothing.
    Press("Panel/Cloud/Switch");
    host::Dialog* d = w.dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Title->text(), "CLOUD SAVE");
    EXPECT_EQ(d->Message->text(), "Turn off cloud saving? Your saved game can stay in the cloud, or be removed.");
    EXPECT_EQ(d->PositiveText->text(), "Disable");
    EXPECT_EQ(d->NeutralText->text(), "Cancel");
    EXPECT_EQ(d->NegativeText->text(), "Remove and disable");
    w.Tap(*d->Neutral);
    EXPECT_TRUE(Stored(game::GPSSaveGame::kCloudOnKey));

    // Disable: off, the snapshot stays.
    Press("Panel/Cloud/Switch");
    // Fetched anew, since d still points to the dialog answered with Cancel.
    w.Tap(*w.dialog()->Positive);
    EXPECT_FALSE(Stored(game::GPSSaveGame::kCloudOnKey));
    EXPECT_FALSE(p.ICloudTick->activeSelf());
    EXPECT_EQ(w.scripted().snapshots.size(), 1u);

    // Off, with a snapshot: Replace or Cancel. Replace switches on; the snapshot's progress
    // is kept, merged before the upload.
    w.save().Money = 0;
    {
        // Rewrites the stored snapshot so that it holds 640 while the device holds 0. The 640
        // found in the save after Replace can then have come only from the cloud.
        host::Json::Value payload;
        std::string error;
        ASSERT_TRUE(game::GPSSaveGame::ParsePayload(w.scripted().snapshots["SavesData"], payload, error));
        payload["GameStat"]["M"] = 640;
        w.scripted().snapshots["SavesData"] = host::Json::Dump(payload);
    }
    Press("Panel/Cloud/Switch");
    d = w.dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Message->text(), "Turn on cloud saving? The progress on this device will replace the saved game in the cloud.");
    EXPECT_EQ(d->PositiveText->text(), "Replace");
    EXPECT_EQ(d->NegativeText->text(), "Cancel");
    // Negative is Cancel in this dialog; in the three-way one it is the button that removes the
    // snapshot.
    w.Tap(*d->Negative);
    EXPECT_FALSE(Stored(game::GPSSaveGame::kCloudOnKey));
    Press("Panel/Cloud/Switch");
    w.Tap(*w.dialog()->Positive);
    EXPECT_TRUE(Stored(game::GPSSaveGame::kCloudOnKey));
    EXPECT_EQ(w.save().Money, 640);

    // Remove and disable: off, and the snapshot is deleted.
    Press("Panel/Cloud/Switch");
    w.Tap(*w.dialog()->Negative);
    EXPECT_FALSE(Stored(game::GPSSaveGame::kCloudOnKey));
    EXPECT_TRUE(w.scripted().snapshots.empty());
    EXPECT_FALSE(w.cloud().SaveAvailable);
    EXPECT_EQ(w.save().Money, 640);
}

TEST_F(SettingsPanel, TheLanguageAndPrivacyButtonsOpenTheirTargets) {
    Open();
    Press("Panel/Privacy");
    auto& app = dynamic_cast<host::ScriptedAppServices&>(w.platform.app());
    // Comparing the whole list also proves that one press opened one address.
    EXPECT_EQ(app.openedAddresses, std::vector<std::string>{game::PrivacyPolicyPopUp::PrivacyUrl});
    Press("Panel/Language");
    EXPECT_NE(w.world.engine.FindObjectOfType<game::LanguagePopUp>(), nullptr);
}

}  // namespace
