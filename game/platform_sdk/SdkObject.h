#pragma once

namespace Zenpa {

// The root of every class the SDK makes by its full name (channels, pay and gift
// receivers), so a made object can be checked for the kind the caller needs.
class SdkObject {
public:
    virtual ~SdkObject() = default;
};

} // namespace Zenpa
