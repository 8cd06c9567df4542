#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <boost/multi_index/hashed_index.hpp>
#include <boost/multi_index/member.hpp>
#include <boost/multi_index/sequenced_index.hpp>
#include <boost/multi_index_container.hpp>
#include <boost/noncopyable.hpp>

#include "impexp/importexport/AttributeInformationInterfaces.h"
#include "impexp/importexport/SessionAttributeIterator.h"

namespace impexp {

// The session facades of every (attribute, channel) pair a document may carry, indexed by key and kept
// in enumeration order (the engine's attribute order, then instance order). Built once; the facades'
// adapter and reader must outlive it. Used in the caller's thread only.
class ExportableAttributeInformation : public AttributeTypeGetterInterface,
                                       public AttributeDefaultValueGetterInterface,
                                       public ExportableAttributeCopierInterface,
                                       public ImportableAttributeCopierInterface,
                                       private boost::noncopyable {
public:
    // Indexes the facades from begin to end; an empty facade is skipped, and of equal keys the first stays.
    ExportableAttributeInformation(SessionAttributeIterator begin, const SessionAttributeIterator& end);

    ViInt32 getType(const AttributeKey& key) const override;
    // For ViInt32 attributes; another type raises 0xBFFA9178.
    void getDefaultValue(const AttributeKey& key, ViInt32& value) const override;
    // The keys of the values the user set, in index order.
    std::vector<AttributeKey> keysSetByUser() const;
    // A value `withheld` answers true for is left out of every export: a reference the session keeps to
    // something it no longer holds, which its own import would refuse.
    void withholdFromExport(std::function<bool(const IviAttributeBaseInterface&)> withheld) {
        withheld_ = std::move(withheld);
    }
    // An attribute `writesOthers` answers true for writes other attributes when it is set (a view of them,
    // such as a trigger source that writes the trigger's type and source): an import writes its value
    // before all others, so that whatever order a document lists them in, each of its values stays.
    void importFirst(std::function<bool(const AttributeKey&)> writesOthers) {
        writesOthers_ = std::move(writesOthers);
    }
    // The keys of the values that the views the user set wrote (a trigger source writes the trigger's type
    // and source), asked once by each export: it carries them as the user's own, so that its import, which
    // writes the views first, gives each of them back.
    void exportWrittenByViews(std::function<std::vector<AttributeKey>()> written) {
        writtenByViews_ = std::move(written);
    }
    // A value `inPlace` gives for a key (a ViInt32 or a text) is exported in place of what the session
    // holds, set by the user or not, and withheld by nothing: a value whose meaning rests on what no
    // document carries, which its import would otherwise give another meaning.
    using ValueInPlace = std::optional<std::variant<ViInt32, std::string>>;
    void exportInPlace(std::function<ValueInPlace(const AttributeKey&)> inPlace) {
        inPlace_ = std::move(inPlace);
    }
    // Adds every value the user set, or a view the user set wrote, and not withheld, and those given in
    // place, in index order.
    void copyExportableAttributes(const AttributeFacadeFactoryInterface& documentFactory,
                                  JSONAttributeContainerInterface& container) const override;
    // Writes every document value into the session: those of the attributes `writesOthers` names first,
    // then the rest, each in document order; the first failure ends the copy and the values written before
    // it stay.
    void copyImportableAttributes(const AttributeFacadeFactoryInterface& documentFactory,
                                  JSONAttributeContainerInterface& container) const override;

    // Raises 0xBFFA0020 for a known attribute on a channel it does not have, 0xBFFA000C for an attribute
    // not in the index.
    IviAttributeBaseInterface& findAttribute(const AttributeKey& key) const;

private:
    struct Entry {
        AttributeKey key;
        boost::shared_ptr<IviAttributeBaseInterface> facade;
    };
    using Index = boost::multi_index_container<
        Entry,
        boost::multi_index::indexed_by<
            boost::multi_index::hashed_unique<boost::multi_index::member<Entry, AttributeKey, &Entry::key>,
                                              boost::hash<AttributeKey>>,
            boost::multi_index::sequenced<>>>;

    Index index_;
    std::function<bool(const IviAttributeBaseInterface&)> withheld_;
    std::function<bool(const AttributeKey&)> writesOthers_;
    std::function<std::vector<AttributeKey>()> writtenByViews_;
    std::function<ValueInPlace(const AttributeKey&)> inPlace_;
};

}  // namespace impexp
