#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_set>

#include "calbs/ArchiveFormat.h"
#include "calbs/detail/ArchiveTraits.h"

namespace calbs {

// Writes values in the portable binary archive format to an output stream: integers (and bool) as a
// size byte and their magnitude bytes, floating-point values and text as raw bytes, and objects of types
// with class information after a preamble the first time the archive meets their type. Records take
// part through their member `serialize(archive, version)`, visiting name-value pairs whose names are not
// written.
//
// An archive belongs to the thread that created it. The stream must outlive it; the destructor flushes.
class portable_binary_oarchive {
public:
    // Writes the header (unless kNoHeader). Both endian flags throw portable_binary_oarchive_exception.
    explicit portable_binary_oarchive(std::ostream& stream, unsigned int flags = 0);
    portable_binary_oarchive(const portable_binary_oarchive&) = delete;
    portable_binary_oarchive& operator=(const portable_binary_oarchive&) = delete;
    ~portable_binary_oarchive();

    template <class T>
    portable_binary_oarchive& operator<<(const T& value) {
        save(value);
        return *this;
    }
    template <class T>
    portable_binary_oarchive& operator&(const T& value) {
        return *this << value;
    }

    // The encodings themselves. A stream that takes fewer bytes throws the library's output-stream error.
    void saveInteger(std::int64_t value);
    void saveBytes(const void* data, std::size_t size);
    void saveText(std::string_view text);

private:
    template <class T>
    void save(const T& value);
    template <class T>
    void saveObject(const T& object);
    template <class Collection>
    void saveCollection(const Collection& collection);

    std::streambuf* buffer_;
    unsigned int flags_;
    std::unordered_set<std::type_index> metTypes_;
};

template <class T>
void portable_binary_oarchive::save(const T& value) {
    if constexpr (detail::IsNvp<T>::value) {
        save(value.const_value());
    } else if constexpr (std::is_same_v<T, bool>) {
        saveInteger(value ? 1 : 0);
    } else if constexpr (detail::kIsRawByte<T> || std::is_floating_point_v<T>) {
        saveBytes(&value, sizeof value);
    } else if constexpr (detail::kIsEncodedInteger<T>) {
        // An unsigned 64-bit value with its top bit set is written as the negative number of the same bits.
        saveInteger(static_cast<std::int64_t>(value));
    } else if constexpr (std::is_same_v<T, std::string>) {
        saveText(value);
    } else {
        saveObject(value);
    }
}

template <class T>
void portable_binary_oarchive::saveObject(const T& object) {
    if constexpr (detail::kHasClassInformation<T>) {
        if (metTypes_.insert(typeid(T)).second) {
            saveInteger(0);  // tracking: records are never saved through pointers
            saveInteger(kClassVersion);
        }
    }
    if constexpr (detail::IsVector<T>::value || detail::IsMap<T>::value) {
        saveCollection(object);
    } else if constexpr (detail::IsPair<T>::value) {
        save(object.first);
        save(object.second);
    } else {
        // The serialization entry is shared with loading, hence not const.
        const_cast<T&>(object).serialize(*this, 0u);
    }
}

template <class Collection>
void portable_binary_oarchive::saveCollection(const Collection& collection) {
    saveInteger(static_cast<std::int64_t>(collection.size()));
    saveInteger(kItemVersion);
    for (const auto& element : collection)
        save(element);
}

}  // namespace calbs
