/*
 * Turns the untyped callback addresses kept with an attribute into typed calls. typeOps picks a
 * row of five function pointers by type code; the chosen function casts the address to the
 * callback signature of that type, converts the Value arguments and passes on the session handle,
 * instance name and attribute id. Read and write callbacks also receive the I/O session, while
 * check, coerce and compare do not. String reads and coercions have no output pointer: their
 * result travels through a frame on the session's stringFrames stack.
 */
#include "platform/ivi/detail/Callbacks.h"

#include <optional>

#include "platform/ivi/detail/Session.h"

namespace iviengine {
namespace {

template <class T>
struct CallbackTypes;

// The paste uses the argument as spelled, so ViInt32 gives IviReadCallbackViInt32. ViConstString
// is specialized by hand because its callback names end in ViString.
#define IVI_CALLBACK_TYPES(T)                  \
    template <>                                \
    struct CallbackTypes<T> {                  \
        using Read = IviReadCallback##T;       \
        using Write = IviWriteCallback##T;     \
        using Check = IviCheckCallback##T;     \
        using Coerce = IviCoerceCallback##T;   \
        using Compare = IviCompareCallback##T; \
    };
IVI_CALLBACK_TYPES(ViInt32)
IVI_CALLBACK_TYPES(ViInt64)
IVI_CALLBACK_TYPES(ViReal64)
IVI_CALLBACK_TYPES(ViBoolean)
IVI_CALLBACK_TYPES(ViSession)
IVI_CALLBACK_TYPES(ViAddr)
#undef IVI_CALLBACK_TYPES

template <>
struct CallbackTypes<ViConstString> {
    using Read = IviReadCallbackViString;
    using Write = IviWriteCallbackViString;
    using Check = IviCheckCallbackViString;
    using Coerce = IviCoerceCallbackViString;
    using Compare = IviCompareCallbackViString;
};

// The cast checks nothing: the address must come from a function of exactly this signature, so the
// row used must match the attribute's type.
template <class Fn>
Fn as(ViAddr callback) {
    return reinterpret_cast<Fn>(callback);
}

ViSession viOf(const CallbackContext& c) {
    return c.session.handle;
}
const char* channelOf(const CallbackContext& c) {
    return c.instance.c_str();
}

// A string callback hands its result back through Ivi_SetValInStringCallback while its frame is open.
class StringFrameScope {
public:
    StringFrameScope(Session& session, ViAttr id) : session_(session) {
        session_.stringFrames.push_back(StringFrame{id, std::nullopt});
    }
    // Frames close in reverse order, so after a nested string callback the outer one finds its own
    // frame on top again.
    ~StringFrameScope() { session_.stringFrames.pop_back(); }
    StringFrameScope(const StringFrameScope&) = delete;
    StringFrameScope& operator=(const StringFrameScope&) = delete;
    // Returns a copy, so the text outlives the frame.
    std::optional<std::string> result() const { return session_.stringFrames.back().value; }

private:
    Session& session_;
};

template <class T>
ViStatus readTyped(ViAddr cb, const CallbackContext& c, Value& value) {
    // Starts from the incoming value, so a callback that succeeds without writing its output
    // leaves the value as it was.
    T read = fromValue<T>(value);
    const ViStatus status =
        as<typename CallbackTypes<T>::Read>(cb)(viOf(c), c.session.ioSession(), channelOf(c), c.id, &read);
    // Warnings are positive and still deliver a value; an error leaves the caller's value
    // untouched.
    if (status >= 0)
        value = toValue(read);
    return status;
}

template <>
ViStatus readTyped<ViConstString>(ViAddr cb, const CallbackContext& c, Value& value) {
    // The callback gets a pointer into this copy, which stays valid whatever happens to value
    // during the call.
    const std::string cacheValue = std::get<std::string>(value);
    StringFrameScope frame(c.session, c.id);
    const ViStatus status = as<IviReadCallbackViString>(cb)(viOf(c), c.session.ioSession(), channelOf(c),
                                                            c.id, cacheValue.c_str());
    if (status >= 0 && frame.result())
        value = *frame.result();
    return status;
}

template <class T>
ViStatus writeTyped(ViAddr cb, const CallbackContext& c, const Value& value) {
    return as<typename CallbackTypes<T>::Write>(cb)(viOf(c), c.session.ioSession(), channelOf(c), c.id,
                                                    fromValue<T>(value));
}

template <class T>
ViStatus checkTyped(ViAddr cb, const CallbackContext& c, const Value& value) {
    return as<typename CallbackTypes<T>::Check>(cb)(viOf(c), channelOf(c), c.id, fromValue<T>(value));
}

template <class T>
ViStatus coerceTyped(ViAddr cb, const CallbackContext& c, const Value& value, Value& coerced) {
    T result = fromValue<T>(value);
    const ViStatus status =
        as<typename CallbackTypes<T>::Coerce>(cb)(viOf(c), channelOf(c), c.id, result, &result);
    if (status >= 0)
        coerced = toValue(result);
    return status;
}

template <>
ViStatus coerceTyped<ViConstString>(ViAddr cb, const CallbackContext& c, const Value& value, Value& coerced) {
    const std::string requested = std::get<std::string>(value);
    StringFrameScope frame(c.session, c.id);
    const ViStatus status = as<IviCoerceCallbackViString>(cb)(viOf(c), channelOf(c), c.id, requested.c_str());
    // Success without a string handed back means the requested text needed no change.
    if (status >= 0)
        coerced = frame.result().value_or(requested);
    return status;
}

template <class T>
ViStatus compareTyped(ViAddr cb, const CallbackContext& c, const Value& newValue, const Value& cacheValue,
                      ViInt32& result) {
    return as<typename CallbackTypes<T>::Compare>(cb)(viOf(c), channelOf(c), c.id, fromValue<T>(newValue),
                                                      fromValue<T>(cacheValue), &result);
}

// The string specializations must stand above the table below, which instantiates these functions.
template <class T>
constexpr TypeOps opsOf() {
    return TypeOps{&readTyped<T>, &writeTyped<T>, &checkTyped<T>, &coerceTyped<T>, &compareTyped<T>};
}

struct TypeOpsRow {
    ViInt32 type;
    TypeOps ops;
};

constexpr TypeOpsRow kOps[] = {
    {IVI_VAL_INT32, opsOf<ViInt32>()},     {IVI_VAL_INT64, opsOf<ViInt64>()},
    {IVI_VAL_REAL64, opsOf<ViReal64>()},   {IVI_VAL_STRING, opsOf<ViConstString>()},
    {IVI_VAL_BOOLEAN, opsOf<ViBoolean>()}, {IVI_VAL_SESSION, opsOf<ViSession>()},
    {IVI_VAL_ADDR, opsOf<ViAddr>()},
};

}  // namespace

// A code without a row gets the first one, ViInt32, so the order of the rows matters for that
// case.
const TypeOps& typeOps(ViInt32 type) {
    for (const TypeOpsRow& row : kOps) {
        if (row.type == type)
            return row.ops;
    }
    return kOps[0].ops;
}

}  // namespace iviengine
