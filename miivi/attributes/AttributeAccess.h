#pragma once

#include <string>
#include <type_traits>

#include "foundation/qxerr/Exception.h"
#include "miivi/attributes/AttributeBase.h"
#include "miivi/attributes/IviValue.h"

// Typed attribute work over the adapter, always with noThrow false: an engine error arrives as
// qxerr::Exception, a warning is recorded and returned. The value type picks the engine function; a value
// type that is not the attribute's is refused naming the attribute's.
namespace miivi {

// Creates an attribute; `extra` is the range table (ViInt32, ViInt64, ViReal64) and the comparison
// precision (ViReal64), as the engine function takes them.
template <class Value, class... Extra>
ViStatus addAttribute(IviWrapperInterface& wrapper, ViAttr id, ViConstString name, Value defaultValue,
                      IviAttrFlags flags, typename IviValue<Value>::Read read,
                      typename IviValue<Value>::Write write, Extra... extra) {
    return (wrapper.*IviValue<Value>::add)(id, name, defaultValue, flags, read, write, extra..., false);
}

// Creates an attribute of the repeated capability repCapName.
template <class Value, class... Extra>
ViStatus addAttribute(IviWrapperInterface& wrapper, ViConstString repCapName, ViAttr id, ViConstString name,
                      Value defaultValue, IviAttrFlags flags, typename IviValue<Value>::Read read,
                      typename IviValue<Value>::Write write, Extra... extra) {
    return (wrapper.*IviValue<Value>::addRepeated)(repCapName, id, name, defaultValue, flags, read, write,
                                                   extra..., false);
}

// The engine refuses an identifier, a channel name or a call of another type than the attribute's with its
// code alone; the refusal then names them.
void nameRefusedAttribute(IviWrapperInterface& wrapper, qxerr::Exception& refused, ViConstString channelName,
                          ViAttr id);

template <class Access>
ViStatus namingRefusedAttribute(IviWrapperInterface& wrapper, ViConstString channelName, ViAttr id,
                                Access&& access) {
    try {
        return access();
    } catch (qxerr::Exception& refused) {
        nameRefusedAttribute(wrapper, refused, channelName, id);
        throw;
    }
}

template <class Value>
ViStatus getAttribute(IviWrapperInterface& wrapper, ViConstString channelName, ViAttr id, ViInt32 optionFlags,
                      Value* value) {
    return namingRefusedAttribute(wrapper, channelName, id, [&] {
        return (wrapper.*IviValue<Value>::get)(channelName, id, optionFlags, value, false);
    });
}

template <class Value>
ViStatus setAttribute(IviWrapperInterface& wrapper, ViConstString channelName, ViAttr id, ViInt32 optionFlags,
                      const Value& value) {
    return namingRefusedAttribute(wrapper, channelName, id, [&] {
        return (wrapper.*IviValue<Value>::set)(channelName, id, optionFlags, value, false);
    });
}

template <class Value>
ViStatus checkAttribute(IviWrapperInterface& wrapper, ViConstString channelName, ViAttr id,
                        ViInt32 optionFlags, const Value& value) {
    return namingRefusedAttribute(wrapper, channelName, id, [&] {
        return (wrapper.*IviValue<Value>::check)(channelName, id, optionFlags, value, false);
    });
}

inline ViStatus setAttribute(IviWrapperInterface& wrapper, ViConstString channelName, ViAttr id,
                             ViInt32 optionFlags, const std::string& value) {
    return setAttribute<ViConstString>(wrapper, channelName, id, optionFlags, value.c_str());
}

// Writes an attribute the handle names, for the whole session (null channel name, option flags 0).
template <class T>
ViStatus setAttribute(const AttributeBase<T>& attribute, const std::type_identity_t<T>& value) {
    return setAttribute(*attribute.wrapper, VI_NULL, attribute.id, 0, value);
}

// Reads a string attribute under the session lock: asks for the size, then reads into a buffer of that
// size. A size answer of 0 or less is read as an empty text.
void getAttributeString(IviWrapperInterface& wrapper, ViConstString channelName, ViAttr id,
                        ViInt32 optionFlags, std::string& value);

}  // namespace miivi
