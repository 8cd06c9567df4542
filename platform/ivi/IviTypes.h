#ifndef QX_PLATFORM_IVI_IVITYPES_H
#define QX_PLATFORM_IVI_IVITYPES_H

/* Types and constants of the IVI engine interface (libivi.so): the instrument-driver types, the status
 * codes of the public IVI and VISA standards that this engine answers, the inherent attribute identifiers,
 * the attribute and option flags and the callback signatures. Plain C, usable from C and C++. */

/* ---- Scalar types (Linux x86-64: the driver's attribute templates instantiate ViInt64 as long). */
typedef int ViInt32;
typedef unsigned int ViUInt32;
typedef short ViInt16;
typedef unsigned short ViUInt16;
typedef long ViInt64;
typedef unsigned long ViUInt64;
typedef signed char ViInt8;
typedef unsigned char ViUInt8;
typedef unsigned char ViByte;
typedef char ViChar;
typedef double ViReal64;
typedef ViUInt16 ViBoolean;
typedef ViInt32 ViStatus;
typedef ViUInt32 ViSession;
typedef ViUInt32 ViAttr;
typedef void* ViAddr;
typedef ViChar* ViString;
typedef const ViChar* ViConstString;
typedef ViString ViRsrc;
typedef ViConstString ViConstRsrc;
typedef ViInt32 IviAttrFlags;

#ifdef __cplusplus
static_assert(sizeof(ViInt64) == 8 && sizeof(ViBoolean) == 2 && sizeof(ViSession) == 4, "IVI type sizes");
#else
_Static_assert(sizeof(ViInt64) == 8 && sizeof(ViBoolean) == 2 && sizeof(ViSession) == 4, "IVI type sizes");
#endif

#define VI_NULL 0
#define VI_TRUE ((ViBoolean)1)
#define VI_FALSE ((ViBoolean)0)
#define VI_SUCCESS ((ViStatus)0)

/* ---- Buffer sizes the engine relies on (terminator included). */
#define IVI_MAX_MESSAGE_BUF_SIZE 256       /* Ivi_GetErrorMessage, status descriptions, error queue */
#define IVI_MAX_ELABORATION_BUF_SIZE 1024  /* elaboration of Ivi_GetErrorInfo; longer texts are cut */
#define IVI_MAX_RESOURCE_NAME_BUF_SIZE 256 /* both output buffers of Ivi_GetInfoFromResourceName */
#define IVI_MAX_VALUE_TEXT_BUF_SIZE 256    /* value texts of IviCoercionInfo */

/* ---- Status codes. Errors are negative, warnings positive. */
#define IVI_ERROR_BASE ((ViStatus)(-2147483647 - 1 + 0x3FFA0000))
#define IVI_WARN_BASE ((ViStatus)0x3FFA0000)

