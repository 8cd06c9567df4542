#pragma once

// The driver plug-in as an application meets it: the shared library loaded by its file name, once per
// process, after its shared-state directory was pointed at a folder of the test's own and its
// system-configuration directory at the build tree's, whose share.dir names the error-explanation files
// the build wrote (the library reads where it is when it is loaded). QX_PLUGIN_LIBRARY names the file.
#include <dlfcn.h>

#include <string>

#include <gtest/gtest.h>

#include "api/include/qxFgenVelmar.h"
#include "platform/qxrelocations/testing/RelocationsTesting.h"
#include "platform/qxsysapi/testing/QxSysApiTesting.h"
#include "tests/foundation/qxxlator/TempDirectory.h"
#include "tests/support/SimulatedSession.h"

namespace qxtest {

class LoadedPlugin {
public:
    static LoadedPlugin& get() {
        static LoadedPlugin plugin;
        return plugin;
    }
    template <class Function>
    Function* function(const char* name) {
        auto* found = reinterpret_cast<Function*>(::dlsym(handle_, name));
        if (!found)
            ADD_FAILURE() << name << " is not exported";
        return found;
    }

private:
    LoadedPlugin() {
        qxrelocations::testing::relocate("sharedstatedir", sharedState_.path().string());
        qxrelocations::testing::relocate("sysconfdir", QX_BUILD_SYSCONFDIR);
        handle_ = ::dlopen(QX_PLUGIN_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (!handle_)
            ADD_FAILURE() << ::dlerror();
    }

    qxxlator::test::TempDirectory sharedState_;
    void* handle_ = nullptr;
};

}  // namespace qxtest

// The exported function `name` of the loaded plug-in, typed as the public header declares it.
#define QX_PLUGIN(name) (*qxtest::LoadedPlugin::get().function<decltype(::name)>(#name))

namespace qxtest {

// Sessions opened and closed through the loaded plug-in's exported functions.
struct PluginExports {
    static ViStatus open(const char* resourceName, const char* optionString, ViSession* vi) {
        return QX_PLUGIN(qxFgenVelmar_InitWithOptions)(const_cast<ViRsrc>(resourceName), VI_FALSE, VI_FALSE,
                                                       optionString, vi);
    }
    static void close(ViSession vi) { QX_PLUGIN(qxFgenVelmar_close)(vi); }
};

using PluginSessionTest = SimulatedSessionTest<PluginExports>;

// The error GetError reads (and clears) for the handle: its code into `code`, and its whole text.
inline std::string errorText(ViSession vi, ViStatus& code) {
    const ViInt32 size = QX_PLUGIN(qxFgenVelmar_GetError)(vi, &code, 0, VI_NULL);
    std::string text(size > 0 ? static_cast<std::size_t>(size) : 1u, '\0');
    QX_PLUGIN(qxFgenVelmar_GetError)(vi, &code, static_cast<ViInt32>(text.size()), text.data());
    text.resize(std::char_traits<char>::length(text.c_str()));
    return text;
}

}  // namespace qxtest
