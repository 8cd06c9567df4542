// The names a channel string expands to for attribute access, against the channel-string parser's own.
#include "iviPlugin/session/ChannelNameExpansion.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/qxerr/Exception.h"
#include "qxslid/channelStrings/ChanCapInfo.h"
#include "qxslid/channelStrings/ChannelStrings.h"
#include "qxslid/channelStrings/RepCapInfo.h"

namespace qxVelmarQXFgenPlugin {
namespace {

// The names visited, or the code of the failure.
struct Expansion {
    std::vector<std::string> names;
    // 0 when the expansion succeeded.
    std::int32_t failure = 0;

    // Compares the names in order, repeats included, together with the failure code.
    bool operator==(const Expansion&) const = default;
};

template <class Expand>
Expansion expansionBy(Expand&& expand) {
    Expansion expansion;
    try {
        expand(expansion.names);
    } catch (const qxerr::Exception& e) {
        // A visitor may have received some names before the failure, while an assignment that
        // throws leaves none. Clearing makes equal failures compare equal, whichever way the names
        // were collected.
        expansion.names.clear();
        expansion.failure = e.status().code;
    }
    return expansion;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Expansion; a mismatch then prints the names and the code.
void PrintTo(const Expansion& expansion, std::ostream* out) {
    *out << ::testing::PrintToString(expansion.names) << " failure " << expansion.failure;
}

TEST(ChannelNameExpansionTest, BlankStringsExpandAsTheParserExpandsThem) {
    // Held through the common base class, so that channel tables and tables made from name lists
    // pass through the same comparison.
    std::vector<std::unique_ptr<qxslid::iRepCapInfo>> tables;
    tables.push_back(std::make_unique<ChanCapInfo>(std::vector<std::int32_t>{0, 1}));
    tables.push_back(std::make_unique<ChanCapInfo>(std::vector<std::int32_t>{1}));
    tables.push_back(std::make_unique<ChanCapInfo>(std::vector<std::int32_t>{-1, 2}));
    // No channels at all: whatever the parser does with such a table, names or failure, the
    // visitor must do too.
    tables.push_back(std::make_unique<ChanCapInfo>(std::vector<std::int32_t>{}));
    for (const char* list : {"Marker0 Marker1", "a,A", "b,a,b", "a-b,c", "x.y", ""}) {
        qxerr::Status status;
        tables.push_back(std::make_unique<qxslid::RepCapInfo>(list, status));
        // Stops the test if a list is not accepted, so no comparison runs on a table that failed
        // to build.
        ASSERT_EQ(status.code, 0) << list;
    }
    for (const auto& table : tables) {
        // Null, empty and whitespace-only strings are each tried on all ten tables, which makes 30
        // comparisons.
        for (const char* blank : {static_cast<const char*>(nullptr), "", " \t"}) {
            // The parser's result serves as the expected value, so no names are written out here
            // and a change in the parser shows up as a difference.
            const Expansion parsed = expansionBy([&](std::vector<std::string>& names) {
                names = qxslid::getChannelNames(table.get(), blank);
            });
            const Expansion visited = expansionBy([&](std::vector<std::string>& names) {
                forEachChannelNameOf(table.get(), blank, [&](const char* name) { names.emplace_back(name); });
            });
            EXPECT_EQ(visited, parsed) << "names \"" << table->allNames() << "\"";
        }
    }
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
