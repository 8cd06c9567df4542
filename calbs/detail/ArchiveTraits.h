#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <boost/serialization/level.hpp>
#include <boost/serialization/nvp.hpp>

#include "calbs/SerializationTraits.h"

// How the portable binary archive classifies a value: the same serialization traits that the XML
// archive reads, so both archives frame every type alike.
namespace calbs::detail {

template <class T>
struct IsNvp : std::false_type {};
template <class T>
struct IsNvp<boost::serialization::nvp<T>> : std::true_type {};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};

template <class T>
struct IsPair : std::false_type {};
template <class A, class B>
struct IsPair<std::pair<A, B>> : std::true_type {};

// char and unsigned char travel as one raw byte; every other integer (and bool) with the integer encoding.
template <class T>
inline constexpr bool kIsRawByte = std::is_same_v<T, char> || std::is_same_v<T, unsigned char>;

template <class T>
inline constexpr bool kIsEncodedInteger = std::is_integral_v<T> && !kIsRawByte<T>;

// A type with class information gets the two-value preamble the first time an archive meets it.
template <class T>
inline constexpr bool kHasClassInformation =
    boost::serialization::implementation_level<T>::value >= boost::serialization::object_class_info;

// Fewest bytes one element of a collection can occupy: bounds a stored count by the bytes left.
template <class T>
inline constexpr std::size_t kMinimumEncodedSize = std::is_floating_point_v<T> ? sizeof(T) : 1;

}  // namespace calbs::detail
