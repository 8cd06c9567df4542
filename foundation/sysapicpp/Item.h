#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "foundation/sysapicpp/CQXComPtr.h"
#include "foundation/sysapicpp/SharedPtrHelper.h"
#include "platform/qxsysapi/qxsysapi.h"

namespace sysapicpp {

class PropertyBagHandle;

using TagList = std::vector<std::uint32_t>;
using TagSet = std::set<std::uint32_t>;

// An item of the expert. Every operation that an item does not override answers "not supported"
// (NotImplException). Texts are UTF-8; `text` parameters are the caller's out text.
class Item {
public:
    virtual ~Item() = default;
    // The name under which the service knows the item.
    virtual std::string getName() const = 0;
    // Drops values read before a change of the item.
    virtual void invalidate() = 0;

    // 0 not provided, 1 provided, 2 provided once requestUpdate refreshed it.
    virtual std::int32_t providesProperty(std::uint32_t tag);
    virtual void load();
    // True when a refreshed value changed.
    virtual bool requestUpdate(const TagList& tags);
    // A new bag with every property of the item.
    virtual CQXComPtr<IzySysPropertyBag4> getProperties();
    virtual void rename(const std::string& newAlias, std::int32_t flags, std::string& otherName);
    virtual void checkProperties(const PropertyBagHandle& bag, const TagList& tags, TagSet& accepted,
                                 std::string& text);
    virtual void setProperties(const PropertyBagHandle& bag, const TagList& tags, std::int32_t& report,
                               std::string& text);
    virtual void reset(std::uint32_t mode, std::int32_t& result, std::string& text);
    virtual void selfTest(std::uint32_t mode, std::string& text);
    virtual void selfCalibrate(std::string& text);
    virtual std::string updateFirmware(bool flag, std::uint32_t value);
    virtual void updateFirmwareFromImage(const std::string& text1, bool flag, const std::string& text2,
                                         CQXComPtr<IzySysFirmwareImage>& image, bool& result);
    virtual void updateFirmwareToVersion(const std::string& text1, bool flag, const std::string& version,
                                         std::int32_t& result);
    virtual void firmwareRequest4(const std::string& text);
    virtual void firmwareRequest5(std::int32_t& value1, std::int32_t& value2, std::string& text);
};

using ItemHolder = CQXComPtr<SharedPtrHelper<Item>>;

// Names and builds the expert's items.
class ItemFactory {
public:
    virtual std::vector<std::string> getItemNames() = 0;
    // One holder per item built for the names (an item may be missing when its board is gone).
    virtual std::vector<ItemHolder> createItems(const std::vector<std::string>& names) = 0;

protected:
    ~ItemFactory() = default;
};

}  // namespace sysapicpp