#define IVI_ERROR_CANNOT_RECOVER (IVI_ERROR_BASE + 0x0000)
#define IVI_ERROR_INSTRUMENT_STATUS (IVI_ERROR_BASE + 0x0001)
#define IVI_ERROR_CANNOT_OPEN_FILE (IVI_ERROR_BASE + 0x0002)
#define IVI_ERROR_READING_FILE (IVI_ERROR_BASE + 0x0003)
#define IVI_ERROR_WRITING_FILE (IVI_ERROR_BASE + 0x0004)
#define IVI_ERROR_INVALID_PATHNAME (IVI_ERROR_BASE + 0x000B)
#define IVI_ERROR_INVALID_ATTRIBUTE (IVI_ERROR_BASE + 0x000C)
#define IVI_ERROR_ATTR_NOT_WRITABLE (IVI_ERROR_BASE + 0x000D)
#define IVI_ERROR_ATTR_NOT_READABLE (IVI_ERROR_BASE + 0x000E)
#define IVI_ERROR_INVALID_PARAMETER (IVI_ERROR_BASE + 0x000F)
#define IVI_ERROR_INVALID_VALUE (IVI_ERROR_BASE + 0x0010)
#define IVI_ERROR_FUNCTION_NOT_SUPPORTED (IVI_ERROR_BASE + 0x0011)
#define IVI_ERROR_ATTRIBUTE_NOT_SUPPORTED (IVI_ERROR_BASE + 0x0012)
#define IVI_ERROR_VALUE_NOT_SUPPORTED (IVI_ERROR_BASE + 0x0013)
#define IVI_ERROR_TYPES_DO_NOT_MATCH (IVI_ERROR_BASE + 0x0015)
#define IVI_ERROR_ITEM_ALREADY_EXISTS (IVI_ERROR_BASE + 0x0017)
#define IVI_ERROR_ATTRIBUTE_VALUE_NOT_KNOWN (IVI_ERROR_BASE + 0x001A)
#define IVI_ERROR_NO_RANGE_TABLE (IVI_ERROR_BASE + 0x001B)
#define IVI_ERROR_INVALID_RANGE_TABLE (IVI_ERROR_BASE + 0x001C)
#define IVI_ERROR_NOT_INITIALIZED (IVI_ERROR_BASE + 0x001D)
#define IVI_ERROR_NO_CHANNEL_TABLE (IVI_ERROR_BASE + 0x001F)
#define IVI_ERROR_UNKNOWN_CHANNEL_NAME (IVI_ERROR_BASE + 0x0020)
#define IVI_ERROR_ACCESS_DENIED (IVI_ERROR_BASE + 0x0022)
#define IVI_ERROR_UNKNOWN_DEFAULT_SETUP_ATTR (IVI_ERROR_BASE + 0x003A)
#define IVI_ERROR_INVALID_DEFAULT_SETUP_VAL (IVI_ERROR_BASE + 0x003B)
#define IVI_ERROR_UNKNOWN_MEMORY_PTR (IVI_ERROR_BASE + 0x003C)
#define IVI_ERROR_EMPTY_CHANNEL_LIST (IVI_ERROR_BASE + 0x003D)
#define IVI_ERROR_DUPLICATE_CHANNEL_STRING (IVI_ERROR_BASE + 0x003E)
#define IVI_ERROR_CHANNEL_NAME_REQUIRED (IVI_ERROR_BASE + 0x0044)
#define IVI_ERROR_CHANNEL_NAME_NOT_ALLOWED (IVI_ERROR_BASE + 0x0045)
#define IVI_ERROR_ATTR_NOT_VALID_FOR_CHANNEL (IVI_ERROR_BASE + 0x0046)
#define IVI_ERROR_ATTR_MUST_BE_CHANNEL_BASED (IVI_ERROR_BASE + 0x0047)
#define IVI_ERROR_MISSING_OPTION_NAME (IVI_ERROR_BASE + 0x0049)
#define IVI_ERROR_MISSING_OPTION_VALUE (IVI_ERROR_BASE + 0x004A)
#define IVI_ERROR_BAD_OPTION_NAME (IVI_ERROR_BASE + 0x004B)
#define IVI_ERROR_BAD_OPTION_VALUE (IVI_ERROR_BASE + 0x004C)
#define IVI_ERROR_INDEX_IS_ONE_BASED (IVI_ERROR_BASE + 0x0050)
#define IVI_ERROR_INDEX_IS_TOO_HIGH (IVI_ERROR_BASE + 0x0051)
#define IVI_ERROR_ADDR_ATTRS_MUST_BE_HIDDEN (IVI_ERROR_BASE + 0x0053)
#define IVI_ERROR_BAD_CHANNEL_NAME (IVI_ERROR_BASE + 0x0054)
#define IVI_ERROR_OUT_OF_MEMORY (IVI_ERROR_BASE + 0x0056)
#define IVI_ERROR_OPERATION_PENDING (IVI_ERROR_BASE + 0x0057)
#define IVI_ERROR_NULL_POINTER (IVI_ERROR_BASE + 0x0058)
#define IVI_ERROR_RESET_FAILED (IVI_ERROR_BASE + 0x005F)
#define IVI_ERROR_RESOURCE_UNKNOWN (IVI_ERROR_BASE + 0x0060)
#define IVI_ERROR_ALREADY_INITIALIZED (IVI_ERROR_BASE + 0x0061)
#define IVI_ERROR_CANNOT_CHANGE_SIMULATION_STATE (IVI_ERROR_BASE + 0x0062)
#define IVI_ERROR_INVALID_SESSION_HANDLE (IVI_ERROR_BASE + 0x1190)

