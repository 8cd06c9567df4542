/*
 * Turns option text into a list of items, merges two such lists and writes a list back as text.
 * parseOptionString() cuts the text at commas and passes each piece to parseItem(), which finds
 * the name in kOptions, checks the value and appends the item. DriverSetup is treated apart at
 * each stage, because its value may itself contain commas.
 */
#include "platform/ivi/detail/OptionString.h"

#include <algorithm>

#include "platform/ivi/detail/ErrorInfo.h"
#include "platform/ivi/detail/Text.h"
#include "platform/ivi/detail/Value.h"

namespace iviengine {
namespace {

struct OptionRow {
    const char* name;
    ViAttr attributeId;
};

constexpr OptionRow kOptions[] = {
    {"RangeCheck", IVI_ATTR_RANGE_CHECK},
    {"QueryInstrStatus", IVI_ATTR_QUERY_INSTRUMENT_STATUS},
    {"Cache", IVI_ATTR_CACHE},
    {"Simulate", IVI_ATTR_SIMULATE},
    {"RecordCoercions", IVI_ATTR_RECORD_COERCIONS},
    {"InterchangeCheck", IVI_ATTR_INTERCHANGE_CHECK},
    {"DriverSetup", IVI_ATTR_DRIVER_SETUP},
};

const OptionRow* findOption(std::string_view name) {
    for (const OptionRow& row : kOptions) {
        if (equalsIgnoringCase(row.name, name))
            return &row;
    }
    return nullptr;
}

// The refusal of an item, recorded as the calling thread's error information with what the item gave.
ViStatus refuseItem(ViStatus refusal, const char* what, std::string_view given) {
    const std::string elaboration = std::string(what) + ": '" + std::string(given) + "'";
    threadErrorInfo().set(true, refusal, VI_SUCCESS, elaboration.c_str());
    return refusal;
}

ViStatus parseItem(std::string_view item, std::vector<OptionItem>& items) {
    const std::size_t equals = item.find('=');
    // Without an '=' the position is npos and substr() yields the whole item, so the refusal below
    // can still quote the name.
    const std::string_view name = trim(item.substr(0, equals));
    if (name.empty())
        return IVI_ERROR_MISSING_OPTION_NAME;
    const OptionRow* row = findOption(name);
    if (row == nullptr)
        return refuseItem(IVI_ERROR_BAD_OPTION_NAME, "Option name", name);
    const std::string_view value = equals == std::string_view::npos ? "" : trim(item.substr(equals + 1));
    // "DriverSetup=" passes with an empty value, but "DriverSetup" without the '=' is refused like
    // the other options.
    if (equals == std::string_view::npos || (value.empty() && row->attributeId != IVI_ATTR_DRIVER_SETUP))
        return refuseItem(IVI_ERROR_MISSING_OPTION_VALUE, "Option name", name);
    Value parsed;
    // The parsed value serves only as a check; the item keeps the text as it was given.
    if (row->attributeId != IVI_ATTR_DRIVER_SETUP && !parseValue(IVI_VAL_BOOLEAN, value, parsed))
        return refuseItem(IVI_ERROR_BAD_OPTION_VALUE, (std::string(row->name) + " value").c_str(), value);
    items.push_back(OptionItem{row->name, std::string(value), row->attributeId});
    return VI_SUCCESS;
}

bool startsWithDriverSetup(std::string_view item) {
    const std::size_t equals = item.find('=');
    return equals != std::string_view::npos &&
           equalsIgnoringCase(trim(item.substr(0, equals)), "DriverSetup");
}

}  // namespace

ViStatus parseOptionString(std::string_view text, std::vector<OptionItem>& items) {
    items.clear();
    while (!trim(text).empty()) {
        const std::size_t comma = text.find(',');
        // Tested anew for the remaining text on each round: "Cache=1, DriverSetup=a,b" gives
        // "Cache=1" first and then "DriverSetup=a,b" whole.
        const bool rest = startsWithDriverSetup(text) || comma == std::string_view::npos;
        const std::string_view item = rest ? text : text.substr(0, comma);
        // Blank pieces, as in "Cache=1,,Simulate=0", are skipped without an error.
        if (!trim(item).empty()) {
            // Items accepted before the refused one stay in the list, so callers must go by the
            // status.
            if (ViStatus status = parseItem(item, items); status < 0)
                return status;
        }
        text = rest ? std::string_view{} : text.substr(comma + 1);
    }
    return VI_SUCCESS;
}

std::vector<OptionItem> mergeOptions(const std::vector<OptionItem>& base,
                                     const std::vector<OptionItem>& overrides) {
    std::vector<OptionItem> merged;
    for (const auto* list : {&base, &overrides}) {
        for (const OptionItem& item : *list) {
            auto same = [&](const OptionItem& other) { return other.attributeId == item.attributeId; };
            // Dropping the earlier item also settles repetitions inside one list, not just between
            // the two.
            merged.erase(std::remove_if(merged.begin(), merged.end(), same), merged.end());
            merged.push_back(item);
        }
    }
    auto driverSetupLast = [](const OptionItem& a, const OptionItem& b) {
        return a.attributeId != IVI_ATTR_DRIVER_SETUP && b.attributeId == IVI_ATTR_DRIVER_SETUP;
    };
    // DriverSetup has to come last: if formatted as "DriverSetup=a, Cache=1", a later parse would
    // take "a, Cache=1" as its value. The stable sort leaves the other items in merge order.
    std::stable_sort(merged.begin(), merged.end(), driverSetupLast);
    return merged;
}

std::string formatOptions(const std::vector<OptionItem>& items) {
    std::string text;
    for (const OptionItem& item : items) {
        if (!text.empty())
            text += ", ";
        text += item.name + "=" + item.value;
    }
    return text;
}

}  // namespace iviengine
