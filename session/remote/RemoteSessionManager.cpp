/*
 * Builds the entry point names by appending fixed suffixes to the prefix and keeps them with the
 * session's texts, while the operations use none of it.
 */
#include "session/remote/RemoteSessionManager.h"

namespace nQXMIRemote100 {
namespace {

// A std::string cannot be built from null; a null prefix leaves the bare suffixes.
std::string textOf(const char* text) {
    return text ? text : "";
}

}  // namespace

RemoteSessionManager::RemoteSessionManager(std::int32_t session, const char* resourceName,
                                           const char* libraryName, const char* prefix)
    : session_(session),
      resourceName_(textOf(resourceName)),
      libraryName_(textOf(libraryName)),
      allocateName_(textOf(prefix) + "AllocateServer"),
      freeName_(textOf(prefix) + "FreeServer"),
      revokeName_(textOf(prefix) + "RevokeControl") {}

void RemoteSessionManager::allocateServer(bool, bool) {}

void RemoteSessionManager::freeServer() {}

void RemoteSessionManager::revokeControl() {
    freeServer();
}

}  // namespace nQXMIRemote100