#define IVI_WARN_NSUP_ID_QUERY (IVI_WARN_BASE + 0x0065)
#define IVI_WARN_NSUP_RESET (IVI_WARN_BASE + 0x0066)
#define IVI_WARN_NSUP_SELF_TEST (IVI_WARN_BASE + 0x0067)
#define IVI_WARN_NSUP_ERROR_QUERY (IVI_WARN_BASE + 0x0068)
#define IVI_WARN_NSUP_REV_QUERY (IVI_WARN_BASE + 0x0069)

/* VISA codes the engine answers: parameter positions, an unlock without the lock, an unknown status. */
#define VI_ERROR_PARAMETER1 ((ViStatus)(-2147483647 - 1 + 0x3FFC0001))
#define VI_ERROR_PARAMETER2 (VI_ERROR_PARAMETER1 + 1)
#define VI_ERROR_PARAMETER3 (VI_ERROR_PARAMETER1 + 2)
#define VI_ERROR_PARAMETER4 (VI_ERROR_PARAMETER1 + 3)
#define VI_ERROR_PARAMETER5 (VI_ERROR_PARAMETER1 + 4)
#define VI_ERROR_PARAMETER6 (VI_ERROR_PARAMETER1 + 5)
#define VI_ERROR_PARAMETER7 (VI_ERROR_PARAMETER1 + 6)
#define VI_ERROR_PARAMETER8 (VI_ERROR_PARAMETER1 + 7)
#define VI_ERROR_TMO ((ViStatus)(-2147483647 - 1 + 0x3FFF0015))
#define VI_ERROR_SESN_NLOCKED ((ViStatus)(-2147483647 - 1 + 0x3FFF009C))
#define VI_WARN_UNKNOWN_STATUS ((ViStatus)0x3FFF0085)

/* ---- Attribute identifiers. */
#define IVI_ATTR_BASE 1000000
#define IVI_ENGINE_PUBLIC_ATTR_BASE (IVI_ATTR_BASE + 50000)    /* inherent attributes: 1050000 */
#define IVI_SPECIFIC_PUBLIC_ATTR_BASE (IVI_ATTR_BASE + 150000) /* specific drivers: 1150000 */
#define IVI_CLASS_PUBLIC_ATTR_BASE (IVI_ATTR_BASE + 250000)    /* class attributes: 1250000 */

