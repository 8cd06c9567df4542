#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>

#include "calbs/ArchiveFormat.h"
#include "calbs/detail/ArchiveTraits.h"

namespace calbs {

// Reads the portable binary archive format from a byte range, mirroring portable_binary_oarchive. The
// stream alone (its header's flags byte) decides the byte order of integers.
//
// Every length and element count is checked against the bytes left before anything is allocated, so a
// corrupt input fails with the library's input-stream error instead of a huge allocation. Failures are
// boost::archive::archive_exception (input_stream_error, invalid_signature) or
// portable_binary_iarchive_exception (an integer wider than its target); the value being read is then
// left partly filled.
//
// An archive belongs to the thread that created it. The bytes must outlive it.
class portable_binary_iarchive {
public:
    // Reads and checks the header (unless kNoHeader).
    explicit portable_binary_iarchive(std::span<const char> bytes, unsigned int flags = 0);
    portable_binary_iarchive(const portable_binary_iarchive&) = delete;
    portable_binary_iarchive& operator=(const portable_binary_iarchive&) = delete;

    template <class T>
    portable_binary_iarchive& operator>>(T& value) {
        load(value);
        return *this;
    }
    template <class T>
    portable_binary_iarchive& operator&(T& value) {
        return *this >> value;
    }

    // The encodings themselves; `width` is the size in bytes of the value's target type.
    std::int64_t loadInteger(std::size_t width);
    void loadBytes(void* data, std::size_t size);
    void loadText(std::string& text);

    std::size_t bytesLeft() const { return bytes_.size() - position_; }

private:
    template <class T>
    void load(T& value);
    template <class T>
    void loadObject(T& object);
    // Reads the preamble of T's first object; answers false when the object is a reference to one already
    // read (only archives with tracking switched on, which no writer here produces, hold references).
    template <class T>
    bool beginObject();
    template <class Element>
    std::size_t loadCount();
    template <class Vector>
    void loadVector(Vector& vector);
    template <class Map>
    void loadMap(Map& map);

    void readHeader();
    [[noreturn]] static void throwInputStreamError();
    bool isReferenceToLoadedObject();

    std::span<const char> bytes_;
    std::size_t position_ = 0;
    unsigned int flags_ = 0;
    std::unordered_map<std::type_index, bool> trackingOfMetTypes_;
    std::uint64_t trackedObjectCount_ = 0;
};

template <class T>
void portable_binary_iarchive::load(T& value) {
    if constexpr (detail::IsNvp<std::remove_const_t<T>>::value) {
        load(value.value());
    } else if constexpr (std::is_same_v<T, bool>) {
        value = loadInteger(sizeof(bool)) != 0;
    } else if constexpr (detail::kIsRawByte<T> || std::is_floating_point_v<T>) {
        loadBytes(&value, sizeof value);
    } else if constexpr (detail::kIsEncodedInteger<T>) {
        value = static_cast<T>(loadInteger(sizeof(T)));
    } else if constexpr (std::is_same_v<T, std::string>) {
        loadText(value);
    } else {
        loadObject(value);
    }
}

template <class T>
bool portable_binary_iarchive::beginObject() {
    if constexpr (detail::kHasClassInformation<T>) {
        auto [met, first] = trackingOfMetTypes_.try_emplace(typeid(T), false);
        if (first) {
            met->second = loadInteger(kTrackingWidth) != 0;
            loadInteger(kClassVersionWidth);  // every version is read the same way
        }
        if (met->second)
            return !isReferenceToLoadedObject();
    }
    return true;
}

template <class T>
void portable_binary_iarchive::loadObject(T& object) {
    if (!beginObject<T>())
        return;
    if constexpr (detail::IsVector<T>::value) {
        loadVector(object);
    } else if constexpr (detail::IsMap<T>::value) {
        loadMap(object);
    } else if constexpr (detail::IsPair<T>::value) {
        load(object.first);
        load(object.second);
    } else {
        object.serialize(*this, 0u);
    }
}

template <class Element>
std::size_t portable_binary_iarchive::loadCount() {
    const auto count = static_cast<std::uint64_t>(loadInteger(kCountWidth));
    loadInteger(kItemVersionWidth);
    if (count > bytesLeft() / detail::kMinimumEncodedSize<Element>)
        throwInputStreamError();
    return static_cast<std::size_t>(count);
}

template <class Vector>
void portable_binary_iarchive::loadVector(Vector& vector) {
    const std::size_t count = loadCount<typename Vector::value_type>();
    vector.clear();
    // Grows with the elements actually read, never ahead of the data.
    for (std::size_t i = 0; i < count; ++i)
        load(vector.emplace_back());
}

template <class Map>
void portable_binary_iarchive::loadMap(Map& map) {
    using Entry = typename Map::value_type;  // pair<const key, value>: the type the writer framed
    const std::size_t count = loadCount<Entry>();
    map.clear();
    for (std::size_t i = 0; i < count; ++i) {
        if (!beginObject<Entry>())
            continue;
        std::pair<typename Map::key_type, typename Map::mapped_type> entry{};
        load(entry.first);
        load(entry.second);
        map.insert(entry);  // a repeated key keeps the first entry
    }
}

}  // namespace calbs
