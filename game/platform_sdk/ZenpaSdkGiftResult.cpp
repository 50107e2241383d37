/*
 * Turns a gift outcome into one info log line, opened by a success or failure prefix, and
 * registers the class under its dotted name.
 */
#include "game/platform_sdk/ZenpaSdkGiftResult.h"

#include "engine/core/Log.h"
#include "game/platform_sdk/SdkClassRegistry.h"

namespace Zenpa {

void ZenpaSdkGiftResult::OnGiftResult(bool success, int count, const std::string& productName) {
    const std::string facts = "count=" + std::to_string(count) + "，productName=" + productName;
    engine::Log::info((success ? "兑换成功," : "兑换失败,") + facts);
}

ZENPA_REGISTER_SDK_CLASS("Zenpa.ZenpaSdkGiftResult", ZenpaSdkGiftResult)

} // namespace Zenpa