/* User options (ViBoolean unless stated). */
#define IVI_ATTR_RANGE_CHECK (IVI_ENGINE_PUBLIC_ATTR_BASE + 2)
#define IVI_ATTR_QUERY_INSTRUMENT_STATUS (IVI_ENGINE_PUBLIC_ATTR_BASE + 3)
#define IVI_ATTR_CACHE (IVI_ENGINE_PUBLIC_ATTR_BASE + 4)
#define IVI_ATTR_SIMULATE (IVI_ENGINE_PUBLIC_ATTR_BASE + 5)
#define IVI_ATTR_RECORD_COERCIONS (IVI_ENGINE_PUBLIC_ATTR_BASE + 6)
#define IVI_ATTR_DRIVER_SETUP (IVI_ENGINE_PUBLIC_ATTR_BASE + 7) /* ViString */
#define IVI_ATTR_INTERCHANGE_CHECK (IVI_ENGINE_PUBLIC_ATTR_BASE + 21)
#define IVI_ATTR_SPY (IVI_ENGINE_PUBLIC_ATTR_BASE + 22)
#define IVI_ATTR_USE_SPECIFIC_SIMULATION (IVI_ENGINE_PUBLIC_ATTR_BASE + 23)
#define IVI_ATTR_DEFER_UPDATE (IVI_ENGINE_PUBLIC_ATTR_BASE + 51)
#define IVI_ATTR_RETURN_DEFERRED_VALUES (IVI_ENGINE_PUBLIC_ATTR_BASE + 52)
/* Error information of the session, read-only views of Ivi_GetErrorInfo that do not clear it. */
#define IVI_ATTR_PRIMARY_ERROR (IVI_ENGINE_PUBLIC_ATTR_BASE + 101)     /* ViInt32 */
#define IVI_ATTR_SECONDARY_ERROR (IVI_ENGINE_PUBLIC_ATTR_BASE + 102)   /* ViInt32 */
#define IVI_ATTR_ERROR_ELABORATION (IVI_ENGINE_PUBLIC_ATTR_BASE + 103) /* ViString */
/* Driver identity and I/O. */
#define IVI_ATTR_CHANNEL_COUNT \
    (IVI_ENGINE_PUBLIC_ATTR_BASE + 203) /* ViInt32, kept equal to the channel table */
