/*
 * Implements the loose-argument overload as a log line only; nothing is forwarded to the record
 * overload.
 */
#include "game/platform_sdk/PayResultListener.h"

#include "engine/core/Log.h"

namespace Zenpa {

void PayResultListener::OnPayResult(bool, const std::string&, const std::string&, const std::string&,
                                    const std::string&) {
    engine::Log::info("PayResultListener OnPayResult旧接口空实现");
}

} // namespace Zenpa
