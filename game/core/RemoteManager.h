#pragma once

#include "engine/core/Event.h"
#include "game/core/IRemoteConfigSource.h"
#include "game/core/RemoteData.h"
#include "game/core/RolePriceInfoList.h"
#include "game/core/VersionInfo.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Remote {

// The values that can change without a new build. Every one has a built-in value, so the
// game runs offline and before the document arrives; users re-read on OnRemoteDataRefresh.
class RemoteManager {
public:
    using Receiver = IRemoteConfigSource::Receiver;

    static constexpr float kFetchTimeoutSeconds = 8.0f;
    static constexpr float kDefaultIntersDelay = 0.15f;

    static RemoteManager& Instance();
    // Drops the instance so the next Instance() starts from the built-in values (tests).
    static void ResetInstance();

    RemoteData remoteData;
    VersionInfo versionInfo;
    RolePriceInfoList lstPriceInfo;
    float inters_delay = kDefaultIntersDelay;
    bool openBackMainVideoAd = false;
    std::string localVerstion = "1.0.7";
    engine::Event<> OnRemoteDataRefresh;

    const RemoteData& GetRemoteData() const { return remoteData; }
    const VersionInfo& GetVersionInfo() const { return versionInfo; }
    float IntersDelay() const { return inters_delay; }
    bool OpenBackMainVideoAd() const { return openBackMainVideoAd; }
    const RolePriceInfoList& LstPriceInfo() const { return lstPriceInfo; }

    bool IsCurVersionRemote() const;

    // Asks the source for the document with the 8 s time-out. Without any network the
    // source is not asked: the refresh is raised at once and the values stay.
    void FetchRemoteData(IRemoteConfigSource& source);
    void LoadRemoteData(std::string_view text);
    void LoadDefaultData();

private:
    bool Apply(std::string_view text);
};

} // namespace Remote
