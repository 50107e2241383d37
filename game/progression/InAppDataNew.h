#pragma once

// Which currency is short, and the kind of an in-app product.
struct InAppDataNew {
    enum class DataType { None = 0, CoinNew = 1, Coin_Key = 2, Key = 3 };
};
