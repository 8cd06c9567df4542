#pragma once

#include <string>

#include "miivi/attributes/AttributeAccess.h"
#include "miivi/attributes/DropFailure.h"

namespace miivi {

// An attribute this plug-in creates in the engine: registered by the constructor (an engine error
// throws and leaves nothing behind), deleted by the destructor (a failure is dropped). T is the engine
// value type (char* for strings); ValueType is what the rest of the plug-in holds.
template <class T, class ReadCallback, class WriteCallback, class ValueType>
class Attribute : public AttributeBase<T> {
public:
    using Value = ValueType;
    using Default = std::conditional_t<std::is_same_v<T, char*>, ViConstString, T>;

    // `extra`: the range table and comparison precision of the types that take them.
    template <class... Extra>
    Attribute(IviWrapperInterface& wrapper, ViAttr id, ViConstString name, Default defaultValue,
              IviAttrFlags flags, ReadCallback read, WriteCallback write, Extra... extra)
        : AttributeBase<T>(id, &wrapper) {
        addAttribute<Default>(wrapper, id, name, defaultValue, flags, read, write, extra...);
    }

    template <class... Extra>
    Attribute(IviWrapperInterface& wrapper, ViConstString repCapName, ViAttr id, ViConstString name,
              Default defaultValue, IviAttrFlags flags, ReadCallback read, WriteCallback write,
              Extra... extra)
        : AttributeBase<T>(id, &wrapper) {
        addAttribute<Default>(wrapper, repCapName, id, name, defaultValue, flags, read, write, extra...);
    }

    ~Attribute() override {
        dropFailure([this] { this->wrapper->DeleteAttribute(this->id, false); });
    }

    Attribute(const Attribute&) = delete;
    Attribute& operator=(const Attribute&) = delete;
};

// The integer attributes, created with a range table.
template <class T, class ReadCallback, class WriteCallback>
class AttributeInt : public Attribute<T, ReadCallback, WriteCallback, T> {
public:
    using Attribute<T, ReadCallback, WriteCallback, T>::Attribute;
};

// The ViReal64 attribute, created with a range table and a comparison precision.
class AttributeViReal64
    : public Attribute<ViReal64, IviReadCallbackViReal64, IviWriteCallbackViReal64, ViReal64> {
public:
    using Attribute::Attribute;
};

using AttributeViBoolean =
    Attribute<ViBoolean, IviReadCallbackViBoolean, IviWriteCallbackViBoolean, ViBoolean>;
using AttributeViString = Attribute<char*, IviReadCallbackViString, IviWriteCallbackViString, std::string>;
using AttributeViInt32 = AttributeInt<ViInt32, IviReadCallbackViInt32, IviWriteCallbackViInt32>;
using AttributeViInt64 = AttributeInt<ViInt64, IviReadCallbackViInt64, IviWriteCallbackViInt64>;

}  // namespace miivi
