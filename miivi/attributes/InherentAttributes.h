/*
 * Gives typed handles for the engine's built-in attributes, so that a caller writes one without
 * repeating its identifier, value type or adapter. Constructing the object makes no engine call: a
 * handle just stores an identifier and the adapter pointer. The work starts when a handle goes to
 * setAttribute, where its type parameter picks the engine function and its pointer supplies the
 * session. The adapter must therefore outlive the object and any handle copied from it.
 */
#pragma once

#include <string>

#include "miivi/attributes/AttributeBase.h"

namespace miivi {

// Handles on the attributes the engine itself defines, bound to one session's adapter; they create and
// delete nothing. Written with setAttribute(handle, value).
class InherentAttributes {
public:
    // Keeps only the address. The handles below have default initialisers that read wrapper_, so
    // this one initialiser binds them all.
    explicit InherentAttributes(IviWrapperInterface& wrapper) : wrapper_(&wrapper) {}
    virtual ~InherentAttributes() = default;
    // With the copy operations deleted no move is generated either, so the object stays where it
    // was constructed. A single handle can still be copied.
    InherentAttributes(const InherentAttributes&) = delete;
    InherentAttributes& operator=(const InherentAttributes&) = delete;

private:
    template <class T>
    using Handle = AttributeBase<T>;
    // Must stay declared ahead of the handles: members are initialised in declaration order, and a
    // handle placed before it would copy an indeterminate pointer.
    IviWrapperInterface* wrapper_;

public:
    // A handle does not record whether its attribute may be written; the engine decides that at
    // the call, and a refusal arrives as an exception naming the attribute.
    Handle<int> channelCount{IVI_ATTR_CHANNEL_COUNT, wrapper_};
    Handle<int> classDriverClassSpecMajorVersion{IVI_ATTR_CLASS_DRIVER_CLASS_SPEC_MAJOR_VERSION, wrapper_};
    Handle<int> classDriverClassSpecMinorVersion{IVI_ATTR_CLASS_DRIVER_CLASS_SPEC_MINOR_VERSION, wrapper_};
    Handle<int> classDriverMajorVersion{IVI_ATTR_CLASS_DRIVER_MAJOR_VERSION, wrapper_};
    Handle<int> classDriverMinorVersion{IVI_ATTR_CLASS_DRIVER_MINOR_VERSION, wrapper_};
    Handle<int> engineMajorVersion{IVI_ATTR_ENGINE_MAJOR_VERSION, wrapper_};
    Handle<int> engineMinorVersion{IVI_ATTR_ENGINE_MINOR_VERSION, wrapper_};
    Handle<int> primaryError{IVI_ATTR_PRIMARY_ERROR, wrapper_};
    Handle<int> secondaryError{IVI_ATTR_SECONDARY_ERROR, wrapper_};
    Handle<int> specificDriverClassSpecMajorVersion{IVI_ATTR_SPECIFIC_DRIVER_CLASS_SPEC_MAJOR_VERSION,
                                                    wrapper_};
    Handle<int> specificDriverClassSpecMinorVersion{IVI_ATTR_SPECIFIC_DRIVER_CLASS_SPEC_MINOR_VERSION,
                                                    wrapper_};
    Handle<int> specificDriverMajorVersion{IVI_ATTR_SPECIFIC_DRIVER_MAJOR_VERSION, wrapper_};
    Handle<int> specificDriverMinorVersion{IVI_ATTR_SPECIFIC_DRIVER_MINOR_VERSION, wrapper_};
    Handle<int> engineReservedInt32{IVI_ATTR_ENGINE_RESERVED_INT32, wrapper_};

