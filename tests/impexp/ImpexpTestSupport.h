#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "impexp/importexport/GetAttributeHelperInterface.h"
#include "impexp/importexport/JSONAttributeContainer.h"
#include "impexp/importexport/JSONAttributeFacadeFactory.h"
#include "impexp/importexport/JSONAttributeIterator.h"
#include "miivi/attributes/AttributeAccess.h"
#include "miivi/iviwrapper/IviWrapper.h"
#include "tests/miivi/MiiviTestSupport.h"

namespace impexptest {

using miivitest::EngineSession;
using miivitest::thrownBy;

constexpr ViAttr kFirstAttr = IVI_SPECIFIC_PUBLIC_ATTR_BASE + 1;

// A value reader that answers one fixed value per type and records "<type suffix> <channel> <id>".
class RecordingReader : public impexp::GetAttributeHelperInterface {
public:
    std::vector<std::string> calls;
    std::tuple<ViInt32, ViInt64, ViReal64, std::string, ViAddr, ViSession, ViBoolean> values{
        -7, 1LL << 40, 2.5, "text", &calls, 0xFFFFFFF0u, VI_TRUE};

#define IMPEXP_IVI_VALUE_TYPE(Type, Suffix, typeCode)                                                     \
    void getAttribute##Suffix(miivi::IviWrapperInterface&, ViConstString channel, ViAttr id, Type& value) \
        override {                                                                                        \
        calls.push_back(#Suffix " " + std::string(channel) + " " + std::to_string(id));                   \
        value = std::get<Type>(values);                                                                   \
    }
#include "impexp/importexport/IviValueTypes.def"
#undef IMPEXP_IVI_VALUE_TYPE
};

// An engine session with the channel table "0,1" and its adapter.
struct ChannelSession {
    EngineSession vi;
    miivi::IviWrapper wrapper{vi};

    ChannelSession() { EXPECT_EQ(Ivi_BuildChannelTable(vi, "0,1", VI_FALSE, VI_NULL), VI_SUCCESS); }
};

// Registers an attribute whose value the engine holds; on "Channel" when repCapName is given.
template <class T>
void addEngineAttribute(miivi::IviWrapperInterface& wrapper, ViAttr id, T defaultValue,
                        IviAttrFlags flags = 0, const char* repCapName = nullptr) {
    const std::string name = "ATTR_" + std::to_string(id);
    if constexpr (std::is_same_v<T, ViConstString>)
        defaultValue = defaultValue ? defaultValue : "";
    auto add = [&](auto... extra) {
        if (repCapName)
            miivi::addAttribute<T>(wrapper, repCapName, id, name.c_str(), defaultValue, flags, nullptr,
                                   nullptr, extra...);
        else
            miivi::addAttribute<T>(wrapper, id, name.c_str(), defaultValue, flags, nullptr, nullptr,
                                   extra...);
    };
    if constexpr (std::is_same_v<T, ViReal64>)
        add(IviRangeTablePtr{}, 0);
    else if constexpr (std::is_same_v<T, ViInt32> || std::is_same_v<T, ViInt64>)
        add(IviRangeTablePtr{});
    else
        add();
}

// A document's attribute list with its container and facade factory.
struct Document {
    impexp::JSONAttributeList attributes;
    impexp::JSONAttributeContainer container{attributes};
    impexp::JSONAttributeFacadeFactory factory{container};

    impexp::JSONAttributeIterator begin() const { return {container, factory, 0}; }
    impexp::JSONAttributeIterator end() const {
        return {container, factory, impexp::JSONAttributeIterator::kEndPosition};
    }
    // "<id>/<channel>" of every element, by position.
    std::vector<std::string> keys() const {
        std::vector<std::string> keys;
        for (std::size_t i = 0; i < container.size(); ++i) {
            const impexp::AttributeKey key = container.getKeyAt(i);
            keys.push_back(std::to_string(key.id) + "/" + key.channel);
        }
        return keys;
    }
};

// Makes every attribute the engine itself defines unwritable by the user, so that only the attributes a
// test registers can be exported.
inline void hideEngineAttributes(ViSession vi) {
    ViInt32 count = 0;
    ASSERT_EQ(Ivi_GetNumAttributes(vi, &count), VI_SUCCESS);
    for (ViInt32 i = 1; i <= count; ++i) {
        ViAttr id = 0;
        IviAttrFlags flags = 0;
        ASSERT_EQ(Ivi_GetNthAttribute(vi, i, &id), VI_SUCCESS);
        ASSERT_EQ(Ivi_GetAttributeFlags(vi, id, &flags), VI_SUCCESS);
        if (id < IVI_SPECIFIC_PUBLIC_ATTR_BASE) {
            ASSERT_EQ(Ivi_SetAttributeFlags(vi, id, flags | IVI_VAL_NOT_USER_WRITABLE), VI_SUCCESS) << id;
        }
    }
}

// The status detail's text of an exception.
inline std::string detailOf(const qxerr::Exception& exception) {
    return exception.status().detailText();
}

// `action` raises 0xBFFA000C naming the attribute id.
inline void expectInvalidAttribute(const std::function<void()>& action, ViAttr id) {
    const qxerr::Exception error = thrownBy(action);
    EXPECT_EQ(error.code(), static_cast<ViStatus>(0xBFFA000C));
    EXPECT_THAT(detailOf(error),
                ::testing::HasSubstr(R"({"type":"usage","usage":"kUsageTypeAttributeId","value":)" +
                                     std::to_string(id) + R"(,"value_type":"uint32_t"})"));
}

}  // namespace impexptest