#define IVI_ATTR_CLASS_DRIVER_PREFIX (IVI_ENGINE_PUBLIC_ATTR_BASE + 301)
#define IVI_ATTR_SPECIFIC_DRIVER_PREFIX (IVI_ENGINE_PUBLIC_ATTR_BASE + 302)
#define IVI_ATTR_SPECIFIC_DRIVER_LOCATOR (IVI_ENGINE_PUBLIC_ATTR_BASE + 303)
#define IVI_ATTR_IO_RESOURCE_DESCRIPTOR (IVI_ENGINE_PUBLIC_ATTR_BASE + 304)
#define IVI_ATTR_LOGICAL_NAME (IVI_ENGINE_PUBLIC_ATTR_BASE + 305)
#define IVI_ATTR_VISA_RM_SESSION (IVI_ENGINE_PUBLIC_ATTR_BASE + 321) /* ViSession */
#define IVI_ATTR_IO_SESSION (IVI_ENGINE_PUBLIC_ATTR_BASE + 322)      /* ViSession */
#define IVI_ATTR_IO_SESSION_TYPE (IVI_ENGINE_PUBLIC_ATTR_BASE + 324)
#define IVI_ATTR_ENGINE_RESERVED_INT32 (IVI_ENGINE_PUBLIC_ATTR_BASE + 325) /* ViInt32, always 0 here */
#define IVI_ATTR_SUPPORTED_INSTRUMENT_MODELS (IVI_ENGINE_PUBLIC_ATTR_BASE + 327)
#define IVI_ATTR_GROUP_CAPABILITIES (IVI_ENGINE_PUBLIC_ATTR_BASE + 401)
#define IVI_ATTR_FUNCTION_CAPABILITIES (IVI_ENGINE_PUBLIC_ATTR_BASE + 402)
#define IVI_ATTR_ENGINE_MAJOR_VERSION (IVI_ENGINE_PUBLIC_ATTR_BASE + 501)
#define IVI_ATTR_ENGINE_MINOR_VERSION (IVI_ENGINE_PUBLIC_ATTR_BASE + 502)
#define IVI_ATTR_SPECIFIC_DRIVER_MAJOR_VERSION (IVI_ENGINE_PUBLIC_ATTR_BASE + 503)
#define IVI_ATTR_SPECIFIC_DRIVER_MINOR_VERSION (IVI_ENGINE_PUBLIC_ATTR_BASE + 504)
#define IVI_ATTR_CLASS_DRIVER_MAJOR_VERSION (IVI_ENGINE_PUBLIC_ATTR_BASE + 505)
#define IVI_ATTR_CLASS_DRIVER_MINOR_VERSION (IVI_ENGINE_PUBLIC_ATTR_BASE + 506)
#define IVI_ATTR_INSTRUMENT_FIRMWARE_REVISION (IVI_ENGINE_PUBLIC_ATTR_BASE + 510)
#define IVI_ATTR_INSTRUMENT_MANUFACTURER (IVI_ENGINE_PUBLIC_ATTR_BASE + 511)
#define IVI_ATTR_INSTRUMENT_MODEL (IVI_ENGINE_PUBLIC_ATTR_BASE + 512)
#define IVI_ATTR_SPECIFIC_DRIVER_VENDOR (IVI_ENGINE_PUBLIC_ATTR_BASE + 513)
#define IVI_ATTR_SPECIFIC_DRIVER_DESCRIPTION (IVI_ENGINE_PUBLIC_ATTR_BASE + 514)
#define IVI_ATTR_SPECIFIC_DRIVER_CLASS_SPEC_MAJOR_VERSION (IVI_ENGINE_PUBLIC_ATTR_BASE + 515)
#define IVI_ATTR_SPECIFIC_DRIVER_CLASS_SPEC_MINOR_VERSION (IVI_ENGINE_PUBLIC_ATTR_BASE + 516)
#define IVI_ATTR_CLASS_DRIVER_VENDOR (IVI_ENGINE_PUBLIC_ATTR_BASE + 517)
#define IVI_ATTR_CLASS_DRIVER_DESCRIPTION (IVI_ENGINE_PUBLIC_ATTR_BASE + 518)
#define IVI_ATTR_CLASS_DRIVER_CLASS_SPEC_MAJOR_VERSION (IVI_ENGINE_PUBLIC_ATTR_BASE + 519)
#define IVI_ATTR_CLASS_DRIVER_CLASS_SPEC_MINOR_VERSION (IVI_ENGINE_PUBLIC_ATTR_BASE + 520)
#define IVI_ATTR_SPECIFIC_DRIVER_REVISION (IVI_ENGINE_PUBLIC_ATTR_BASE + 551)
#define IVI_ATTR_CLASS_DRIVER_REVISION (IVI_ENGINE_PUBLIC_ATTR_BASE + 552)
#define IVI_ATTR_ENGINE_REVISION (IVI_ENGINE_PUBLIC_ATTR_BASE + 553)
/* Engine callbacks held as hidden ViAddr attributes. */
#define IVI_ATTR_OPC_CALLBACK (IVI_ENGINE_PUBLIC_ATTR_BASE + 602)          /* IviOperationCompleteCallback */
#define IVI_ATTR_CHECK_STATUS_CALLBACK (IVI_ENGINE_PUBLIC_ATTR_BASE + 603) /* IviCheckStatusCallback */
#define IVI_ATTR_ENGINE_RESERVED_BOOLEAN_1 \
    (IVI_ENGINE_PUBLIC_ATTR_BASE + 704) /* ViBoolean, always VI_FALSE */
#define IVI_ATTR_ENGINE_RESERVED_BOOLEAN_2 \
    (IVI_ENGINE_PUBLIC_ATTR_BASE + 708) /* ViBoolean, always VI_FALSE */
#define IVI_ATTR_USER_INTERCHANGE_CHECK_CALLBACK (IVI_ENGINE_PUBLIC_ATTR_BASE + 801)

