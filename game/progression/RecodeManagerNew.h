#pragma once

#include <memory>
#include <string>
#include <vector>

enum class RecodeResult { Success = 0, OutTime = 1, Invalid = 2, HadUsed = 3, None = 4 };

// One good of an accepted redeem code, as the server sends it.
struct Good {
    std::string type;
    std::string id;
    std::string num;
};

// The result of a redeem code: the server's answer read into goods, a notice of
// acceptance or refusal, and the payment of the goods.
class RecodeManagerNew {
public:
    static constexpr const char* kRedeemPopup = "RedeemPopupNew";

    static RecodeManagerNew& Instance();
    static void ResetInstance();

    void SendRecode(const std::string& recode);
    void RecodeListener(const std::string& text);
    // The goods of an accepted code; null otherwise.
    const std::vector<Good>* GetRecodes() const;
    // Pays the goods of an accepted code once; later calls pay nothing.
    void GetRecodeGoods();

    RecodeResult result() const { return result_; }

private:
    void notice(bool success);

    std::vector<Good> goods_;
    bool hasGoods_ = false;
    bool paid_ = false;
    RecodeResult result_ = RecodeResult::None;
};
