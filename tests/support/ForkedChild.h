#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qxtest {

// What `check` answers in a child made by fork. The child ends by SIGKILL once it has answered, so that
// nothing of an exit runs in it: neither the program's exit handlers nor a sanitizer's report on the
// threads of its parent, which it inherits as ended without a join.
template <typename Check>
bool answerInForkedChild(Check check) {
    int ends[2];
    if (::pipe(ends) != 0)
        return false;
    const pid_t child = ::fork();
    if (child == 0) {
        const char answer = check() ? 1 : 0;
        (void)!::write(ends[1], &answer, 1);
        ::kill(::getpid(), SIGKILL);
    }
    ::close(ends[1]);
    char answer = 0;
    const bool answered = child > 0 && ::read(ends[0], &answer, 1) == 1;
    ::close(ends[0]);
    if (child > 0)
        ::waitpid(child, nullptr, 0);
    return answered && answer == 1;
}

}  // namespace qxtest