    // std::string has no IviValue of its own. A write picks the std::string overload of
    // setAttribute, which passes c_str() on as a ViConstString.
    Handle<std::string> supportedInstrumentModels{IVI_ATTR_SUPPORTED_INSTRUMENT_MODELS, wrapper_};
    Handle<std::string> instrumentManufacturer{IVI_ATTR_INSTRUMENT_MANUFACTURER, wrapper_};
    Handle<std::string> instrumentModel{IVI_ATTR_INSTRUMENT_MODEL, wrapper_};
    Handle<std::string> classDriverDescription{IVI_ATTR_CLASS_DRIVER_DESCRIPTION, wrapper_};
    Handle<std::string> classDriverPrefix{IVI_ATTR_CLASS_DRIVER_PREFIX, wrapper_};
    Handle<std::string> classDriverRevision{IVI_ATTR_CLASS_DRIVER_REVISION, wrapper_};
    Handle<std::string> classDriverVendor{IVI_ATTR_CLASS_DRIVER_VENDOR, wrapper_};
    Handle<std::string> driverSetup{IVI_ATTR_DRIVER_SETUP, wrapper_};
    Handle<std::string> engineRevision{IVI_ATTR_ENGINE_REVISION, wrapper_};
    Handle<std::string> errorElaboration{IVI_ATTR_ERROR_ELABORATION, wrapper_};
    Handle<std::string> functionCapabilities{IVI_ATTR_FUNCTION_CAPABILITIES, wrapper_};
    Handle<std::string> groupCapabilities{IVI_ATTR_GROUP_CAPABILITIES, wrapper_};
    Handle<std::string> instrumentFirmwareRevision{IVI_ATTR_INSTRUMENT_FIRMWARE_REVISION, wrapper_};
    Handle<std::string> ioResourceDescriptor{IVI_ATTR_IO_RESOURCE_DESCRIPTOR, wrapper_};
    Handle<std::string> ioSessionType{IVI_ATTR_IO_SESSION_TYPE, wrapper_};
    Handle<std::string> logicalName{IVI_ATTR_LOGICAL_NAME, wrapper_};
    Handle<std::string> specificDriverLocator{IVI_ATTR_SPECIFIC_DRIVER_LOCATOR, wrapper_};
    Handle<std::string> specificDriverPrefix{IVI_ATTR_SPECIFIC_DRIVER_PREFIX, wrapper_};
    Handle<std::string> specificDriverRevision{IVI_ATTR_SPECIFIC_DRIVER_REVISION, wrapper_};
    Handle<std::string> specificDriverVendor{IVI_ATTR_SPECIFIC_DRIVER_VENDOR, wrapper_};
    Handle<std::string> specificDriverDescription{IVI_ATTR_SPECIFIC_DRIVER_DESCRIPTION, wrapper_};

    // void* selects the ViAddr functions. A function pointer does not convert to void* implicitly,
    // so a caller has to cast it.
    Handle<void*> checkStatusCallback{IVI_ATTR_CHECK_STATUS_CALLBACK, wrapper_};
    Handle<void*> operationCompleteCallback{IVI_ATTR_OPC_CALLBACK, wrapper_};
    Handle<void*> userInterchangeCheckCallback{IVI_ATTR_USER_INTERCHANGE_CHECK_CALLBACK, wrapper_};

    // unsigned short is the type behind ViBoolean and so selects the boolean functions. The value
    // parameter of setAttribute is not deduced, so setAttribute(simulate, VI_TRUE) converts the
    // constant to the handle's type.
    Handle<unsigned short> cache{IVI_ATTR_CACHE, wrapper_};
    Handle<unsigned short> deferUpdate{IVI_ATTR_DEFER_UPDATE, wrapper_};
    Handle<unsigned short> interchangeCheck{IVI_ATTR_INTERCHANGE_CHECK, wrapper_};
    Handle<unsigned short> queryInstrumentStatus{IVI_ATTR_QUERY_INSTRUMENT_STATUS, wrapper_};
    Handle<unsigned short> rangeCheck{IVI_ATTR_RANGE_CHECK, wrapper_};
    Handle<unsigned short> recordCoercions{IVI_ATTR_RECORD_COERCIONS, wrapper_};
    Handle<unsigned short> returnDeferredValues{IVI_ATTR_RETURN_DEFERRED_VALUES, wrapper_};
    Handle<unsigned short> simulate{IVI_ATTR_SIMULATE, wrapper_};
    Handle<unsigned short> spy{IVI_ATTR_SPY, wrapper_};
    Handle<unsigned short> engineReservedBoolean1{IVI_ATTR_ENGINE_RESERVED_BOOLEAN_1, wrapper_};
    Handle<unsigned short> engineReservedBoolean2{IVI_ATTR_ENGINE_RESERVED_BOOLEAN_2, wrapper_};
    Handle<unsigned short> useSpecificSimulation{IVI_ATTR_USE_SPECIFIC_SIMULATION, wrapper_};

    // unsigned int selects the ViSession functions; with int the write would go out as a ViInt32,
    // which the engine refuses for an attribute of another type.
    Handle<unsigned int> visaResourceManagerSession{IVI_ATTR_VISA_RM_SESSION, wrapper_};
    Handle<unsigned int> ioSession{IVI_ATTR_IO_SESSION, wrapper_};
};

}  // namespace miivi
