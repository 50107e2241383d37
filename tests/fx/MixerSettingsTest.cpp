/*
 * Follows a switch from its stored number through SettingsNew to the mixer level in decibels, the
 * volume of the sources and the popup's buttons. The store is read when the mixer starts, so a
 * value that is to count must be written before the mixer is made. Later changes go through
 * SettingsNew, directly or by a click, and are written back as 1 or 0. The popup tests also record
 * which links would be opened, and a last test checks which addresses are accepted at all.
 */
#include "engine/core/OpenUrl.h"
#include "engine/core/Template.h"
#include "engine/io/Resources.h"
#include "engine/ui/UIButton.h"
#include "fx/AudioFixture.h"
#include "game/fx/SettingButton.h"
#include "game/fx/SettingsPopupNew.h"

#include <optional>

namespace {

// An unknown parameter fails with its name but does not end the test. The 0 returned then matches
// none of the levels expected here (25, 20 and -80), so the caller's comparison fails as well.
float level(const AudioMixerController& m, const char* parameter) {
    float db = 0;
    EXPECT_TRUE(m.audioMixer->getFloat(parameter, db)) << parameter;
    return db;
}

using MixerSettingsTest = AudioFixture;

TEST_F(MixerSettingsTest, FirstStartTurnsEverythingOnAndWritesTheKeys) {
    auto& m = makeMixer();
    ASSERT_NE(m.audioMixer, nullptr);
    ASSERT_NE(m.soundGroup, nullptr);
    ASSERT_NE(m.musicGroup, nullptr);
    auto& settings = SettingsNew::Instance();
    EXPECT_TRUE(settings.OptionSound());
    EXPECT_TRUE(settings.OptionMusic());
    EXPECT_TRUE(settings.OptionVibrate());
    auto& store = engine::SettingsStore::instance();
    for (const char* key : {"OPTION_SOUND", "OPTION_MUSIC", "OPTION_VIBRATE"}) {
        // The default of -1 differs from both stored forms, so a key that was never written cannot
        // pass for 0 or 1.
        EXPECT_EQ(store.getInt(key, -1), 1) << key;
    }
    // These are raw parameter values. 25 dB alone is an amplitude factor of about 17.8, which is
    // why gain() is checked separately below.
    EXPECT_FLOAT_EQ(level(m, "Sound"), 25);
    EXPECT_FLOAT_EQ(level(m, "Music"), 20);
    // The asset's headroom takes the loud "on" levels back so that sound plays at unity.
    EXPECT_NEAR(m.soundGroup->gain(), 1.0f, 1e-4f);
    EXPECT_LE(m.musicGroup->gain(), 1.0f);
}

TEST_F(MixerSettingsTest, StoredValuesDecideTheSwitchesOnce) {
    struct Case {
        int stored;
        bool on;
        float db;
    };
    // A stored 2 counts as on: the level becomes 20 and the key is rewritten as 1. The two on
    // cases therefore end alike, and only 0 gives -80.
    for (const Case c : {Case{0, false, -80}, Case{2, true, 20}, Case{1, true, 20}}) {
        SCOPED_TRACE(c.stored);
        // The settings take the store's values only once, so each case needs a fresh state. The
        // value goes in after the reset and before the mixer is made, so that the new start reads
        // it.
        resetAudioState();
        engine::SettingsStore::instance().setInt("OPTION_MUSIC", c.stored);
        auto& go = engine.createObject("AudioMixer");
        auto& m = go.addComponent<AudioMixerController>();
        engine.step(kDt);
        EXPECT_EQ(SettingsNew::Instance().OptionMusic(), c.on);
        EXPECT_FLOAT_EQ(level(m, "Music"), c.db);
        EXPECT_EQ(engine::SettingsStore::instance().getInt("OPTION_MUSIC", -1), c.on ? 1 : 0);
        engine.destroy(go);
        // Lets the destruction take effect before the next case creates its own mixer.
        engine.step(kDt);
    }
}

TEST_F(MixerSettingsTest, ASecondInitSettingChangesNothing) {
    makeMixer();
    // Changes the store behind the settings' back. If InitSetting read it again, sound would turn
    // off and the level would drop to -80.
    engine::SettingsStore::instance().setInt("OPTION_SOUND", 0);
    SettingsNew::Instance().InitSetting();
    EXPECT_TRUE(SettingsNew::Instance().OptionSound());
    EXPECT_FLOAT_EQ(level(*mixer, "Sound"), 25);
}

TEST_F(MixerSettingsTest, SoundOffMutesRoutedAndPooledSourcesButNotMusicOrUnroutedOnes) {
    auto& p = makePlayer({entry("Audio/Music/newyork_avenue", 0.6f, true)});
    p.PlayMusic("newyork_avenue", 0.0f);
    p.PlaySound("mirva_Qx_coin", 1.0f, glm::vec3(0));
    // The pooled copy that PlaySound started, not the source it was made from; the switch has to
    // reach it while it plays.
    auto& copy = *p.GetAudioSourceRecycle("mirva_Qx_coin")->recycleItems[0]->audio;
    // This source is given a clip but no mixer group, so no mixer level applies to it.
    auto& loose = engine.createObject("Tick").addComponent<engine::AudioSource>();
    loose.setClip(p.GetAudioSource("chilun")->clip());
    engine.step(kDt);
    // Guards the checks below: a copy that never became audible would also read 0 after the
    // switch.
    ASSERT_GT(copy.effectiveVolume(), 0);

    SettingsNew::Instance().OptionSound(false);
    EXPECT_FLOAT_EQ(level(*mixer, "Sound"), -80);
    // No step runs after the switch, so the volume follows the mixer at once. As a plain factor
    // -80 dB would still leave 0.0001, so the exact 0 means that the off level is cut to silence.
    EXPECT_EQ(copy.effectiveVolume(), 0) << "a copy already playing goes quiet";
    EXPECT_EQ(p.GetAudioSource("mirva_Qx_death")->effectiveVolume(), 0);
    EXPECT_GT(p.currentMusicAudioSource->effectiveVolume(), 0);
    EXPECT_GT(loose.effectiveVolume(), 0);
    EXPECT_EQ(engine::SettingsStore::instance().getInt("OPTION_SOUND", -1), 0);

    SettingsNew::Instance().OptionMusic(false);
    EXPECT_EQ(p.currentMusicAudioSource->effectiveVolume(), 0);
}

// Replaces the link launcher with one that records its arguments and reports success, so no
// browser starts during a test.
class SettingsPopupTest : public AudioFixture {
protected:
    SettingsPopupTest() {
        engine::OpenUrl::setLauncher([this](const std::vector<std::string>& argv) {
            opened.push_back(argv);
            return true;
        });
    }
    // The launcher is shared by the whole process and the lambda holds this, so it has to be
    // cleared before the fixture and its list are gone.
    ~SettingsPopupTest() override { engine::OpenUrl::setLauncher({}); }

