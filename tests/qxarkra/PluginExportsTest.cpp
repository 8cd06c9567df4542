/*
 * Compares the names generated from the export list with the symbols that nm finds in the built
 * plugin library. The check runs both ways: a listed function must be exported, and an exported
 * name starting with qxroco_ must be listed.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>

#include "qxarkra/routingAdaptorInterface/RoutingAdaptorExportTable.h"

namespace {

std::set<std::string> exportedNames() {
    std::set<std::string> names;
    // If popen fails the pointer is null, pclose is not run and the set stays empty, so the
    // lookups for the listed names fail.
    std::unique_ptr<FILE, int (*)(FILE*)> listing(popen("nm -D --defined-only " QX_PLUGIN_LIBRARY, "r"),
                                                  pclose);
    char line[512];
    while (listing && std::fgets(line, sizeof line, listing.get())) {
        std::string text(line);
        text.erase(text.find_last_not_of('\n') + 1);
        // Keeps what follows the last space, so "0000 T name" gives "name"; without a space, npos
        // + 1 wraps to 0 and keeps the whole line.
        names.insert(text.substr(text.rfind(' ') + 1));
    }
    return names;
}

#define QX_RA_NAME(frame, Result, name, parameters, ...) "qxroco_ra_qx6634qxfgenplugin_" #name,
const std::set<std::string> kRoutingAdaptorFunctions = {QXROCO_RA_EXPORTS(QX_RA_NAME)};
#undef QX_RA_NAME

TEST(PluginExportsTest, TheTwentyTwoRoutingAdaptorFunctionsLeaveTheLibrary) {
    EXPECT_EQ(kRoutingAdaptorFunctions.size(), 22u);
    const std::set<std::string> exported = exportedNames();
    for (const std::string& name : kRoutingAdaptorFunctions)
        EXPECT_TRUE(exported.count(name)) << name;
    for (const std::string& name : exported) {
        if (name.starts_with("qxroco_")) {
            EXPECT_TRUE(kRoutingAdaptorFunctions.count(name)) << name;
        }
    }
}

}  // namespace
