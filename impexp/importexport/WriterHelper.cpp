/*
 * Forwards typed writes to a JSON writer that keeps the nesting state. Each keyed write emits the
 * key and then one value, with the writeValue overload chosen by the C++ type. The array methods
 * write no key, so inside an object writeKey has to come first, and every start call needs its
 * matching end.
 */
#include "impexp/importexport/WriterHelper.h"

namespace impexp {

// Defined ahead of its callers and only in this source file, so other sources cannot instantiate
// it. An empty vector still gives an empty array, so a key written before it gets its value.
template <class T>
void WriterHelper::writeArray(const std::vector<T>& values) {
    writer_->StartArray();
    for (const T& value : values)
        writeValue(value);
    writer_->EndArray();
}

// As in the other keyed writes, the pointer is dereferenced without a check, so it must not be
// null.
void WriterHelper::writeInt32(const char* key, const std::int32_t* value) {
    writeKey(key);
    writeValue(*value);
}

void WriterHelper::writeInt64(const char* key, const std::int64_t* value) {
    writeKey(key);
    writeValue(*value);
}

void WriterHelper::writeUInt32(const char* key, const std::uint32_t* value) {
    writeKey(key);
    writeValue(*value);
}

void WriterHelper::writeReal64(const char* key, const double* value) {
    writeKey(key);
    writeValue(*value);
}

void WriterHelper::writeString(const char* key, const std::string* value) {
    writeKey(key);
    writeValue(*value);
}

void WriterHelper::writeBoolean(const char* key, const ViBoolean* value) {
    writeKey(key);
    writeValue(*value);
}

void WriterHelper::writeInt32Array(const std::vector<std::int32_t>& values) {
    writeArray(values);
}

void WriterHelper::writeInt64Array(const std::vector<std::int64_t>& values) {
    writeArray(values);
}

void WriterHelper::writeUInt32Array(const std::vector<std::uint32_t>& values) {
    writeArray(values);
}

void WriterHelper::writeReal64Array(const std::vector<double>& values) {
    writeArray(values);
}

void WriterHelper::writeStringArray(const std::vector<std::string>& values) {
    writeArray(values);
}

void WriterHelper::writeBooleanArray(const std::vector<ViBoolean>& values) {
    writeArray(values);
}

// Call it only inside an object, and follow it with exactly one value, object or array.
void WriterHelper::writeKey(const char* key) {
    writer_->Key(key);
}

void WriterHelper::startObject() {
    writer_->StartObject();
}

void WriterHelper::endObject() {
    writer_->EndObject();
}

void WriterHelper::startArray() {
    writer_->StartArray();
}

void WriterHelper::endArray() {
    writer_->EndArray();
}

}  // namespace impexp
