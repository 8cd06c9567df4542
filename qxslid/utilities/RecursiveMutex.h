#pragma once

#include <pthread.h>

namespace qxslid {

// Initialises a process-local mutex of the recursive type with priority inheritance; false when that
// fails (the mutex is then not to be used or destroyed).
bool initRecursiveMutex(pthread_mutex_t& mutex);

}  // namespace qxslid
