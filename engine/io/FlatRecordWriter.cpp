/*
 * Stores each value under its field in one JSON object and returns the writer, so calls can be
 * chained. The overloads end in slot, which creates the field or finds the one already there.
 */
#include "engine/io/FlatRecordWriter.h"

#include <cmath>

namespace engine {

FlatRecordWriter& FlatRecordWriter::write(std::string_view field, int value) {
    slot(field) = value;
    return *this;
}

FlatRecordWriter& FlatRecordWriter::write(std::string_view field, std::int64_t value) {
    slot(field) = value;
    return *this;
}

FlatRecordWriter& FlatRecordWriter::write(std::string_view field, float value) {
    // Goes through the double version for its finite check. Widening is exact, so narrowing the
    // value again gives the same float.
    return write(field, static_cast<double>(value));
}

FlatRecordWriter& FlatRecordWriter::write(std::string_view field, double value) {
    // JSON has no NaN or infinity; nlohmann would write null, which reads back as 0.
    slot(field) = std::isfinite(value) ? value : 0.0;
    return *this;
}

FlatRecordWriter& FlatRecordWriter::write(std::string_view field, bool value) {
    slot(field) = value;
    return *this;
}

FlatRecordWriter& FlatRecordWriter::write(std::string_view field, std::string_view value) {
    slot(field) = std::string(value);
    return *this;
}

FlatRecordWriter& FlatRecordWriter::write(std::string_view field, const std::vector<int>& values) {
    slot(field) = values;
    return *this;
}

FlatRecordWriter& FlatRecordWriter::write(std::string_view field, const std::vector<std::string>& values) {
    slot(field) = values;
    return *this;
}

FlatRecordWriter& FlatRecordWriter::write(std::string_view field, const FlatRecordWriter& record) {
    // The nested record is copied as it stands now; later writes to it do not show up here.
    slot(field) = record.json();
    return *this;
}

FlatRecordWriter& FlatRecordWriter::write(std::string_view field,
                                          const std::vector<FlatRecordWriter>& records) {
    // Starting from an array makes an empty list come out as [] and not null.
    auto list = Json::Value::array();
    for (const auto& record : records) {
        list.push_back(record.json());
    }
    slot(field) = std::move(list);
    return *this;
}

} // namespace engine
