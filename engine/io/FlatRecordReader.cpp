/*
 * Looks up fields in a JSON object and converts them to C++ values after checking their kind. Each
 * read goes through present, which treats a missing field and a null alike, and then either
 * returns the empty value or checks the type and throws through wrongKind. The list reads take the
 * same path through list. Nested readers get an extended name, so an error deep in a document
 * still shows its path.
 */
#include "engine/io/FlatRecordReader.h"

#include "engine/core/Log.h"
#include "engine/io/JsonError.h"

namespace engine {
namespace {

// A static, because readers keep a pointer to their record and readRecord may hand them this one.
const Json::Value& emptyObject() {
    static const Json::Value empty = Json::Value::object();
    return empty;
}

const Json::Value& emptyArray() {
    static const Json::Value empty = Json::Value::array();
    return empty;
}

} // namespace

FlatRecordReader::FlatRecordReader(const Json::Value& record, std::string name)
    : record_(&record), name_(std::move(name)) {
    // The message uses name_, as name has already been moved from.
    if (!record.is_object()) {
        throw JsonError(Log::format(name_, ": expected a JSON object, got ", record.type_name()));
    }
}

// Never returns, which lets callers dereference their value straight after the check.
void FlatRecordReader::wrongKind(std::string_view field, const char* expected, const Json::Value& got) const {
    throw JsonError(Log::format(name_, ".", field, ": expected ", expected, ", got ", got.type_name(), " ",
                                Json::dump(got)));
}

const Json::Value* FlatRecordReader::present(std::string_view field) const {
    const Json::Value* v = Json::find(*record_, field);
    return v && !v->is_null() ? v : nullptr;
}

bool FlatRecordReader::has(std::string_view field) const {
    return present(field) != nullptr;
}

int FlatRecordReader::readInt(std::string_view field) const {
    const Json::Value* v = present(field);
    if (!v) {
        return 0;
    }
    auto n = Json::asInt32(*v);
    if (!n) {
        wrongKind(field, "a 32-bit integer", *v);
    }
    return *n;
}

std::int64_t FlatRecordReader::readInt64(std::string_view field) const {
    const Json::Value* v = present(field);
    if (!v) {
        return 0;
    }
    auto n = Json::asInt64(*v);
    if (!n) {
        wrongKind(field, "a 64-bit integer", *v);
    }
    return *n;
}

double FlatRecordReader::readDouble(std::string_view field) const {
    const Json::Value* v = present(field);
    if (!v) {
        return 0.0;
    }
    // Whole numbers such as 3 pass too, as is_number covers integers and fractions.
    if (!v->is_number()) {
        wrongKind(field, "a number", *v);
    }
    return v->get<double>();
}

float FlatRecordReader::readFloat(std::string_view field) const {
    return static_cast<float>(readDouble(field));
}

bool FlatRecordReader::readBool(std::string_view field) const {
    const Json::Value* v = present(field);
    if (!v) {
        return false;
    }
    if (!v->is_boolean()) {
        wrongKind(field, "true or false", *v);
    }
    return v->get<bool>();
}

std::string FlatRecordReader::readString(std::string_view field) const {
    const Json::Value* v = present(field);
    if (!v) {
        return {};
    }
    if (!v->is_string()) {
        wrongKind(field, "a text", *v);
    }
    return v->get<std::string>();
}

const Json::Value& FlatRecordReader::list(std::string_view field) const {
    const Json::Value* v = present(field);
    if (!v) {
        return emptyArray();
    }
    if (!v->is_array()) {
        wrongKind(field, "a list", *v);
    }
    return *v;
}

std::vector<int> FlatRecordReader::readIntList(std::string_view field) const {
    std::vector<int> out;
    for (const auto& element : list(field)) {
        auto n = Json::asInt32(element);
        if (!n) {
            wrongKind(field, "a list of 32-bit integers", element);
        }
        out.push_back(*n);
    }
    return out;
}

std::vector<std::string> FlatRecordReader::readStringList(std::string_view field) const {
    std::vector<std::string> out;
    // Elements do not pass through present, so a null in the list is an error here and not an
    // empty text.
    for (const auto& element : list(field)) {
        if (!element.is_string()) {
            wrongKind(field, "a list of texts", element);
        }
        out.push_back(element.get<std::string>());
    }
    return out;
}

std::vector<FlatRecordReader> FlatRecordReader::readRecordList(std::string_view field) const {
    std::vector<FlatRecordReader> out;
    const auto& elements = list(field);
    out.reserve(elements.size());
    for (std::size_t i = 0; i < elements.size(); ++i) {
        // The constructor throws for an element that is no object, null included. The third
        // element of LstPrice in a record named Shop is called "Shop.LstPrice[2]".
        out.emplace_back(elements[i], Log::format(name_, ".", field, "[", i, "]"));
    }
    return out;
}

FlatRecordReader FlatRecordReader::readRecord(std::string_view field) const {
    const Json::Value* v = present(field);
    // The new reader may point at either value after this call: one belongs to the caller's
    // document, the other is static.
    return FlatRecordReader(v ? *v : emptyObject(), Log::format(name_, ".", field));
}

} // namespace engine
