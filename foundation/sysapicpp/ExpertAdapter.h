/*
 * Carries service calls along one path: a method runs its body inside guarded, the body checks
 * pointers, converts the inputs, reaches the expert through delayed() and writes the results, and
 * an exception ends in translateException. Operations of the same shape share a helper,
 * checkProperties for the two property checks and withResultAndText for reset2 and deleteItem. The
 * state is the notification handler, which lives as long as the adapter, and the delayed expert,
 * which exists from initialize until shutdown or destruction. A null pointer found by the
 * adapter's own checks is returned as E_POINTER, not thrown, so no message text goes with it.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "foundation/sysapicpp/CQXComObject.h"
#include "foundation/sysapicpp/Expert.h"
#include "foundation/sysapicpp/ExpertBoundary.h"
#include "foundation/sysapicpp/HResultException.h"
#include "foundation/sysapicpp/SyncNotificationHandler.h"
#include "foundation/sysapicpp/TextConversion.h"
#include "platform/qxsysapi/qxsysapi.h"

namespace sysapicpp {

// The expert object that the service drives: checks the caller's pointers, converts wide strings to
// UTF-8, calls the delayed expert D (made by `initialize`, deleted by `shutdown`) and converts results
// back. Every operation turns an exception into an HRESULT (and, where it has a message parameter, the
// error text in the expert's language).
//
// Threads: the service may call from several threads; the adapter adds no lock. The service calls
// `initialize` before any other operation and none after `shutdown`; such calls answer E_UNEXPECTED.
template <class D>
class ExpertAdapter : public virtual CQXComObjectRootEx<CQXComMultiThreadModelNoCS>,
                      public IzySysExpert2,
                      public IzySysExpertPlugPlay,
                      public IzySysExpertDiagnostic2,
                      public IzySysExpertCreateDelete,
                      public IzySysExpertFirmware {
public:
    static const QXInterfaceEntry* interfaceMap() {
        // COM compares objects by their IUnknown pointer, so that identifier must lead to one and
        // the same base each time; here it is IzySysExpert2. The identifiers of the earlier
        // interfaces, such as IID_IzySysExpert and IID_IzySysExpertDiagnostic, are answered with
        // the base of the later one.
        static constexpr QXInterfaceEntry map[] = {
            qxInterfaceEntry<IzySysExpert2, ExpertAdapter>(IID_IUnknown),
            qxInterfaceEntry<IzySysExpert2, ExpertAdapter>(IID_IzySysExpertInfo),
            qxInterfaceEntry<IzySysExpert2, ExpertAdapter>(IID_IzySysExpert),
            qxInterfaceEntry<IzySysExpert2, ExpertAdapter>(IID_IzySysExpert2),
            qxInterfaceEntry<IzySysExpertPlugPlay, ExpertAdapter>(IID_IzySysExpertPlugPlay),
            qxInterfaceEntry<IzySysExpertDiagnostic2, ExpertAdapter>(IID_IzySysExpertDiagnostic),
            qxInterfaceEntry<IzySysExpertDiagnostic2, ExpertAdapter>(IID_IzySysExpertDiagnostic2),
            qxInterfaceEntry<IzySysExpertCreateDelete, ExpertAdapter>(IID_IzySysExpertCreateDelete),
            qxInterfaceEntry<IzySysExpertFirmware, ExpertAdapter>(IID_IzySysExpertFirmware),
            kQXInterfaceMapEnd,
        };
        return map;
    }

    HRESULT getClassId(GUID* classId) override {
        return guarded(nullptr, [&] {
            if (!classId)
                return E_POINTER;
            delayed().getClassId(*classId);
            return S_OK;
        });
    }
    HRESULT getDisplayName(zySysBStr* out) override {
        return guarded(nullptr, [&] { return storeText(delayed().getDisplayName(), out); });
    }
    HRESULT getVersion(zySysBStr* out) override {
        return guarded(nullptr, [&] { return storeText(delayed().getVersion(), out); });
    }
    HRESULT getName(zySysBStr* out) override {
        return guarded(nullptr, [&] { return storeText(delayed().getName(), out); });
    }

    HRESULT initialize() override {
        return guarded(nullptr, [&] {
            // The new delayed expert is complete before the exchange, so if its construction
            // throws, the former one stays in place. On success the former one is destroyed as the
            // body returns, when delayed_ already holds its successor.
            std::unique_ptr<D> replaced = std::exchange(delayed_, std::make_unique<D>(handler_));
            return S_OK;
        });
    }
    HRESULT shutdown() override {
        return guarded(nullptr, [&] {
            // The sink goes first, so that whatever the expert reports while it is being destroyed
            // no longer reaches the service. The move then empties delayed_ before the expert is
            // destroyed at the end of the body. A second shutdown finds nothing to destroy and
            // still answers S_OK.
            handler_.clearSink();
            std::unique_ptr<D> stopped = std::move(delayed_);
            return S_OK;
        });
    }

    HRESULT enumerateItems(IzySysPropertyBagCollection* items) override {
        return guarded(nullptr, [&] {
            if (!items)
                return E_POINTER;
            PropertyBagList bags;
            delayed().getItems(bags);
            if (bags.empty())
                return S_FALSE;
            for (const CQXComPtr<IzySysPropertyBag4>& bag : bags)
                items->addBag(bag.get());
            return S_OK;
        });
    }
    HRESULT getItemNames(IzySysEnumStringList** out) override {
        return guarded(nullptr, [&] {
            if (!out)
                return E_POINTER;
            std::vector<std::string> names;
            delayed().getItemNames(names);
            if (names.empty())
                return S_FALSE;
            *out = makeItemNameEnumerator(names).detach();
            return S_OK;
        });
    }
    HRESULT getItem(const wchar_t* name, IzySysPropertyBag4** out) override {
        return guarded(nullptr, [&] {
            if (!name || !out)
                return E_POINTER;
            *out = nullptr;
            *out = delayed().getItem(toUtf8(name)).detach();
            return S_OK;
        });
    }
    HRESULT getItemProperties(const wchar_t* name, std::uint32_t tagCount, const std::uint32_t* tags,
                              std::int32_t refreshInBackground, IzySysPropertyBag4** out) override {
        return guarded(nullptr, [&] {
            if (!name || !tags)
                return E_POINTER;
            const TagList requested(tags, tags + tagCount);
            if (!out)
                return E_POINTER;
            *out = nullptr;
            CQXComPtr<IzySysPropertyBag4> bag =
                delayed().getItemProperties(toUtf8(name), requested, refreshInBackground != 0);
            std::size_t held = 0;
            for (const std::uint32_t tag : requested)
                held += bag->hasProperty(tag) == S_OK ? 1 : 0;
            *out = bag.detach();
            // Of three requested tags, three held give S_OK, one or two give S_FALSE and none
            // gives ZYSYS_E_PROPERTY_NOT_FOUND. This test must come before the one for zero: a
            // request with no tags has 0 held of 0 and counts as fully answered.
            if (held == requested.size())
                return S_OK;
            return held == 0 ? ZYSYS_E_PROPERTY_NOT_FOUND : S_FALSE;
        });
    }
    HRESULT setLocale(std::uint32_t localeId) override {
        return guarded(nullptr, [&] {
            delayed().setLocale(localeId);
            return S_OK;
        });
    }
    HRESULT renameItem(const wchar_t* oldName, const wchar_t* newName, std::int32_t flags,
                       std::int32_t* otherRenamed, zySysBStr* otherName) override {
        return guarded(nullptr, [&] {
            if (!oldName || !newName || !otherRenamed || !otherName)
                return E_POINTER;
            // Stays empty unless the expert names a second item; that alone decides whether
            // *otherRenamed becomes 1 or 0.
            std::string other;
            delayed().renameItem(toUtf8(oldName), toUtf8(newName), flags, other);
            *otherRenamed = other.empty() ? 0 : 1;
            return storeText(other, otherName);
        });
    }
    HRESULT checkItemProperties(const wchar_t* name, IUnknown* bag, IzySysEnumPropertyTag** accepted,
                                zySysBStr* message) override {
        return guarded(message, [&] {
            if (!name)
                return E_POINTER;
            return checkProperties(bag, accepted, message,
                                   [&](const PropertyBagHandle& handle, TagSet& tags, std::string& text) {
                                       delayed().checkItemProperties(toUtf8(name), handle, tags, text);
                                   });
        });
    }
    HRESULT setItemProperties(const wchar_t* name, IUnknown* bag, std::int32_t* result) override {
        return setItemPropertiesWithMessage(name, bag, result, nullptr);
    }
    // Also with a message parameter; a null bag gives E_UNEXPECTED, as the service expects.
    HRESULT setItemPropertiesWithMessage(const wchar_t* name, IUnknown* bag, std::int32_t* result,
                                         zySysBStr* message) {
        return guarded(message, [&] {
            if (!name)
                return E_POINTER;
            // Converted before result is checked, so a call with both a null bag and a null result
            // gets the bag's error and not E_POINTER.
            const PropertyBagHandle handle = propertyBagOf(bag);
            if (!result)
                return E_POINTER;
            // Collected in a local variable, so the caller's *result keeps its value when the
            // expert throws.
            std::int32_t report = 0;
            std::string text;
            delayed().setItemProperties(toUtf8(name), handle, report, text);
            *result = report;
            return message ? storeText(text, message) : S_OK;
        });
    }

    HRESULT reset(const wchar_t* name, std::uint32_t mode) override {
        // The two null pointers drop the result integer and the text; a failure still comes back
        // as the HRESULT.
        return reset2(name, mode, nullptr, nullptr);
    }
    HRESULT selfTest(const wchar_t* name, std::uint32_t mode, zySysBStr* message) override {
        return guarded(message, [&] {
            if (!name)
                return E_POINTER;
            const std::string item = toUtf8(name);
            std::string text;
            HRESULT result = S_OK;
            // An expert may refuse the requested mode. If mode 3 is refused as invalid, the test
            // runs again in mode 0 and a success answers ZYSYS_S_DEFAULT_MODE_USED, which tells
            // the caller that its mode was not the one used.
            try {
                delayed().selfTest(item, mode, text);
            } catch (...) {
                // A refusal of mode 0 itself would only repeat, so it passes on to guarded, as
                // does a failure of another kind. An exception from the second run also leaves
                // through guarded.
                if (mode == 0 || !isInvalidMode())
                    throw;
                delayed().selfTest(item, 0, text);
                result = ZYSYS_S_DEFAULT_MODE_USED;
            }
            // The answer of storeText is not returned here, unlike in selfCalibrate, so the code
            // for the replaced mode is kept.
            if (message)
                storeText(text, message);
            return result;
        });
    }
    HRESULT selfCalibrate(const wchar_t* name, zySysBStr* message) override {
        return guarded(message, [&] {
            if (!name)
                return E_POINTER;
            std::string text;
            delayed().selfCalibrate(toUtf8(name), text);
            return message ? storeText(text, message) : S_OK;
        });
    }
    HRESULT reset2(const wchar_t* name, std::uint32_t mode, std::int32_t* result,
                   zySysBStr* message) override {
        return withResultAndText(&D::reset, name, mode, result, message);
    }

    HRESULT setNotificationSink(IzySysExpertNotificationSink* sink) override {
        // Does not go through delayed(), so it works before initialize too, and a sink set earlier
        // remains when initialize is called again. A null sink removes the current one.
        return guarded(nullptr, [&] {
            if (sink)
                handler_.setSink(sink);
            else
                handler_.clearSink();
            return S_OK;
        });
    }

    HRESULT checkNewItem(IUnknown* bag, IzySysEnumPropertyTag** accepted, zySysBStr* message) override {
        return guarded(message, [&] {
            return checkProperties(bag, accepted, message,
                                   [&](const PropertyBagHandle& handle, TagSet& tags, std::string& text) {
                                       delayed().checkNewItem(handle, tags, text);
                                   });
        });
    }
    HRESULT createItem(IUnknown* bag, zySysBStr* message, IzySysPropertyBag4** item) override {
        return guarded(message, [&] {
            // A null bag is answered here with E_POINTER, whereas setItemPropertiesWithMessage
            // leaves it to propertyBagOf.
            if (!bag)
                return E_POINTER;
            const PropertyBagHandle handle = propertyBagOf(bag);
            if (!item)
                return E_POINTER;
            std::string text;
            *item = delayed().createItem(handle, text).detach();
            return message ? storeText(text, message) : S_OK;
        });
    }
    HRESULT deleteItem(const wchar_t* name, std::uint32_t mode, std::int32_t* result,
                       zySysBStr* message) override {
        return withResultAndText(&D::deleteItem, name, mode, result, message);
    }

    HRESULT updateFirmware(const wchar_t* name, std::int32_t flag, std::uint32_t value,
                           zySysBStr* out) override {
        return guarded(nullptr, [&] {
            if (!name || !out)
                return E_POINTER;
            return storeText(delayed().updateFirmware(toUtf8(name), flag != 0, value), out);
        });
    }
    HRESULT updateFirmwareFromImage(const wchar_t* name, const wchar_t* text1, std::int32_t flag,
                                    const wchar_t* text2, IzySysFirmwareImage* image) override {
        return guarded(nullptr, [&] {
            if (!name || !image || !text1 || !text2)
                return E_POINTER;
            // The expert receives this pointer by reference and may replace it; that changes only
            // the local one, not the caller's.
            CQXComPtr<IzySysFirmwareImage> held = CQXComPtr<IzySysFirmwareImage>::share(image);
            bool updated = false;
            delayed().updateFirmwareFromImage(toUtf8(name), toUtf8(text1), flag != 0, toUtf8(text2), held,
                                              updated);
            return updated ? 1 : 0;
        });
    }
    HRESULT updateFirmwareToVersion(const wchar_t* name, const wchar_t* text1, std::int32_t flag,
                                    const wchar_t* text2) override {
        return guarded(nullptr, [&] {
            if (!name || !text1 || !text2)
                return E_POINTER;
            std::int32_t result = 0;
            delayed().updateFirmwareToVersion(toUtf8(name), toUtf8(text1), flag != 0, toUtf8(text2), result);
            // The expert's integer goes out unchanged as the HRESULT, so a negative value reads as
            // a failure although nothing was thrown.
            return static_cast<HRESULT>(result);
        });
    }
    HRESULT firmwareRequest4(const wchar_t* name, const wchar_t* text) override {
        return guarded(nullptr, [&] {
            if (!name || !text)
                return E_POINTER;
            delayed().firmwareRequest4(toUtf8(name), toUtf8(text));
            return S_OK;
        });
    }
    HRESULT firmwareRequest5(const wchar_t* name, std::int32_t* value1, std::int32_t* value2,
                             zySysBStr* message) override {
        return guarded(message, [&] {
            if (!name || !value1)
                return E_POINTER;
            *value1 = 0;
            // An expert that leaves the second value alone makes the caller see -1, while the
            // first then reads 0. Only the second is optional for the caller.
            std::int32_t second = -1;
            std::string text;
            delayed().firmwareRequest5(toUtf8(name), *value1, second, text);
            if (value2)
                *value2 = second;
            return message ? storeText(text, message) : S_OK;
        });
    }

protected:
    // Several bases lead to IUnknown, so the cast has to name one; it is the same base that
    // interfaceMap uses for the object's identity.
    ExpertAdapter() : handler_(static_cast<IzySysExpert2*>(this)) {}
    ~ExpertAdapter() {
        // No notification may hand the sink this object while it goes.
        handler_.clearSink();
        delayed_.reset();
    }

private:
    D& delayed() {
        // Throwing lets the bodies use the reference without a check of their own; guarded turns
        // the exception into the answer for a call before initialize or after shutdown.
        if (!delayed_)
            throw UnexpectedException(kNotInitializedSite);
        return *delayed_;
    }

    // Runs the body and returns its HRESULT as it is; only an exception leads to translation.
    // Operations without a message parameter pass null, and then no error text is requested.
    template <class Body>
    HRESULT guarded(zySysBStr* message, Body body) {
        try {
            return body();
        } catch (...) {
            return translateException(message);
        }
    }

    // Inside a handler only.
    HRESULT translateException(zySysBStr* message) noexcept {
        try {
            // With no delayed expert there is nobody to translate, so the exception is thrown
            // again into the outer handler below, which classifies it by itself. The same handler
            // takes exceptions that the expert does not know and passes on. On both ways the
            // message stays unwritten.
            if (!delayed_)
                throw;
            std::string text;
            const HRESULT result = delayed_->translateFailure(message ? &text : nullptr);
            if (message)
                storeText(text, message);
            return result;
        } catch (...) {
            return classifyCurrentException();
        }
    }

    // An operation on a named item in a mode that answers a result integer (to `result` when given) and
    // a text (to `message` when given).
    using ModeOperation = void (D::*)(const std::string&, std::uint32_t, std::int32_t&, std::string&);
    HRESULT withResultAndText(ModeOperation operation, const wchar_t* name, std::uint32_t mode,
                              std::int32_t* result, zySysBStr* message) {
        return guarded(message, [&] {
            if (!name)
                return E_POINTER;
            // Result and text are gathered locally and handed over after the operation returns, so
            // an exception leaves *result as it was.
            std::int32_t outcome = 0;
            std::string text;
            (delayed().*operation)(toUtf8(name), mode, outcome, text);
            if (result)
                *result = outcome;
            return message ? storeText(text, message) : S_OK;
        });
    }

    // Looks at the exception in flight, so it may be called only inside a handler, as selfTest
    // does.
    static bool isInvalidMode() { return classifyCurrentException() == ZYSYS_E_INVALID_MODE; }

    // Common part of checkItemProperties and checkNewItem; the callable runs the actual check and
    // fills the accepted tags and the text. With two accepted tags the caller gets an enumerator
    // over both; with none it gets S_FALSE, a null *accepted and still the text, which may say
    // why.
    template <class Check>
    HRESULT checkProperties(IUnknown* bag, IzySysEnumPropertyTag** accepted, zySysBStr* message,
                            Check check) {
        if (!bag)
            return E_POINTER;
        const PropertyBagHandle handle = propertyBagOf(bag);
        if (!accepted)
            return E_POINTER;
        *accepted = nullptr;
        TagSet tags;
        std::string text;
        check(handle, tags, text);
        if (tags.empty()) {
            if (message)
                storeText(text, message);
            return S_FALSE;
        }
        *accepted = makeTagEnumerator(std::move(tags)).detach();
        return message ? storeText(text, message) : S_OK;
    }

    static constexpr qxerr::ErrorSite kNotInitializedSite{"sysapicpp/ExpertAdapter", 0,
                                                          qx::identity::kComponentName, nullptr};

    // Must stay declared before delayed_: members are destroyed in reverse order, and the delayed
    // expert keeps a pointer to this handler, so the handler has to be built first and go last.
    SyncNotificationHandler handler_;
    std::unique_ptr<D> delayed_;
};

}  // namespace sysapicpp
