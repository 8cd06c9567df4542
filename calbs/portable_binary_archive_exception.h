#pragma once

#include <cstdint>

#include <boost/archive/archive_exception.hpp>

// The two exceptions of the portable binary archive. Every other archive failure (stream too short or
// refusing bytes, wrong signature) is the serialization library's own archive_exception.
namespace calbs {

class portable_binary_oarchive_exception : public boost::archive::archive_exception {
public:
    enum exception_code : std::int32_t { invalid_flags = 0 };

    explicit portable_binary_oarchive_exception(exception_code code);
    const char* what() const noexcept override;

    exception_code portableCode;
};

class portable_binary_iarchive_exception : public boost::archive::archive_exception {
public:
    enum exception_code : std::int32_t { incompatible_integer_size = 0 };

    explicit portable_binary_iarchive_exception(exception_code code);
    const char* what() const noexcept override;

    exception_code portableCode;
};

}  // namespace calbs
