#pragma once

#include <dlfcn.h>

#include <gtest/gtest.h>

#include "platform/qxrelocations/testing/RelocationsTesting.h"
#include "tests/foundation/qxxlator/TempDirectory.h"

namespace qxplugintest {

// The driver plug-in, loaded once per process by its file name as an application loads it, after its
// shared-state directory was pointed at a folder of the test's own (the library reads where it is when it
// is loaded).
class LoadedPlugin {
public:
    static LoadedPlugin& get() {
        static LoadedPlugin plugin;
        return plugin;
    }
    template <class Function>
    Function* function(const char* name) {
        return reinterpret_cast<Function*>(::dlsym(handle_, name));
    }

private:
    LoadedPlugin() {
        qxrelocations::testing::relocate("sharedstatedir", sharedState_.path().string());
        handle_ = ::dlopen(QX_PLUGIN_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (!handle_)
            ADD_FAILURE() << ::dlerror();
    }

    qxxlator::test::TempDirectory sharedState_;
    void* handle_ = nullptr;
};

}  // namespace qxplugintest

// The plug-in's own definition of an exported function declared in the public header.
#define QX_PLUGIN(name) (*::qxplugintest::LoadedPlugin::get().function<decltype(::name)>(#name))
