#pragma once

#include <boost/noncopyable.hpp>
#include <string>

#include "impexp/importexport/GetAttributeHelperInterface.h"
#include "impexp/importexport/IviAttributeInterface.h"
#include "miivi/iviwrapper/IviWrapperInterface.h"

namespace impexp {

// One attribute value of a live session: names, types and authorship come from the IVI engine, values
// are read through the value reader and written through the engine as a direct user call. Nothing is
// cached. The adapter and the reader are not owned and must outlive the facade. Made for the seven
// value types of IviValueTypes.def.
template <class T>
class AttributeFacade : public IviAttributeInterface<T>, private boost::noncopyable {
public:
    // Raises 0xBFFA000C when the engine reports the attribute unavailable and 0xBFFA0046 when the
    // engine does not accept the channel for it (a warning included).
    AttributeFacade(miivi::IviWrapperInterface& wrapper, GetAttributeHelperInterface& reader,
                    const AttributeKey& key);

    AttributeKey getKey() const override;
    std::string getName() const override;
    ViInt32 getType() const override;
    bool wasSetByUser() const override;
    T getValue() const override;
    void setValue(const T& value) override;

private:
    miivi::IviWrapperInterface* wrapper_;
    GetAttributeHelperInterface* reader_;
    ViAttr id_;
    std::string channel_;
};

}  // namespace impexp