/* ---- Attribute flags (Ivi_AddAttribute*, Ivi_Get/SetAttributeFlags). */
#define IVI_VAL_NOT_SUPPORTED (1 << 0)
#define IVI_VAL_NOT_READABLE (1 << 1)
#define IVI_VAL_NOT_WRITABLE (1 << 2)
#define IVI_VAL_NOT_USER_READABLE (1 << 3)
#define IVI_VAL_NOT_USER_WRITABLE (1 << 4)
#define IVI_VAL_NEVER_CACHE (1 << 5)
#define IVI_VAL_ALWAYS_CACHE (1 << 6)
#define IVI_VAL_NO_DEFERRED_UPDATE (1 << 7)
#define IVI_VAL_DONT_RETURN_DEFERRED_VALUE (1 << 8)
#define IVI_VAL_FLUSH_ON_WRITE (1 << 9)
#define IVI_VAL_MULTI_CHANNEL (1 << 10)
#define IVI_VAL_COERCEABLE_ONLY_BY_INSTR (1 << 11)
#define IVI_VAL_WAIT_FOR_OPC_BEFORE_READS (1 << 12)
#define IVI_VAL_WAIT_FOR_OPC_AFTER_WRITES (1 << 13)
#define IVI_VAL_USE_CALLBACKS_FOR_SIMULATION (1 << 14)
#define IVI_VAL_DONT_CHECK_STATUS (1 << 15)
#define IVI_VAL_HIDDEN (IVI_VAL_NOT_USER_READABLE | IVI_VAL_NOT_USER_WRITABLE)

/* ---- Option flags of the typed set, check and get functions. */
#define IVI_VAL_DIRECT_USER_CALL (1 << 0)         /* enforce the user read/write flags */
#define IVI_VAL_SET_CACHE_ONLY (1 << 1)           /* store the value without any callback */
#define IVI_VAL_DONT_MARK_AS_SET_BY_USER (1 << 2) /* leave the set-by-user state alone */

/* ---- Value type codes (Ivi_GetAttributeType, IviCoercionInfo). */
#define IVI_VAL_INT32 1
#define IVI_VAL_INT64 2
#define IVI_VAL_REAL64 4
#define IVI_VAL_STRING 5
#define IVI_VAL_ADDR 10
#define IVI_VAL_SESSION 11
#define IVI_VAL_BOOLEAN 13

/* ---- Callback kinds of Ivi_SetAttrCallback / Ivi_GetAttrCallback. */
#define IVI_VAL_READ_CALLBACK 0
#define IVI_VAL_WRITE_CALLBACK 1
#define IVI_VAL_CHECK_CALLBACK 2
#define IVI_VAL_COERCE_CALLBACK 3
#define IVI_VAL_COMPARE_CALLBACK 4
#define IVI_VAL_RANGE_TABLE_CALLBACK 5
#define IVI_VAL_RESET_CALLBACK 6 /* this engine's reset hook, see Ivi_ResetAttribute in ivi.h */

/* ---- Kinds of ViReal64 values (Ivi_GetViReal64Type, Ivi_GetPtrToSpecialViReal64Value). */
#define IVI_VAL_TYPE_NORMAL 0
#define IVI_VAL_TYPE_NAN 1
#define IVI_VAL_TYPE_PINF 2
#define IVI_VAL_TYPE_NINF 3

/* ---- Range tables. A table lists entries up to the one whose cmdString is IVI_RANGE_TABLE_END_STRING.
 * A ViInt64 table keeps its entries in rangeValuesViInt64 and leaves rangeValues null. */
#define IVI_VAL_DISCRETE 0 /* the value must equal discreteOrMinValue of an entry */
#define IVI_VAL_RANGED 1   /* the value must lie in [discreteOrMinValue, maxValue] of an entry */
#define IVI_VAL_COERCED 2  /* as ranged; the value is coerced to that entry's coercedValue */
#define IVI_RANGE_TABLE_END_STRING ((ViString)(-1))

typedef struct IviRangeTableEntry {
    ViReal64 discreteOrMinValue;
    ViReal64 maxValue;
    ViReal64 coercedValue;
    ViString cmdString;
    ViInt32 cmdValue;
} IviRangeTableEntry;

typedef struct IviRangeTableEntryViInt64 {
    ViInt64 discreteOrMinValue;
    ViInt64 maxValue;
    ViInt64 coercedValue;
    ViString cmdString;
    ViInt32 cmdValue;
} IviRangeTableEntryViInt64;

typedef struct IviRangeTable {
    ViInt32 type;
    ViBoolean hasMin;
    ViBoolean hasMax;
    ViString customInfo;
    IviRangeTableEntry* rangeValues;
    IviRangeTableEntryViInt64* rangeValuesViInt64;
} IviRangeTable;
typedef IviRangeTable* IviRangeTablePtr;

