#pragma once

#include <boost/shared_ptr.hpp>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "impexp/importexport/AttributeFacadeFactoryInterface.h"
#include "impexp/importexport/JSONAttributeContainerInterface.h"

namespace impexp {

// Walks a document container by position, handing out the factory's facade of each element's key. The
// container and the factory are not owned and must outlive the iterator. Dereferencing or advancing the
// end iterator raises 0xBFFA916E.
class JSONAttributeIterator {
public:
    static constexpr std::size_t kEndPosition = std::numeric_limits<std::size_t>::max();

    // A position at or beyond the container's size makes the end iterator.
    JSONAttributeIterator(const JSONAttributeContainerInterface& container,
                          const AttributeFacadeFactoryInterface& factory, std::size_t position);
    virtual ~JSONAttributeIterator() = default;
    JSONAttributeIterator(const JSONAttributeIterator&) = default;
    JSONAttributeIterator& operator=(const JSONAttributeIterator&) = default;

    boost::shared_ptr<IviAttributeBaseInterface> operator*() const;
    JSONAttributeIterator& operator++();

    friend bool operator==(const JSONAttributeIterator&, const JSONAttributeIterator&) = default;

private:
    void moveTo(std::size_t position);
    void refuseAtEnd() const;

    const JSONAttributeContainerInterface* container_;
    const AttributeFacadeFactoryInterface* factory_;
    std::size_t position_;
    std::int32_t currentId_ = 0;
    std::string currentChannel_;
};

}  // namespace impexp