    engine::GameObject& popup() {
        auto source = engine::Resources::loadTemplate("Prefabs/popups/SettingsPopup");
        EXPECT_NE(source, nullptr);
        engine::GameObject* go = engine.instantiate(*source);
        EXPECT_NE(go, nullptr);
        return *go;
    }
    // Calls the handler directly, without input or hit testing, so it says nothing about whether
    // the button can be reached on screen. A failed ASSERT leaves only this helper, not the
    // calling test.
    static void click(engine::GameObject& root, const char* path) {
        auto* target = root.findPath(path);
        ASSERT_NE(target, nullptr) << path;
        target->getComponent<engine::UIButton>()->onClick();
    }

    std::vector<std::vector<std::string>> opened;
};

TEST_F(SettingsPopupTest, SwitchesShowTheirStateAndToggleTheMixer) {
    engine::SettingsStore::instance().setInt("OPTION_MUSIC", 0);
    makeMixer();
    auto& root = popup();
    auto* sound = root.findPath("Sound")->getComponent<SettingButton>();
    auto* music = root.findPath("Music")->getComponent<SettingButton>();
    ASSERT_TRUE(sound && music);
    // No engine step has run since popup(), so icons, labels and off marks are already set when
    // the instantiation returns.
    EXPECT_EQ(sound->bgSprite->spriteName(), "set_sound");
    EXPECT_EQ(music->bgSprite->spriteName(), "set_music");
    EXPECT_EQ(root.findPath("Vibrate")->getComponent<SettingButton>()->bgSprite->spriteName(), "set_shake");
    EXPECT_EQ(sound->soundLabel->text(), "Sound");
    EXPECT_FALSE(sound->offSprite->gameObject().activeSelf());
    EXPECT_TRUE(music->offSprite->gameObject().activeSelf()) << "stored off";

    click(root, "Sound");
    EXPECT_FALSE(SettingsNew::Instance().OptionSound());
    EXPECT_TRUE(sound->offSprite->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(level(*mixer, "Sound"), -80);
    click(root, "Music");
    EXPECT_TRUE(SettingsNew::Instance().OptionMusic());
    EXPECT_FALSE(music->offSprite->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(level(*mixer, "Music"), 20);
    // Vibrate had no stored value and started on, so one click stores 0.
    click(root, "Vibrate");
    EXPECT_EQ(engine::SettingsStore::instance().getInt("OPTION_VIBRATE", -1), 0);
}

TEST_F(SettingsPopupTest, LinksOpenTheBrowserWithTheAddressAsItsOnlyArgument) {
    makeMixer();
    auto& root = popup();
    auto* screen = root.getComponent<SettingsPopupNew>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->titleLbl->text(), "Settings");
    click(root, "Buttons/Language");
    // Checked before the other two clicks, so that a link opened by Language could not be mistaken
    // for one of theirs.
    EXPECT_TRUE(opened.empty());
    click(root, "Buttons/Privacy");
    click(root, "Buttons/Terms");
    ASSERT_EQ(opened.size(), 2u);
    // Whole argument lists are compared, so an added option or an address split in two would fail.
    EXPECT_EQ(opened[0], (std::vector<std::string>{"xdg-open", SettingsPopupNew::PrivacyUrl()}));
    EXPECT_EQ(opened[1], (std::vector<std::string>{"xdg-open", SettingsPopupNew::TermsUrl()}));
}

TEST(OpenUrlTest, OnlyPlainWebAddressesAreOpened) {
    EXPECT_TRUE(engine::OpenUrl::isAcceptable("https://example.org/terms?a=1&b=2"));
    // Each string breaks a rule of its own: a script scheme, a local file, a blank, a line break
    // followed by an option, a leading dash and an empty address. The query with ?, = and & above
    // is accepted.
    for (const char* bad : {"javascript:alert(1)", "file:///etc/passwd", "https://a b", "https://x\n--help",
                            "-https://x", ""}) {
        EXPECT_FALSE(engine::OpenUrl::isAcceptable(bad)) << bad;
    }
}

} // namespace
