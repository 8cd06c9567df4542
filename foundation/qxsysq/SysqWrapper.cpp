/*
 * Serves the installation directories through the wrapper object by forwarding to the free
 * functions of the namespace. Each method hands the free function of the same name to answer(),
 * which turns its output parameter into a return value. The object keeps no state of its own, so
 * an answer comes straight from the function behind it.
 */
#include "foundation/qxsysq/SysqWrapper.h"

#include "foundation/qxsysq/InstallDirectories.h"

namespace qxsysq {
namespace {

// The getter fills a local string that is returned by value, so the caller owns the result. An
// exception from the getter passes through to the caller.
std::string answer(void (*getter)(std::string&)) {
    std::string directory;
    getter(directory);
    return directory;
}

}  // namespace

// The qualification with qxsysq:: is needed here and in the methods below: inside the class the
// bare name would find the member function, not the free one.
std::string SysqWrapper_Linux::getPrefixDir() const {
    return answer(qxsysq::getPrefixDir);
}
std::string SysqWrapper_Linux::getExecPrefixDir() const {
    return answer(qxsysq::getExecPrefixDir);
}
std::string SysqWrapper_Linux::getBinDir() const {
    return answer(qxsysq::getBinDir);
}
std::string SysqWrapper_Linux::getSbinDir() const {
    return answer(qxsysq::getSbinDir);
}
std::string SysqWrapper_Linux::getLibDir() const {
    return answer(qxsysq::getLibDir);
}
std::string SysqWrapper_Linux::getLib32Dir() const {
    return answer(qxsysq::getLib32Dir);
}
std::string SysqWrapper_Linux::getLib64Dir() const {
    return answer(qxsysq::getLib64Dir);
}
std::string SysqWrapper_Linux::getNativeLibDir() const {
    return answer(qxsysq::getNativeLibDir);
}
std::string SysqWrapper_Linux::getMultiarchLibDir() const {
    return answer(qxsysq::getMultiarchLibDir);
}
std::string SysqWrapper_Linux::getLibexecDir() const {
    return answer(qxsysq::getLibexecDir);
}
std::string SysqWrapper_Linux::getSharedStateDir() const {
    return answer(qxsysq::getSharedStateDir);
}
std::string SysqWrapper_Linux::getDataRootDir() const {
    return answer(qxsysq::getDataRootDir);
}
std::string SysqWrapper_Linux::getDataDir() const {
    return answer(qxsysq::getDataDir);
}
std::string SysqWrapper_Linux::getSysconfDir() const {
    return answer(qxsysq::getSysconfDir);
}
std::string SysqWrapper_Linux::getLocalStateDir() const {
    return answer(qxsysq::getLocalStateDir);
}
std::string SysqWrapper_Linux::getRunStateDir() const {
    return answer(qxsysq::getRunStateDir);
}
std::string SysqWrapper_Linux::getIncludeDir() const {
    return answer(qxsysq::getIncludeDir);
}
std::string SysqWrapper_Linux::getDocDir() const {
    return answer(qxsysq::getDocDir);
}
std::string SysqWrapper_Linux::getInitdDir() const {
    return answer(qxsysq::getInitdDir);
}

}  // namespace qxsysq
