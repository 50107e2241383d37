#pragma once

// Base of the adapters that feed list views their item count.
class ListAdapterNew {
public:
    virtual ~ListAdapterNew() = default;
    virtual int GetCount() = 0;
};
