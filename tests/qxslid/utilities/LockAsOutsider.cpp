// A user outside the group of a shared state: lock-as-outsider <shared-state folder>. Run by root, it
// becomes the user "nobody" (no supplementary groups), opens the cross-process mutex "outsider" in that
// folder and writes the status detail of the open on its output. Exits 0 when it could become nobody.
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdio>

#include "foundation/qxsysq/testing/InstallDirectoriesTesting.h"
#include "platform/qxrelocations/testing/RelocationsTesting.h"
#include "qxslid/utilities/MutexCrossProcess.h"

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    const passwd* nobody = ::getpwnam("nobody");
    if (nobody == nullptr || ::setgroups(0, nullptr) != 0 ||
        ::setresgid(nobody->pw_gid, nobody->pw_gid, nobody->pw_gid) != 0 ||
        ::setresuid(nobody->pw_uid, nobody->pw_uid, nobody->pw_uid) != 0)
        return 3;
    qxrelocations::testing::relocate("sharedstatedir", argv[1]);
    qxsysq::testing::rebuildRelocationTable();
    qxerr::Status status;
    const qxslid::MutexCrossProcess mutex("outsider", status);
    std::fputs(status.detailText(), stdout);
    return 0;
}
