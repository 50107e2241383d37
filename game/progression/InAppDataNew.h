#pragma once

#include <map>

struct InAppProfileNew;

// Which currency is short, and the kind of an in-app product; and the product table, by
// product number, read from "Json/InAppProducts" on first use.
struct InAppDataNew {
    enum class DataType { None = 0, CoinNew = 1, Coin_Key = 2, Key = 3 };

    static constexpr const char* kTablePath = "Json/InAppProducts";

    static const std::map<int, InAppProfileNew>& inAppData();
    // The row of the product, or null.
    static const InAppProfileNew* Product(int number);
    static void Init() {}
    // Forgets the table, so that the next use reads it again.
    static void Reset();
};
