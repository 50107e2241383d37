#pragma once

namespace Zenpa {

class CommonTool {
public:
    // Whether the build is an overseas one (the server-time lookup picks its host by it).
    static bool IsSeaApp();
};

} // namespace Zenpa
