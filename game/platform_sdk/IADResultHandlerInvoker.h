#pragma once

namespace Zenpa {

// What a channel sees of an ad result handler: it can only raise.
class IADResultHandlerInvoker {
public:
    virtual ~IADResultHandlerInvoker() = default;
    virtual void InvokeOnShowSuccess() = 0;
    virtual void InvokeOnShowFail() = 0;
    virtual void InvokeOnAdClicked() = 0;
    virtual void InvokeOnAdClosed() = 0;
};

} // namespace Zenpa
