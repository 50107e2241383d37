#pragma once

#include <string>

namespace Zenpa {

// The SDK's own short notices. Stand-in until the SDK's toast display lands: a toast is
// written to the log and counted, and the newest replaces the one before.
class ToastGUI {
public:
    static ToastGUI& Instance();
    static void ResetForTests();

    int ShowToast(const std::string& text, float duration);

    int PopUpID = 0;
    std::string TxtContent;
    float Duration = 0;
};

} // namespace Zenpa
