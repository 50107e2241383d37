/*
 * Logs a payment outcome at info level: a success names just the product, while a failure adds its
 * code and message to the product id.
 */
#include "game/platform_sdk/ZenpaSdkPayResult.h"

#include "engine/core/Log.h"
#include "game/platform_sdk/SdkClassRegistry.h"

namespace Zenpa {

void ZenpaSdkPayResult::OnPayResult(const PayResult& r) {
    if (r.success) {
        engine::Log::info("支付成功：" + r.productId);
    } else {
        engine::Log::info("支付失败，productId=" + r.productId + "，failedCode=" + r.failedCode +
                          "，failedMsg=" + r.failedMsg);
    }
}

ZENPA_REGISTER_SDK_CLASS("Zenpa.ZenpaSdkPayResult", ZenpaSdkPayResult)

} // namespace Zenpa
