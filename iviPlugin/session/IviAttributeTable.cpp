/*
 * Turns the rows of kIviAttributeRows into attribute objects registered with the engine, and keeps
 * them behind the type-erased Handle. For each row, registerRow chooses the attribute type with
 * its default and callback pair, make chooses the constructor, and the table's constructor then
 * installs the reset callback before storing the handle. Destroying a handle destroys the
 * attribute inside it, so emptying handles_ through deleteAll is how both a failed build and the
 * destructor undo the registrations.
 */
#include "iviPlugin/session/IviAttributeTable.h"

#include <utility>

#include "attributes/table/IviAttributeRows.h"
#include "iviPlugin/session/AttributeCallbacks.h"
#include "miivi/attributes/Attribute.h"

namespace qxVelmarQXFgenPlugin {
namespace iviAttributeTable {

// Holds the attribute by value, so deleting it through Handle's virtual destructor runs the
// destructor of the concrete attribute type.
template <class Attribute>
class HandleOf : public IviAttributeTable::Handle {
public:
    template <class... Arguments>
    explicit HandleOf(Arguments&&... arguments) : attribute_(std::forward<Arguments>(arguments)...) {}

private:
    Attribute attribute_;
};

// Every row registers with a zero default, no range table and, for reals, the engine's default precision.
template <class Attribute, class Default, class Read, class Write, class... Extra>
std::unique_ptr<IviAttributeTable::Handle> make(miivi::IviWrapperInterface& wrapper,
                                                const IviAttributeRow& row, Default defaultValue, Read read,
                                                Write write, Extra... extra) {
    // A null repeatedCapability selects the constructor without that argument; the extra
    // arguments, such as the range table, come last in both forms.
    if (row.repeatedCapability)
        return std::make_unique<HandleOf<Attribute>>(wrapper, row.repeatedCapability, row.id, row.name,
                                                     defaultValue, row.flags, read, write, extra...);
    return std::make_unique<HandleOf<Attribute>>(wrapper, row.id, row.name, defaultValue, row.flags, read,
                                                 write, extra...);
}

constexpr IviRangeTablePtr kNoRangeTable = nullptr;
constexpr ViInt32 kDefaultPrecision = 0;

}  // namespace iviAttributeTable

IviAttributeTable::IviAttributeTable(miivi::IviWrapperInterface& wrapper) {
    // With room for every row, push_back below never reallocates.
    handles_.reserve(kIviAttributeRows.size());
    try {
        for (const IviAttributeRow& row : kIviAttributeRows) {
            std::unique_ptr<Handle> handle = registerRow(wrapper, row);
            // If this throws, the row's handle is still local and unwinding destroys it before the
            // catch block runs, so the newest row goes before the older ones.
            wrapper.SetAttrCallback(row.id, IVI_VAL_RESET_CALLBACK, reinterpret_cast<ViAddr>(&resetCallback),
                                    false);
            handles_.push_back(std::move(handle));
        }
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the rows stored
        // so far are deleted here.
        deleteAll();
        throw;
    }
}

IviAttributeTable::~IviAttributeTable() {
    deleteAll();
}

std::unique_ptr<IviAttributeTable::Handle> IviAttributeTable::registerRow(miivi::IviWrapperInterface& wrapper,
                                                                          const IviAttributeRow& row) {
    using namespace iviAttributeTable;
    switch (row.type) {
        case IviAttributeType::kViBoolean:
            return make<miivi::AttributeViBoolean>(wrapper, row, ViBoolean{VI_FALSE}, readCallbackViBoolean,
                                                   writeCallbackViBoolean);
        case IviAttributeType::kViInt32:
            return make<miivi::AttributeViInt32>(wrapper, row, ViInt32{0}, readCallbackViInt32,
                                                 writeCallbackViInt32, kNoRangeTable);
        case IviAttributeType::kViInt64:
            return make<miivi::AttributeViInt64>(wrapper, row, ViInt64{0}, readCallbackViInt64,
                                                 writeCallbackViInt64, kNoRangeTable);
        case IviAttributeType::kViReal64:
            return make<miivi::AttributeViReal64>(wrapper, row, ViReal64{0.0}, readCallbackViReal64,
                                                  writeCallbackViReal64, kNoRangeTable, kDefaultPrecision);
        case IviAttributeType::kViString:
            return make<miivi::AttributeViString>(wrapper, row, ViConstString{nullptr}, readCallbackViString,
                                                  writeCallbackViString);
    }
    return nullptr;
}

void IviAttributeTable::deleteAll() noexcept {
    // Popping from the back fixes the reverse order, which the vector's own destruction does not
    // promise.
    while (!handles_.empty())
        handles_.pop_back();
}

}  // namespace qxVelmarQXFgenPlugin
