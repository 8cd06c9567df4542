#pragma once

#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <string>

#include "impexp/importexport/AttributeFacadeFactoryInterface.h"
#include "impexp/importexport/SessionAttributeIdIterator.h"

namespace impexp {

// Enumerates the (attribute, channel) pairs of a session: every attribute the id walker accepts, once
// for each instance of its repeated capability in instance order, or once with the empty channel. Hands
// out the factory's facade of each pair (empty for a type the factory does not know). Engine errors and
// the factory's checks raise. The adapter and the factory must outlive the iterator.
class SessionAttributeIterator {
public:
    static SessionAttributeIterator begin(miivi::IviWrapperInterface& wrapper,
                                          const AttributeFacadeFactoryInterface& factory);
    static SessionAttributeIterator end(miivi::IviWrapperInterface& wrapper,
                                        const AttributeFacadeFactoryInterface& factory);

    boost::shared_ptr<IviAttributeBaseInterface> operator*() const { return facade_; }
    SessionAttributeIterator& operator++();

    friend bool operator==(const SessionAttributeIterator&, const SessionAttributeIterator&) = default;

private:
    SessionAttributeIterator(miivi::IviWrapperInterface& wrapper,
                             const AttributeFacadeFactoryInterface& factory,
                             const SessionAttributeIdIterator& walker)
        : wrapper_(&wrapper), factory_(&factory), walker_(walker) {}
    void loadAttribute();
    void nextAttribute();
    std::string instanceName(std::int32_t position) const;

    miivi::IviWrapperInterface* wrapper_;
    const AttributeFacadeFactoryInterface* factory_;
    SessionAttributeIdIterator walker_;
    std::string repCapName_;
    std::int32_t instance_ = 0;
    boost::shared_ptr<IviAttributeBaseInterface> facade_;
};

}  // namespace impexp
