#pragma once

#include "engine/io/Json.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Reads a flat JSON record field by field, the way the game's tables and the remote
// configuration are filled: a missing (or null) field reads as 0, false or the empty
// text, so a record starts empty and takes what the document carries; a field of the
// wrong kind (a text where a number belongs, a fraction or an out-of-range number for an
// integer) is a JsonError naming the record and the field, and so is a record that is
// no JSON object at all.
//
// The reader refers to the JSON value; keep the value alive while reading.
class FlatRecordReader {
public:
    // `name` is used in error texts ("UndertrackRemote", "Json/Upgrades[3]").
    FlatRecordReader(const Json::Value& record, std::string name);
    // The reader would outlive a temporary value.
    FlatRecordReader(const Json::Value&& record, std::string name) = delete;

    bool has(std::string_view field) const;
    int readInt(std::string_view field) const;
    std::int64_t readInt64(std::string_view field) const;
    float readFloat(std::string_view field) const;
    double readDouble(std::string_view field) const;
    bool readBool(std::string_view field) const;
    std::string readString(std::string_view field) const;
    // A list of numbers or texts; missing reads as empty, any element of the wrong kind
    // is an error.
    std::vector<int> readIntList(std::string_view field) const;
    std::vector<std::string> readStringList(std::string_view field) const;
    // A list of nested records ("LstPrice": [{...}, ...]); missing reads as empty.
    std::vector<FlatRecordReader> readRecordList(std::string_view field) const;
    // A nested record; missing reads as an empty record.
    FlatRecordReader readRecord(std::string_view field) const;

    // The same reads for generic code: read("price", row.price).
    void read(std::string_view field, int& out) const { out = readInt(field); }
    void read(std::string_view field, std::int64_t& out) const { out = readInt64(field); }
    void read(std::string_view field, float& out) const { out = readFloat(field); }
    void read(std::string_view field, double& out) const { out = readDouble(field); }
    void read(std::string_view field, bool& out) const { out = readBool(field); }
    void read(std::string_view field, std::string& out) const { out = readString(field); }

    const std::string& name() const { return name_; }
    const Json::Value& json() const { return *record_; }

private:
    const Json::Value* present(std::string_view field) const;
    const Json::Value& list(std::string_view field) const;
    [[noreturn]] void wrongKind(std::string_view field, const char* expected, const Json::Value& got) const;

    const Json::Value* record_;
    std::string name_;
};

} // namespace engine
