/*
 * Keeps whatever run() throws from reaching the thread running it.
 */
#include "foundation/sysapicpp/Task.h"

namespace sysapicpp {

void Task::runNoThrow() noexcept {
    try {
        run();
    } catch (...) {
    }
}

}  // namespace sysapicpp
