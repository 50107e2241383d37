#pragma once

#include "engine/core/TemplateRef.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/progression/DiscountButtonNew.h"

#include <functional>
#include <vector>

namespace engine {
class UIScrollView;
}
struct InAppProfileNew;

// One coin or gem pack of the product table in a shop list: icon, amount and price. Its
// confirmation carries out no purchase; it only logs.
class CoinButtonHelperNew : public DiscountButtonNew {
    ENGINE_COMPONENT(CoinButtonHelperNew)
public:
    static constexpr const char* kNoPaySdk = "---------------------未接广告SDK--------------------";

    void fields(engine::FieldVisitor& v) override;
    void awake() override;

    void Init() { Setup(); }
    void Setup();
    void ShowNoDiscount(const std::string& fallback);
    void OnClick();
    void Pay();

    // Makes a pack button from `prefab` under `parent` for each product the filter keeps,
    // in product-number order, named by the number with three digits; each drags `drag`.
    static std::vector<CoinButtonHelperNew*>
    FillTable(engine::GameObject& parent, const engine::TemplateRef& prefab, engine::UIScrollView* drag,
              const std::function<bool(const InAppProfileNew&)>& keep);

    int index = 0;
    engine::Ref<engine::UIButton> button;
};
