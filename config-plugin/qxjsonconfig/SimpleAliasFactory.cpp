/*
 * Builds an alias from the base name and the first free number, comparing against the aliases in
 * the persisted entries.
 */
#include "config-plugin/qxjsonconfig/SimpleAliasFactory.h"

#include <boost/lexical_cast.hpp>

#include "config-plugin/qxjsonconfig/Keys.h"
#include "config-plugin/qxjsonconfig/TextHelpers.h"

namespace qxjsonconfig {

std::string SimpleAliasFactory::makeAlias(DeviceIteratorInterface*, ConfigurationData& data) {
    return makeNumberedAlias(data);
}

std::string SimpleAliasFactory::makeNumberedAlias(ConfigurationData& data) {
    const std::vector<std::string> taken = collectMemberStrings(keys::alias, kPersisted, data);
    // With FGEN1 and fgen3 taken, 1 is refused and 2 is returned, so gaps are filled before higher
    // numbers are used.
    for (unsigned int n = 1;; ++n) {
        std::string candidate = baseName_ + boost::lexical_cast<std::string>(n);
        if (!containsIgnoringCase(candidate, taken))
            return candidate;
    }
}

}  // namespace qxjsonconfig
