/*
 * Gives the archive's two exceptions their messages and keeps their specific reason in
 * portableCode.
 */
#include "calbs/portable_binary_archive_exception.h"

namespace calbs {

// The base class receives the generic other_exception, so a handler that looks only at the
// library's code cannot tell this failure apart; it must read portableCode.
portable_binary_oarchive_exception::portable_binary_oarchive_exception(exception_code code)
    : boost::archive::archive_exception(other_exception), portableCode(code) {}

const char* portable_binary_oarchive_exception::what() const noexcept {
    return portableCode == invalid_flags ? "cannot be both big and little endian" : "programmer error";
}

portable_binary_iarchive_exception::portable_binary_iarchive_exception(exception_code code)
    : boost::archive::archive_exception(other_exception), portableCode(code) {}

const char* portable_binary_iarchive_exception::what() const noexcept {
    return portableCode == incompatible_integer_size ? "integer cannot be represented"
                                                     : boost::archive::archive_exception::what();
}

}  // namespace calbs
