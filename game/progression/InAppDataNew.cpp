/*
 * Loads the product table from JSON on first use and keeps it in one function-level static that
 * every lookup shares. inAppData fills that cache through load, which parses row by row so that a
 * bad row costs only itself, and Product searches the result. Reset empties the cache, so
 * references and pointers handed out before it must not be used afterwards.
 */
#include "game/progression/InAppDataNew.h"

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "game/progression/InAppProfileNew.h"
#include "game/progression/TableJsonNew.h"

#include <exception>
#include <memory>
#include <optional>

namespace {
constexpr int kMaxProductNumber = 999;

// The optional tells "not read yet" from "read, but empty". A load that fails stores an empty map,
// so the file is not tried again until Reset.
std::optional<std::map<int, InAppProfileNew>>& table() {
    static std::optional<std::map<int, InAppProfileNew>> products;
    return products;
}

// The fallback stands in only for an absent key. A key that is present goes to the reader whatever
// it holds, so a bad value is not quietly replaced by the default.
template <class T>
T optionalValue(const nlohmann::ordered_json& row, const char* key, T fallback,
                T (*read)(const nlohmann::ordered_json&, const char*)) {
    return row.contains(key) ? read(row, key) : fallback;
}

// The throw ends in load's catch, so one negative amount drops the whole row, not just the field.
int amount(const nlohmann::ordered_json& row, const char* key) {
    const int value = TableJsonNew::wholeNumber(row, key);
    if (value < 0) {
        throw std::runtime_error(std::string("\"") + key + "\" is negative");
    }
    return value;
}

InAppProfileNew parseRow(const nlohmann::ordered_json& row) {
    InAppProfileNew p;
    p.title = TableJsonNew::text(row, "title");
    const int type = TableJsonNew::wholeNumber(row, "type");
    // Checked before the cast, so that the enum holds only its named values: 0 to 3 pass, while -1
    // or 4 rejects the row.
    if (type < 0 || type > static_cast<int>(InAppDataNew::DataType::Key)) {
        throw std::runtime_error("\"type\" is not a product kind");
    }
    p.type = static_cast<InAppDataNew::DataType>(type);
    p.amountOfCoins = amount(row, "amountOfCoins");
    p.amountOfKeys = amount(row, "amountOfKeys");
    p.amountOfHeadstarts = amount(row, "amountOfHeadstarts");
    p.amountOfHelmets = row.contains("amountOfHelmets") ? amount(row, "amountOfHelmets") : 0;
    p.amountOfScoreboosters =
        row.contains("amountOfScoreboosters") ? amount(row, "amountOfScoreboosters") : 0;
    p.removeAd = TableJsonNew::flag(row, "removeAd");
    p.price = TableJsonNew::text(row, "price");
    p.priceAmount = TableJsonNew::number(row, "priceAmount");
    p.iconName = TableJsonNew::text(row, "iconName");
    p.description = optionalValue<std::string>(row, "description", "", &TableJsonNew::text);
    p.validInApp = optionalValue<bool>(row, "validInApp", true, &TableJsonNew::flag);
    // A row without this key becomes consumable, unlike a default-built profile, whose flag is
    // false.
    p.isConsumable = optionalValue<bool>(row, "isConsumable", true, &TableJsonNew::flag);
    return p;
}

// A row that cannot be read is logged and left out; the others still load.
std::map<int, InAppProfileNew> load() {
    std::map<int, InAppProfileNew> products;
    auto doc = engine::Resources::loadJson(InAppDataNew::kTablePath);
    if (!doc || !doc->is_object() || !doc->contains("products") || !(*doc)["products"].is_array()) {
        engine::Log::error(std::string("The product table is missing or unreadable at ") +
                           InAppDataNew::kTablePath);
        return products;
    }
    for (const auto& row : (*doc)["products"]) {
        try {
            if (!row.is_object()) {
                throw std::runtime_error("a product is not an object");
            }
            const int number = TableJsonNew::wholeNumber(row, "number");
            // Numbers 0 to 999 are accepted and the first good row keeps its number. A row enters
            // the map only after parseRow succeeds, so a broken row 5 does not block a later valid
            // row 5.
            if (number < 0 || number > kMaxProductNumber || products.count(number)) {
                throw std::runtime_error("\"number\" is out of range or repeated");
            }
            products.emplace(number, parseRow(row));
        } catch (const std::exception& e) {
            engine::Log::error(std::string("Product table: ") + e.what());
        }
    }
    return products;
}
} // namespace

const std::map<int, InAppProfileNew>& InAppDataNew::inAppData() {
    if (!table()) {
        table() = load();
    }
    return *table();
}

// The pointer leads into the cached map and stays valid until Reset.
const InAppProfileNew* InAppDataNew::Product(int number) {
    const auto& products = inAppData();
    auto it = products.find(number);
    return it == products.end() ? nullptr : &it->second;
}

void InAppDataNew::Reset() {
    table().reset();
}

// Copies field by field, so a field added to the struct reaches the clone only if it is added here
// too.
InAppProfileNew InAppProfileNew::getInAppProfileClone(const InAppProfileNew& product) {
    InAppProfileNew copy;
    copy.amountOfCoins = product.amountOfCoins;
    copy.amountOfKeys = product.amountOfKeys;
    copy.amountOfHelmets = product.amountOfHelmets;
    copy.amountOfHeadstarts = product.amountOfHeadstarts;
    copy.amountOfScoreboosters = product.amountOfScoreboosters;
    copy.type = product.type;
    copy.removeAd = product.removeAd;
    copy.title = product.title;
    copy.iconName = product.iconName;
    copy.description = product.description;
    copy.price = product.price;
    copy.validInApp = product.validInApp;
    return copy;
}
