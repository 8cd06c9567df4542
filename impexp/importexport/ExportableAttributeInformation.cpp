/*
 * Indexes the session's attribute facades and copies values between the session and a document.
 * The constructor fills one container with two views, a hash for lookup by key and a sequence that
 * keeps enumeration order. Lookups go through findAttribute, while export walks the sequence and
 * import walks the document. The optional callbacks stored by the header's setters steer both
 * copies and are read at each call, so they must be set before the copy they are to affect.
 */
#include "impexp/importexport/ExportableAttributeInformation.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "foundation/qxerr/Exception.h"
#include "impexp/importexport/CopyAttributeValue.h"
#include "impexp/importexport/ImportExportErrors.h"
#include "impexp/importexport/JSONAttributeIterator.h"

namespace impexp {
namespace {

constexpr char kAttributeInformationSiteFile[] = "impexp/importexport/ExportableAttributeInformation";
constexpr qxerr::ErrorSite kUnknownChannelSite =
    detail::siteAt(kAttributeInformationSiteFile, 115, qxerr::catalogue::ERR_UNKNOWN_CHANNEL_NAME);
constexpr qxerr::ErrorSite kUnknownAttributeSite =
    detail::siteAt(kAttributeInformationSiteFile, 120, qxerr::catalogue::ERR_INVALID_ATTRIBUTE);

}  // namespace

ExportableAttributeInformation::ExportableAttributeInformation(SessionAttributeIterator begin,
                                                               const SessionAttributeIterator& end) {
    // Inserting through the hashed view also appends to the sequence, so both views hold the same
    // entries. A repeated key is refused by the hash and leaves no trace in the sequence.
    for (; begin != end; ++begin) {
        boost::shared_ptr<IviAttributeBaseInterface> facade = *begin;
        if (facade)
            index_.insert(Entry{facade->getKey(), facade});
    }
}

IviAttributeBaseInterface& ExportableAttributeInformation::findAttribute(const AttributeKey& key) const {
    if (auto found = index_.find(key); found != index_.end())
        return *found->facade;
    // The scan over all entries runs only after a failed lookup, to pick the error. With attribute
    // 5 indexed on channels "0" and "1", asking for 5 on "2" is an unknown channel, while an
    // unindexed attribute 9 is invalid on whatever channel.
    const auto& inOrder = index_.get<1>();
    const bool knownId = std::any_of(inOrder.begin(), inOrder.end(),
                                     [&](const Entry& entry) { return entry.key.id == key.id; });
    if (!knownId)
        detail::throwInvalidAttribute(key.id, kUnknownAttributeSite);
    qxerr::throwError(detail::kErrorUnknownChannelName, kUnknownChannelSite,
                      [&](qxerr::ElaborationBuilder& elaboration) {
                          elaboration.addUsageUInt32("kUsageTypeAttributeId", key.id)
                              .addUsageString("kUsageTypeChannelName", key.channel);
                      });
}

ViInt32 ExportableAttributeInformation::getType(const AttributeKey& key) const {
    return findAttribute(key).getType();
}

void ExportableAttributeInformation::getDefaultValue(const AttributeKey& key, ViInt32& value) const {
    // The value is what the session facade returns at the moment of the call.
    value = detail::facadeAs<ViInt32>(findAttribute(key)).getValue();
}

std::vector<AttributeKey> ExportableAttributeInformation::keysSetByUser() const {
    std::vector<AttributeKey> keys;
    for (const Entry& entry : index_.get<1>()) {
        if (entry.facade->wasSetByUser())
            keys.push_back(entry.key);
    }
    return keys;
}

void ExportableAttributeInformation::copyExportableAttributes(
    const AttributeFacadeFactoryInterface& documentFactory,
    JSONAttributeContainerInterface& container) const {
    // Without the callback the list is empty, and only values set by the user count as exported.
    const std::vector<AttributeKey> written =
        writtenByViews_ ? writtenByViews_() : std::vector<AttributeKey>();
    const auto writtenByView = [&](const AttributeKey& key) {
        return std::find(written.begin(), written.end(), key) != written.end();
    };
    for (const Entry& entry : index_.get<1>()) {
        IviAttributeBaseInterface& session = *entry.facade;
        const ValueInPlace inPlace = inPlace_ ? inPlace_(entry.key) : std::nullopt;
        const bool exported = session.wasSetByUser() || writtenByView(entry.key);
        // A value given in place skips both tests. Otherwise a value must be exported and not
        // withheld, and the withholding callback is asked only about values that would be
        // exported.
        if (!inPlace && (!exported || (withheld_ && withheld_(session))))
            continue;
        const AttributeKey key = session.getKey();
        const ViInt32 type = session.getType();
        container.addAttribute(key, type, session.getName());
        // The container gets its entry before the factory is asked for the facade that writes the
        // value into it.
        const boost::shared_ptr<IviAttributeBaseInterface> document = documentFactory.create(key);
        if (inPlace)
            std::visit([&]<class T>(const T& value) { detail::facadeAs<T>(*document).setValue(value); },
                       *inPlace);
        else
            copyAttributeValue(type, session, *document);
    }
}

void ExportableAttributeInformation::copyImportableAttributes(
    const AttributeFacadeFactoryInterface& documentFactory,
    JSONAttributeContainerInterface& container) const {
    // The shared pointer keeps each document facade alive until the second loop; the session
    // facade is owned by the index, so a plain pointer is enough. Since every key is looked up
    // while collecting, an unknown attribute or channel raises before the session is written.
    std::vector<std::pair<boost::shared_ptr<IviAttributeBaseInterface>, IviAttributeBaseInterface*>> values;
    const JSONAttributeIterator end(container, documentFactory, JSONAttributeIterator::kEndPosition);
    for (JSONAttributeIterator it(container, documentFactory, 0); it != end; ++it) {
        boost::shared_ptr<IviAttributeBaseInterface> document = *it;
        if (document->wasSetByUser())
            values.emplace_back(document, &findAttribute(document->getKey()));
    }
    // A value that writes others goes first, so that the document's own values of those others stay.
    std::stable_partition(values.begin(), values.end(), [this](const auto& value) {
        // The partition is stable, so both groups keep document order: A, V, B with only V writing
        // others becomes V, A, B. Without the callback the order is unchanged.
        return writesOthers_ && writesOthers_(value.first->getKey());
    });
    for (const auto& [document, session] : values)
        copyAttributeValue(session->getType(), *document, *session);
}

}  // namespace impexp
