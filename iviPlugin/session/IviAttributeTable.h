#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "miivi/iviwrapper/IviWrapperInterface.h"

namespace qxVelmarQXFgenPlugin {

struct IviAttributeRow;

// The driver's public attributes registered with the IVI engine under one session's handle, each with the
// read and write callback of its type and the one reset callback, so that every engine get, set and reset
// reaches the driver session (a reset then never writes the registered zero default). Built
// in row order after the session's channel and repeated-capability tables exist; destroyed in reverse
// order, each row deleted from the engine again.
//
// A registration that fails at a row deletes the rows registered before it, in reverse order, and throws
// the engine's error. Used under the session's IVI lock; the adapter outlives the table.
class IviAttributeTable {
public:
    explicit IviAttributeTable(miivi::IviWrapperInterface& wrapper);
    ~IviAttributeTable();
    IviAttributeTable(const IviAttributeTable&) = delete;
    IviAttributeTable& operator=(const IviAttributeTable&) = delete;

    std::size_t size() const { return handles_.size(); }

    // The handle of one registered row, of any IVI type.
    class Handle {
    public:
        virtual ~Handle() = default;
    };

private:
    static std::unique_ptr<Handle> registerRow(miivi::IviWrapperInterface& wrapper,
                                               const IviAttributeRow& row);
    void deleteAll() noexcept;

    std::vector<std::unique_ptr<Handle>> handles_;
};

}  // namespace qxVelmarQXFgenPlugin
