#pragma once

#include "frameworks/iattr/APIAttribute.h"
#include "frameworks/iattr/AccessorInterfaces.h"

namespace iattr {

// Every view of one attribute of value type T; an attribute object can be handed out as any of them.
template <typename T>
class AttributeInterface : public virtual APIAttribute<T>,
                           public virtual AttributeAccessibleInterface<T>,
                           public virtual CoercedReaderAccessibleInterface<T>,
                           public virtual CoercedWriterAccessibleInterface<T>,
                           public virtual DesiredWriterAccessibleInterface<T>,
                           public virtual DefaultInfoInterface<T> {
public:
    // The public and the desired-reader views both read the desired value; one operation serves both.
    T getDesired() override = 0;
};

}  // namespace iattr
