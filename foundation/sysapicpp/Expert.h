/*
 * Defines the contract between the COM-style adapter and the code that does the work, in standard
 * C++ types plus a few service interfaces. Identity and locale are declared by hand; the
 * operations on items come from one macro list, which is expanded here into pure virtual functions
 * and in DelayedExpert into forwarding overrides. A new list entry therefore reaches both classes,
 * and a concrete expert must implement it before it can be constructed. Results travel in return
 * values or reference parameters, and a thrown exception becomes an HRESULT through
 * translateCurrentException.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/sysapicpp/CQXComPtr.h"
#include "foundation/sysapicpp/Item.h"
#include "foundation/sysapicpp/PropertyBagHandle.h"
#include "platform/qxsysapi/qxsysapi.h"

namespace sysapicpp {

// The part of an expert that needs no items. DelayedExpert answers these four calls from
// constants, so asking for them does not build the real expert.
class ExpertInfo {
public:
    // DelayedExpert owns the real expert through a std::unique_ptr to Expert, so deletion starts
    // from a base class and needs this destructor to be virtual.
    virtual ~ExpertInfo() = default;
    virtual void getClassId(GUID& classId) = 0;
    virtual std::string getDisplayName() = 0;
    virtual std::string getVersion() = 0;
    virtual std::string getName() = 0;
};

using PropertyBagList = std::vector<CQXComPtr<IzySysPropertyBag4>>;

// The operations of an expert that need its items, written once: X(result, name, parameters, arguments),
// in slot order. `text` parameters receive an error or status text for the service.
#define SYSAPICPP_EXPERT_ITEM_OPERATIONS(X)                                                                   \
    X(void, getItemNames, (std::vector<std::string> & names), (names))                                        \
    X(void, getItems, (::sysapicpp::PropertyBagList & bags), (bags))                                          \
    X(CQXComPtr<IzySysPropertyBag4>, getItem, (const std::string& name), (name))                              \
    X(CQXComPtr<IzySysPropertyBag4>, getItemProperties,                                                       \
      (const std::string& name, const ::sysapicpp::TagList& tags, bool refreshInBackground),                  \
      (name, tags, refreshInBackground))                                                                      \
    X(void, renameItem,                                                                                       \
      (const std::string& oldName, const std::string& newName, std::int32_t flags, std::string& otherName),   \
      (oldName, newName, flags, otherName))                                                                   \
    X(void, checkItemProperties,                                                                              \
      (const std::string& name, const ::sysapicpp::PropertyBagHandle& bag, ::sysapicpp::TagSet& accepted,     \
       std::string& text),                                                                                    \
      (name, bag, accepted, text))                                                                            \
    X(void, setItemProperties,                                                                                \
      (const std::string& name, const ::sysapicpp::PropertyBagHandle& bag, std::int32_t& report,              \
       std::string& text),                                                                                    \
      (name, bag, report, text))                                                                              \
    X(void, reset, (const std::string& name, std::uint32_t mode, std::int32_t& result, std::string& text),    \
      (name, mode, result, text))                                                                             \
    X(void, selfTest, (const std::string& name, std::uint32_t mode, std::string& text), (name, mode, text))   \
    X(void, selfCalibrate, (const std::string& name, std::string& text), (name, text))                        \
    X(std::string, updateFirmware, (const std::string& name, bool flag, std::uint32_t value),                 \
      (name, flag, value))                                                                                    \
    X(void, updateFirmwareFromImage,                                                                          \
      (const std::string& name, const std::string& text1, bool flag, const std::string& text2,                \
       CQXComPtr<IzySysFirmwareImage>& image, bool& result),                                                  \
      (name, text1, flag, text2, image, result))                                                              \
    X(void, updateFirmwareToVersion,                                                                          \
      (const std::string& name, const std::string& text1, bool flag, const std::string& version,              \
       std::int32_t& result),                                                                                 \
      (name, text1, flag, version, result))                                                                   \
    X(void, firmwareRequest4, (const std::string& name, const std::string& text), (name, text))               \
    X(void, firmwareRequest5,                                                                                 \
      (const std::string& name, std::int32_t& value1, std::int32_t& value2, std::string& text),               \
      (name, value1, value2, text))                                                                           \
    X(void, checkNewItem,                                                                                     \
      (const ::sysapicpp::PropertyBagHandle& bag, ::sysapicpp::TagSet& accepted, std::string& text),          \
      (bag, accepted, text))                                                                                  \
    X(CQXComPtr<IzySysPropertyBag4>, createItem,                                                              \
      (const ::sysapicpp::PropertyBagHandle& bag, std::string& text), (bag, text))                            \
    X(void, deleteItem,                                                                                       \
      (const std::string& name, std::uint32_t mode, std::int32_t& result, std::string& text),                 \
      (name, mode, result, text))                                                                             \
    /* Only inside an exception handler: the HRESULT of the exception in flight, with its text in the      */ \
    /* expert's language when `text` is not null. Exceptions this expert does not know pass on.            */ \
    X(HRESULT, translateCurrentException, (std::string * text), (text))

// Turns one list entry into a pure virtual declaration. Parameters and arguments arrive in their
// own parentheses, which keeps their commas from splitting the macro call. The arguments are
// unused here; the expansion in DelayedExpert needs them as the bare names for its forwarding
// call. For example, the selfCalibrate entry becomes a virtual void function taking a name and a
// text reference, while DelayedExpert forwards it with (name, text).
#define SYSAPICPP_EXPERT_PURE(result, name, parameters, arguments) virtual result name parameters = 0;

// The expert behind the COM-style boundary: UTF-8 texts, failures as exceptions.
class Expert : public ExpertInfo {
public:
    // Declared outside the list because it must not force the real expert into being:
    // DelayedExpert overrides it by hand, remembers the locale and applies it when the expert is
    // made. A listed operation would create the expert first.
    virtual void setLocale(std::uint32_t localeId) = 0;
    // The virtual functions are declared in list order, so inserting or moving an entry changes
    // the class layout, and all code that includes this header must be rebuilt together. The list
    // also contains translateCurrentException, whose forward in DelayedExpert would build an
    // expert just to translate an error; ExpertAdapter calls translateFailure instead, which uses
    // only an expert that already exists.
    SYSAPICPP_EXPERT_ITEM_OPERATIONS(SYSAPICPP_EXPERT_PURE)
};

}  // namespace sysapicpp
