#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "attributes/table/AttributeEnumerationCheck.h"
#include "frameworks/atat/attributes/Attribute.h"
#include "frameworks/atat/attributes/AttributeElaboration.h"
#include "frameworks/atat/attributes/Setter.h"
#include "frameworks/midt/accessors/AttributeDesiredWriterAccessor.h"

namespace qxVelmarQXFgenPlugin {

// Raises 0xBFFA9178 for an adapter whose setter was never handed the writer of its internal attribute.
[[noreturn]] void throwAdapterNotWired(std::uint32_t attributeId);

// The setter policy of one adapter (an attribute that presents an internal attribute under another
// identifier, type or encoding). A user's change of the adapter is written, converted, into the internal attribute's
// desired value at once, between the session's state checks (`innerSetter`, the catalogue's smart-state
// setter of IviT: it refuses a change while the board generates and sends the session back to configuring).
// A value that the tree stores into the adapter (authorship set internally) writes nothing back. A reset
// resets the internal attribute(s) instead, between the same state checks, and leaves them dirty, so that the
// tree stores their value into the adapter again: the adapter then reads what a fresh session reads, not its
// own default. Clearing the adapter's dirty flag after a set is what keeps a repeated write of the same value
// from reaching the writer twice. A user's integer outside the adapter's enumeration is refused before
// anything is written; a set refused after the write puts the internal attribute(s) back with the adapter.
//
// The target writer is lent by a builder of the internal attribute (`setTargetWriter`), which must outlive
// every later user write. Thread: that of the session's attribute operations.
template <typename IviT, typename InternalT>
class IviFgenAttributeSetter : public atat::Setter<IviT> {
public:
    explicit IviFgenAttributeSetter(atat::Setter<IviT>& innerSetter) : innerSetter_(&innerSetter) {}

    void setTargetWriter(midt::AttributeDesiredWriterAccessor<InternalT>* writer) { targetWriter_ = writer; }

    void beforeUserSet(iattr::AttributeInterface<IviT>&) override {}
    void beforeReset(iattr::AttributeInterface<IviT>& attribute) override {
        innerSetter_->beforeReset(attribute);
    }
    void afterUserSet(iattr::AttributeInterface<IviT>& attribute) override {
        if (!attribute.isDirty())
            return;
        if (!attribute.isSetInternally()) {
            if constexpr (std::is_same_v<IviT, int>)
                checkEnumeratedValue(attribute.getId(), identityOf(attribute).channelName,
                                     attribute.getCoerced());
            innerSetter_->beforeUserSet(attribute);
            const Undo undo = keepTargets(attribute);
            try {
                write(attribute);
                innerSetter_->afterUserSet(attribute);
            } catch (...) {
                undo();
                throw;
            }
        }
        attribute.setDirty(false);
    }
    void afterReset(iattr::AttributeInterface<IviT>& attribute) override {
        resetTargets(attribute);
        innerSetter_->afterReset(attribute);
    }
    // A user's write meets the state checks whatever it changes: while the board generates, a setting it
    // cannot change is refused as a write of its internal attribute is, the value it already holds too,
    // which the write above would leave clean.
    void checkUserChange(iattr::AttributeInterface<IviT>& attribute, bool changesTheAttribute) override {
        innerSetter_->checkUserChange(attribute, changesTheAttribute || attribute.isDirty());
    }
    // The internal attribute(s) that write() writes, those whose writer was lent.
    virtual std::vector<const iattr::AttributeInfoBaseInterface*> writtenAttributes() const {
        return lentAttributes(targetWriter_);
    }

protected:
    using Undo = std::function<void()>;

    // Writes the attribute's coerced value, converted, into the internal attribute(s).
    virtual void write(iattr::AttributeInterface<IviT>& attribute) = 0;
    // Puts the internal attribute(s) that write() writes back as they stand now.
    virtual Undo keepTargets(const iattr::AttributeInterface<IviT>& attribute) {
        return kept(targetWriter(attribute));
    }
    // Resets the internal attribute(s) that write() writes.
    virtual void resetTargets(iattr::AttributeInterface<IviT>& attribute) {
        resetInternal(targetWriter(attribute));
    }

    template <typename T>
    static void resetInternal(midt::AttributeDesiredWriterAccessor<T>& writer) {
        iattr::AttributeInterface<T>& internal = writer.getAttribute();
        internal.reset();
        internal.setDirty(true);
    }

    template <typename T>
    static Undo kept(midt::AttributeDesiredWriterAccessor<T>& writer) {
        auto& internal = dynamic_cast<atat::Attribute<T>&>(writer.getAttribute());
        return [&internal, desired = internal.getDesired(), authorship = internal.getAuthorship()] {
            internal.restoreDesired(desired, authorship);
        };
    }

    template <typename... T>
    static std::vector<const iattr::AttributeInfoBaseInterface*> lentAttributes(
        const midt::AttributeDesiredWriterAccessor<T>*... writers) {
        std::vector<const iattr::AttributeInfoBaseInterface*> attributes;
        ((writers ? attributes.push_back(&writers->getAttribute()) : void()), ...);
        return attributes;
    }
    template <typename T>
    static midt::AttributeDesiredWriterAccessor<T>& wired(midt::AttributeDesiredWriterAccessor<T>* writer,
                                                          const iattr::AttributeInterface<IviT>& attribute) {
        if (!writer)
            throwAdapterNotWired(attribute.getId());
        return *writer;
    }
    midt::AttributeDesiredWriterAccessor<InternalT>& targetWriter(
        const iattr::AttributeInterface<IviT>& attribute) const {
        return wired(targetWriter_, attribute);
    }
    midt::AttributeDesiredWriterAccessor<InternalT>* lentTargetWriter() const { return targetWriter_; }

private:
    midt::AttributeDesiredWriterAccessor<InternalT>* targetWriter_ = nullptr;
    atat::Setter<IviT>* innerSetter_;
};

// The setter of an adapter with one internal attribute: writes conversion(coerced value). An empty
// conversion raises std::bad_function_call.
template <typename IviT, typename InternalT>
class UnaryConversionIviFgenAttributeSetter : public IviFgenAttributeSetter<IviT, InternalT> {
public:
    using Conversion = std::function<InternalT(const IviT&)>;

    UnaryConversionIviFgenAttributeSetter(atat::Setter<IviT>& innerSetter, Conversion conversion)
        : IviFgenAttributeSetter<IviT, InternalT>(innerSetter), conversion_(std::move(conversion)) {}

protected:
    void write(iattr::AttributeInterface<IviT>& attribute) override {
        InternalT converted = conversion_(attribute.getCoerced());
        this->targetWriter(attribute).setDesired(converted);
    }

private:
    Conversion conversion_;
};

}  // namespace qxVelmarQXFgenPlugin
