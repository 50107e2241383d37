/*
 * Turns the server's reply to a redeem code into a list of goods and later pays them into the
 * player's profile. RecodeListener parses the reply, stores goods and result, and opens the popup
 * on success; GetRecodes then exposes the goods and GetRecodeGoods pays them. The result links
 * these steps: nothing can be read or paid until a reply with status 200 has arrived.
 */
#include "game/progression/RecodeManagerNew.h"

#include "engine/core/Log.h"
#include "game/core/PlayerInfoNew.h"
#include "game/core/TextParse.h"
#include "game/progression/TasksManagerNew.h"
#include "game/ui_framework/UIScreenControllerNew.h"

#include <nlohmann/json.hpp>

namespace {

std::unique_ptr<RecodeManagerNew>& slot() {
    static std::unique_ptr<RecodeManagerNew> instance;
    return instance;
}

// Accepts a value sent as text or as a number: "5" and 5 both come back as 5 without quotes, since
// dump() alone would keep a string's quotes. A missing key gives an empty text.
std::string textOf(const nlohmann::json& good, const char* key) {
    auto it = good.find(key);
    if (it == good.end()) {
        return {};
    }
    return it->is_string() ? it->get<std::string>() : it->dump();
}

} // namespace

RecodeManagerNew& RecodeManagerNew::Instance() {
    if (!slot()) {
        slot() = std::make_unique<RecodeManagerNew>();
    }
    return *slot();
}

void RecodeManagerNew::ResetInstance() {
    slot().reset();
}

void RecodeManagerNew::SendRecode(const std::string&) {
    result_ = RecodeResult::None;
    goods_.clear();
    hasGoods_ = false;
    paid_ = false;
}

void RecodeManagerNew::notice(bool success) {
    // The slide-in of the redeem result shows this once the notices exist.
    engine::Log::info(success ? "Redeem code accepted" : "Redeem code refused");
}

void RecodeManagerNew::RecodeListener(const std::string& text) {
    engine::Log::info("RecodeListener:::" + text);
    result_ = RecodeResult::None;
    // With exceptions switched off, broken JSON gives a discarded value that fails is_object()
    // below. The contains() tests must come before answer["status"], because operator[] on a
    // non-const object would insert a missing key.
    nlohmann::json answer = nlohmann::json::parse(text, nullptr, false);
    if (!answer.is_object() || answer.empty() || !answer.contains("status") || !answer.contains("data") ||
        !answer["status"].is_number_integer()) {
        notice(false);
        return;
    }
    switch (answer["status"].get<std::int64_t>()) {
    case 200:
        goods_.clear();
        if (answer["data"].is_array()) {
            for (const auto& g : answer["data"]) {
                if (g.is_object()) {
                    goods_.push_back(
                        {textOf(g, "goods_type"), textOf(g, "goods_id"), textOf(g, "goods_num")});
                }
            }
        }
        // The state is complete before the popup is pushed, so the goods can already be read by
        // then. Data that is no array still counts as accepted, with an empty list.
        hasGoods_ = true;
        paid_ = false;
        result_ = RecodeResult::Success;
        notice(true);
        if (auto* ui = UIScreenControllerNew::Instance()) {
            ui->PushPopup(kRedeemPopup);
        }
        break;
    case 201:
        notice(false);
        result_ = RecodeResult::OutTime;
        break;
    case 202:
        notice(false);
        result_ = RecodeResult::Invalid;
        break;
    case 203:
        notice(false);
        result_ = RecodeResult::HadUsed;
        break;
    default:
        break;
    }
}

const std::vector<Good>* RecodeManagerNew::GetRecodes() const {
    return result_ == RecodeResult::Success && hasGoods_ ? &goods_ : nullptr;
}

void RecodeManagerNew::GetRecodeGoods() {
    if (result_ != RecodeResult::Success || paid_) {
        return;
    }
    // A code pays once, and only positive amounts: a negative one would drain the balance.
    paid_ = true;
    auto& profile = PlayerInfoNew::Instance();
    for (const auto& good : goods_) {
        auto n = TextParse::parseInt(good.num);
        if (!n || *n <= 0) {
            continue;
        }
        // Only the ids 1 and 2 pay: id "1" with num "500" adds 500 coins and reports 500 to the
        // missions, while keys are added without a report.
        if (good.id == "1") {
            profile.AddCoins(*n);
            TasksManagerNew::Instance().PlayerDidThis(TaskTargetNew::EarnCoin, *n, -1);
        } else if (good.id == "2") {
            profile.AddKeys(*n);
        }
    }
}