/* ---- String/value tables (Ivi_GetStringFromTable, status descriptions): ended by a null string. */
typedef struct IviStringValueTableEntry {
    ViInt32 value;
    ViString string;
} IviStringValueTableEntry;
typedef IviStringValueTableEntry IviStringValueTable[];

/* ---- A coercion record (Ivi_GetNextCoercionInfo); attributeId 0 means the queue was empty. */
typedef struct IviCoercionInfo {
    ViAttr attributeId;
    ViInt32 type;
    ViChar channelName[IVI_MAX_VALUE_TEXT_BUF_SIZE];
    ViChar desiredValue[IVI_MAX_VALUE_TEXT_BUF_SIZE];
    ViChar coercedValue[IVI_MAX_VALUE_TEXT_BUF_SIZE];
} IviCoercionInfo;

/* ---- Callbacks. vi is the session, io its I/O session (IVI_ATTR_IO_SESSION), channelName the coerced
 * channel or repeated-capability instance ("" for an attribute of the whole session). A string read or
 * coerce callback hands its result back with Ivi_SetValInStringCallback. */
#define IVI_DECLARE_TYPED_CALLBACKS(T)                                                                     \
    typedef ViStatus (*IviReadCallback##T)(ViSession vi, ViSession io, ViConstString channelName,          \
                                           ViAttr attributeId, T * value);                                 \
    typedef ViStatus (*IviWriteCallback##T)(ViSession vi, ViSession io, ViConstString channelName,         \
                                            ViAttr attributeId, T value);                                  \
    typedef ViStatus (*IviCheckCallback##T)(ViSession vi, ViConstString channelName, ViAttr attributeId,   \
                                            T value);                                                      \
    typedef ViStatus (*IviCoerceCallback##T)(ViSession vi, ViConstString channelName, ViAttr attributeId,  \
                                             T value, T * coercedValue);                                   \
    typedef ViStatus (*IviCompareCallback##T)(ViSession vi, ViConstString channelName, ViAttr attributeId, \
                                              T coercedNewValue, T cacheValue, ViInt32 * result);
IVI_DECLARE_TYPED_CALLBACKS(ViInt32)
IVI_DECLARE_TYPED_CALLBACKS(ViInt64)
IVI_DECLARE_TYPED_CALLBACKS(ViReal64)
IVI_DECLARE_TYPED_CALLBACKS(ViBoolean)
IVI_DECLARE_TYPED_CALLBACKS(ViSession)
IVI_DECLARE_TYPED_CALLBACKS(ViAddr)
#undef IVI_DECLARE_TYPED_CALLBACKS

typedef ViStatus (*IviReadCallbackViString)(ViSession vi, ViSession io, ViConstString channelName,
                                            ViAttr attributeId, ViConstString cacheValue);
typedef ViStatus (*IviWriteCallbackViString)(ViSession vi, ViSession io, ViConstString channelName,
                                             ViAttr attributeId, ViConstString value);
typedef ViStatus (*IviCheckCallbackViString)(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                             ViConstString value);
typedef ViStatus (*IviCoerceCallbackViString)(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                              ViConstString value);
typedef ViStatus (*IviCompareCallbackViString)(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                               ViConstString coercedNewValue, ViConstString cacheValue,
                                               ViInt32* result);
typedef ViStatus (*IviRangeTableCallback)(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                          IviRangeTablePtr* rangeTable);
/* Resets the caller's own value of an attribute to its own default (see Ivi_ResetAttribute). */
typedef ViStatus (*IviResetCallback)(ViSession vi, ViSession io, ViConstString channelName,
                                     ViAttr attributeId);
typedef ViStatus (*IviOperationCompleteCallback)(ViSession vi, ViSession io);
typedef ViStatus (*IviCheckStatusCallback)(ViSession vi, ViSession io);

#endif /* QX_PLATFORM_IVI_IVITYPES_H */
