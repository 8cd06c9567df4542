/*
 * Sets up a recursive pthread mutex with priority inheritance through a temporary attributes
 * object.
 */
#include "qxslid/utilities/RecursiveMutex.h"

namespace qxslid {

bool initRecursiveMutex(pthread_mutex_t& mutex) {
    pthread_mutexattr_t attributes;
    if (::pthread_mutexattr_init(&attributes) != 0)
        return false;
    // The first refused step skips the rest; the attributes are destroyed either way.
    const bool created = ::pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE) == 0 &&
                         ::pthread_mutexattr_setprotocol(&attributes, PTHREAD_PRIO_INHERIT) == 0 &&
                         ::pthread_mutex_init(&mutex, &attributes) == 0;
    ::pthread_mutexattr_destroy(&attributes);
    return created;
}

}  // namespace qxslid
