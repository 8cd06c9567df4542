#include "impexp/importexport/SessionAttributeIdIterator.h"

#include <algorithm>
#include <array>

namespace impexp {
namespace {

// Flags of attributes that cannot be both read back and written by the user.
constexpr IviAttrFlags kUnsavableFlags =
    IVI_VAL_NOT_READABLE | IVI_VAL_NOT_WRITABLE | IVI_VAL_NOT_USER_READABLE | IVI_VAL_NOT_USER_WRITABLE;

// The engine's user options, which belong to how a session is opened, not to its configuration.
constexpr std::array<ViAttr, 7> kUserOptions = {
    IVI_ATTR_RANGE_CHECK,      IVI_ATTR_QUERY_INSTRUMENT_STATUS, IVI_ATTR_CACHE,
    IVI_ATTR_SIMULATE,         IVI_ATTR_RECORD_COERCIONS,        IVI_ATTR_DRIVER_SETUP,
    IVI_ATTR_INTERCHANGE_CHECK};

}  // namespace

SessionAttributeIdIterator SessionAttributeIdIterator::begin(miivi::IviWrapperInterface& wrapper) {
    // Starting before the first position lets a session without attributes end at once.
    SessionAttributeIdIterator walker(wrapper, 0, kEndId);
    return ++walker;
}

SessionAttributeIdIterator SessionAttributeIdIterator::end(miivi::IviWrapperInterface& wrapper) {
    return SessionAttributeIdIterator(wrapper, kEndPosition, kEndId);
}

bool SessionAttributeIdIterator::accepts(ViAttr id) const {
    const ViBoolean available = wrapper_->AttributeIsAvailable(id);
    IviAttrFlags flags = 0;
    wrapper_->GetAttributeFlags(id, &flags, false);
    return available == VI_TRUE && (flags & kUnsavableFlags) == 0 &&
           std::find(kUserOptions.begin(), kUserOptions.end(), id) == kUserOptions.end();
}

SessionAttributeIdIterator& SessionAttributeIdIterator::operator++() {
    ViInt32 count = -1;
    wrapper_->GetNumAttributes(&count, false);
    while (true) {
        if (position_ >= count) {
            *this = end(*wrapper_);
            return *this;
        }
        ++position_;
        ViAttr id = 0;
        wrapper_->GetNthAttribute(position_, &id, false);
        attributeId_ = static_cast<std::int32_t>(id);
        if (accepts(id))
            return *this;
    }
}

SessionAttributeIdIterator SessionAttributeIdIterator::operator++(int) {
    SessionAttributeIdIterator before = *this;
    ++*this;
    return before;
}

}  // namespace impexp
