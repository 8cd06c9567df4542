#pragma once

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <boost/noncopyable.hpp>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ivi/IviTypes.h"

namespace impexp {

// The pretty printer of a document: three spaces per level, every member and element on its own line,
// numbers at full precision.
using DocumentWriter = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

// Typed key and value writes into a document writer, which it does not own. Keys and strings end at
// their first NUL. A value the writer cannot represent (a ViReal64 that is not finite) must not reach
// it: the writer would leave the key without a value.
class WriterHelper : private boost::noncopyable {
public:
    explicit WriterHelper(DocumentWriter& writer) : writer_(&writer) {}

    void writeInt32(const char* key, const std::int32_t* value);
    void writeInt64(const char* key, const std::int64_t* value);
    void writeUInt32(const char* key, const std::uint32_t* value);
    void writeReal64(const char* key, const double* value);
    void writeString(const char* key, const std::string* value);
    void writeBoolean(const char* key, const ViBoolean* value);

    void writeInt32Array(const std::vector<std::int32_t>& values);
    void writeInt64Array(const std::vector<std::int64_t>& values);
    void writeUInt32Array(const std::vector<std::uint32_t>& values);
    void writeReal64Array(const std::vector<double>& values);
    void writeStringArray(const std::vector<std::string>& values);
    void writeBooleanArray(const std::vector<ViBoolean>& values);

    // The key alone; the next value, object or array belongs to it.
    void writeKey(const char* key);
    void startObject();
    void endObject();
    void startArray();
    void endArray();

private:
    void writeValue(std::int32_t value) { writer_->Int(value); }
    void writeValue(std::int64_t value) { writer_->Int64(value); }
    void writeValue(std::uint32_t value) { writer_->Uint(value); }
    void writeValue(double value) { writer_->Double(value); }
    void writeValue(const std::string& value) { writer_->String(value.c_str()); }
    void writeValue(ViBoolean value) { writer_->Bool(value != VI_FALSE); }
    template <class T>
    void writeArray(const std::vector<T>& values);

    DocumentWriter* writer_;
};

}  // namespace impexp
