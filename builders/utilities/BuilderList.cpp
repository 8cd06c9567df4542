#include "builders/utilities/BuilderList.h"

#include <stdexcept>

namespace qxVelmarQXFgenPlugin {

BuilderList::~BuilderList() {
    for (auto& builder : builders_)
        builder.reset();
}

void BuilderList::add(std::unique_ptr<midt::BuilderInterface> builder) {
    if (!builder)
        throw std::invalid_argument("Null pointer in 'push_back()'");
    builders_.push_back(std::move(builder));
}

}  // namespace qxVelmarQXFgenPlugin
