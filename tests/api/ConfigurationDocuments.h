#pragma once

// Attribute-configuration documents of a session of the loaded plug-in, exported and imported through its
// buffer functions, as the tests of the import and export share them.
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "tests/api/LoadedPlugin.h"

namespace qxtest {

inline std::string withoutTimeStampOf(const std::string& text) {
    return std::regex_replace(text, std::regex(R"("timeStamp": "[^"]*")"), R"("timeStamp": "")");
}

// The session's export, or "" with a failure naming the refusal.
inline std::string exportDocument(ViSession vi) {
    const ViInt32 size = QX_PLUGIN(qxFgenVelmar_ExportAttributeConfigurationBuffer)(vi, 0, nullptr);
    if (size <= 0) {
        ViStatus code = 0;
        ADD_FAILURE() << "export answered " << size << ": " << errorText(vi, code);
        return {};
    }
    std::string buffer(static_cast<std::size_t>(size), '#');
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_ExportAttributeConfigurationBuffer)(vi, size, buffer.data()),
              VI_SUCCESS);
    buffer.pop_back();
    return buffer;
}

inline ViStatus importDocument(ViSession vi, const std::string& text) {
    return QX_PLUGIN(qxFgenVelmar_ImportAttributeConfigurationBuffer)(vi, static_cast<ViInt32>(text.size()),
                                                                      text.c_str());
}

}  // namespace qxtest
