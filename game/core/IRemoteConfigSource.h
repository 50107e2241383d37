#pragma once

#include <functional>
#include <string>

namespace Remote {

// Where the remote-configuration document comes from. The platform layer's gateway is
// the source; the loading sequence hands it to the fetch, so this folder needs nothing
// of that layer.
class IRemoteConfigSource {
public:
    // Hands the document text (empty when nothing came) to the receiver exactly once.
    using Receiver = std::function<void(const std::string&)>;

    virtual ~IRemoteConfigSource() = default;
    virtual void RequestRemote(Receiver receiver, float timeoutSeconds) = 0;
};

} // namespace Remote
