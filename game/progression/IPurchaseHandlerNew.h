#pragma once

// A buyer told the outcome of a spending before the buy operation returns.
class IPurchaseHandlerNew {
public:
    virtual ~IPurchaseHandlerNew() = default;
    virtual void PurchaseSuccessful() = 0;
    virtual void PurchaseFailure() = 0;
};
