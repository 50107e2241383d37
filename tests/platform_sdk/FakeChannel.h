/*
 * Stands in for a platform channel under test control. A test fills the static script first; the
 * channel copies it when constructed and publishes itself through a static pointer, so later
 * changes to the script reach only channels made afterwards. Requests that act are logged as text
 * in call order, while analytics events are kept apart with their items and level. Callbacks that
 * are due run inside the call, except for a remote-configuration request without a scripted
 * answer, which is parked for the test to answer.
 */
#pragma once

#include "game/platform_sdk/BaseSdk.h"

#include <optional>
#include <string>
#include <vector>

// A channel that answers as the test says and notes what it was asked, registered under
// the class name of the channel the test configures.
class FakeChannel : public Zenpa::BaseSdk {
public:
    struct Tracked {
        std::string name;
        Zenpa::KVItems items;
        Zenpa::EventLevel level;
    };

    void InitSdk(Callback success, Callback fail) override {
        calls.push_back("InitSdk");
        // Both arms have type void, so a null callback becomes an empty expression.
        initSucceeds ? (success ? success() : void()) : (fail ? fail() : void());
    }
    // With loginAnswers off neither callback runs, which leaves the login open; the failure
    // callback is ignored in either case.
    void Login(Callback success, Callback) override {
        calls.push_back("Login");
        if (loginAnswers && success) {
            success();
        }
    }
    bool HasVideo() override { return videoReady; }
    bool HasInters() override { return intersReady; }
    void ShowVideo(const std::string& scene, Callback success, Callback fail) override {
        calls.push_back("ShowVideo:" + scene);
        videoWatched ? (success ? success() : void()) : (fail ? fail() : void());
    }
    void ShowInters(const std::string& scene, Callback onClose) override {
        calls.push_back("ShowInters:" + scene);
        if (onClose) {
            onClose();
        }
    }
    void ShowBanner(Zenpa::BannerType) override { calls.push_back("ShowBanner"); }
    void HideBanner() override { calls.push_back("HideBanner"); }
    void OpenReview() override { calls.push_back("OpenReview"); }
    Zenpa::ChannelName GetChannelName() override { return channelName; }
    void OpenNativeReview() override { calls.push_back("OpenNativeReview"); }
    void Track(const std::string& name, const Zenpa::KVItems& items, Zenpa::EventLevel level) override {
        tracked.push_back({name, items, level});
    }
    void RequestRemoteConfig(TextCallback complete) override {
        calls.push_back("RequestRemoteConfig");
        if (remoteAnswer) {
            complete(*remoteAnswer);
        } else {
            // Kept so that a test chooses when the answer comes, or gives none and lets the
            // time-out pass.
            pendingRemote = std::move(complete);
        }
    }

    // The one made by the facade of the running test.
    static FakeChannel* current;
    FakeChannel() { current = this; }
    ~FakeChannel() override {
        // A channel replaced before its destruction must not clear the pointer to its successor.
        if (current == this) {
            current = nullptr;
        }
    }

    // How the next channel made will answer.
    struct Script {
        bool initSucceeds = true;
        bool loginAnswers = true;
        bool videoReady = true;
        bool intersReady = true;
        bool videoWatched = true;
        std::optional<std::string> remoteAnswer;
    };
    static Script next;

    // Copies, so a test can alter a live channel, as with intersReady, and leave the script as it
    // was.
    bool initSucceeds = next.initSucceeds;
    bool loginAnswers = next.loginAnswers;
    bool videoReady = next.videoReady;
    bool intersReady = next.intersReady;
    bool videoWatched = next.videoWatched;
    std::optional<std::string> remoteAnswer = next.remoteAnswer;
    Zenpa::ChannelName channelName = Zenpa::ChannelName::Unknown;
    TextCallback pendingRemote;
    std::vector<std::string> calls;
    std::vector<Tracked> tracked;

protected:
    void OnCreate() override { calls.push_back("OnCreate"); }
};
