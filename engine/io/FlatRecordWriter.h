#pragma once

#include "engine/io/Json.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Builds a flat JSON record field by field, in the order written, for FlatRecordReader
// to read back. Writing a field twice replaces its value and keeps its place.
class FlatRecordWriter {
public:
    FlatRecordWriter() = default;

    FlatRecordWriter& write(std::string_view field, int value);
    FlatRecordWriter& write(std::string_view field, std::int64_t value);
    FlatRecordWriter& write(std::string_view field, float value);
    FlatRecordWriter& write(std::string_view field, double value);
    FlatRecordWriter& write(std::string_view field, bool value);
    FlatRecordWriter& write(std::string_view field, std::string_view value);
    FlatRecordWriter& write(std::string_view field, const char* value) {
        return write(field, std::string_view(value));
    }
    FlatRecordWriter& write(std::string_view field, const std::vector<int>& values);
    FlatRecordWriter& write(std::string_view field, const std::vector<std::string>& values);
    FlatRecordWriter& write(std::string_view field, const FlatRecordWriter& record);
    FlatRecordWriter& write(std::string_view field, const std::vector<FlatRecordWriter>& records);

    const Json::Value& json() const { return record_; }
    std::string dump(int indent = -1) const { return Json::dump(record_, indent); }

private:
    Json::Value& slot(std::string_view field) { return record_[std::string(field)]; }

    Json::Value record_ = Json::Value::object();
};

} // namespace engine
