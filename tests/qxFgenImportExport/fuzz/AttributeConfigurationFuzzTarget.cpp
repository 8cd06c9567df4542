/*
 * Runs a whole attribute-configuration import on arbitrary text and aborts when a rule about the
 * imported data is broken. The text is parsed against the full schema, then the entity parsers
 * pass attributes to Session and waveforms to Waveforms, which check what arrives and change no
 * device. A refusal by exception with a negative code is a normal outcome. The objects of one run
 * are local to it, and only the schema text is kept between runs.
 */
#include "tests/qxFgenImportExport/fuzz/AttributeConfigurationFuzzTarget.h"

#include <boost/make_shared.hpp>
#include <cstdlib>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/qxerr/Exception.h"
#include "impexp/importexport/AttributeJSONParser.h"
#include "impexp/importexport/DocumentFormat.h"
#include "impexp/importexport/ImportExportErrors.h"
#include "impexp/importexport/JSONAttributeContainer.h"
#include "impexp/importexport/JSONAttributeFacadeFactory.h"
#include "impexp/importexport/JSONAttributeIterator.h"
#include "impexp/importexport/JSONDocumentParser.h"
#include "impexp/importexport/JSONStringParser.h"
#include "qxFgenImportExport/ArbWaveformJSONParser.h"
#include "tests/impexp/ImportTestSupport.h"
#include "tests/support/RaisedException.h"

namespace qxtest {
namespace attributeconfigurationfuzz {

// Aborting ends the process even in builds that compile assert out, so the fuzzer records the
// input as a crash.
void require(bool holds) {
    if (!holds)
        std::abort();
}

// Attribute ids 1 to 7 have the seven value types, on the channels "", "0" and "1" of the session.
constexpr ViInt32 kTypes[] = {1, 2, 4, 5, 10, 11, 13};

class Types : public impexp::AttributeTypeGetterInterface {
public:
    ViInt32 getType(const impexp::AttributeKey& key) const override {
        static constexpr qxerr::ErrorSite kSite =
            impexp::detail::siteAt("fuzz", 1, qxerr::catalogue::ERR_INVALID_ATTRIBUTE);
        // The range test also protects the table access below: id 1 reads index 0 and id 7 reads
        // index 6, while 0 or 8 is refused here.
        if (key.id < 1 || key.id > std::size(kTypes) ||
            (key.channel != "" && key.channel != "0" && key.channel != "1"))
            impexp::detail::throwInvalidAttribute(key.id, kSite);
        return kTypes[key.id - 1];
    }
};

// Reads every gathered value through its document facade, as the session side would when applying it.
class Session : public impexp::ImportableAttributeCopierInterface {
public:
    mutable std::size_t applied = 0;

    void copyImportableAttributes(const impexp::AttributeFacadeFactoryInterface& factory,
                                  impexp::JSONAttributeContainerInterface& container) const override {
        // The end position is built from the same container and factory as the running iterator,
        // so that the two can be compared.
        const impexp::JSONAttributeIterator end(container, factory,
                                                impexp::JSONAttributeIterator::kEndPosition);
        for (impexp::JSONAttributeIterator it(container, factory, 0); it != end; ++it) {
            const boost::shared_ptr<impexp::IviAttributeBaseInterface> facade = *it;
            const impexp::AttributeKey key = facade->getKey();
            // Type 10, which the table gives to id 5, must never get this far, so a gathered
            // attribute with that id aborts the run.
            require(Types().getType(key) == facade->getType() && facade->getType() != 10);
            // The visitor turns the type code into a C++ type, and its result must be true as
            // well, so an unknown code fails. The cast then proves that the facade really is of
            // the class its type code claims.
            require(impexp::visitIviValueType(facade->getType(), [&]<class T>(std::type_identity<T>) {
                const auto* typed = dynamic_cast<impexp::IviAttributeInterface<T>*>(facade.get());
                require(typed != nullptr);
                const T value = typed->getValue();
                // A string with an embedded NUL would be cut short wherever it is passed on as a C
                // string, so none may come through.
                if constexpr (std::is_same_v<T, std::string>)
                    require(value.find('\0') == std::string::npos);
                if constexpr (std::is_same_v<T, ViBoolean>)
                    require(value == VI_TRUE || value == VI_FALSE);
            }));
            ++applied;
        }
    }
};

// Checks what a waveform re-creation receives: known sample types and byte orders, unique ascending
// handles; creates nothing.
class Waveforms : public qxFgenImportExport::ArbWaveformCreationInterface {
public:
    class Created : public qxFgenImportExport::CheckedWaveformsInterface {
    public:
        // Both steps do nothing, as the checks are finished by the time this object is handed out.
        void verifySettings() override {}
        void create() override {}
    };

    std::unique_ptr<qxFgenImportExport::CheckedWaveformsInterface> checkWaveformsAsMade(
        const std::vector<qxFgenImportExport::ListedWaveform>& waveforms) override {
        return checkWaveforms(waveforms);
    }
    std::unique_ptr<qxFgenImportExport::CheckedWaveformsInterface> checkWaveforms(
        const std::vector<qxFgenImportExport::ListedWaveform>& waveforms) override {
        for (std::size_t k = 0; k < waveforms.size(); ++k) {
            const qxFgenImportExport::ListedWaveform& waveform = waveforms[k];
            require((waveform.byteOrder == 0 || waveform.byteOrder == 1) &&
                    (waveform.fileType == 1 || waveform.fileType == 2));
            // Strictly ascending also rules out equal handles. The test for k == 0 comes first,
            // since k - 1 would wrap around for the first element.
            require(k == 0 || waveforms[k - 1].handle < waveform.handle);
            // The parser trims the channel list, so no blank may be left in it.
            require(waveform.channels.find(' ') == std::string::npos);
        }
        return std::make_unique<Created>();
    }
};

// Reads the session names only where the document names pair with them.
class BoundedRetargeter : public impexp::StringValueRetargeter {
public:
    std::string retarget(impexp::DeviceNameIterator begin, impexp::DeviceNameIterator end,
                         impexp::DeviceNameIterator session, std::string, std::string value) const override {
        // The session names come without an end, so the caller must supply at least as many as the
        // document names. Each pair is read and appended: value "x" with names "A" and "B" becomes
        // "xAB", which makes both strings really be read.
        for (; begin != end; ++begin, ++session)
            value += *begin + *session;
        return value;
    }
};

// Built on first use and then shared, because the fuzzer calls the target many times in one
// process.
const std::string& fullSchema() {
    static const std::string schema = impexptest::fullSchema();
    return schema;
}

}  // namespace attributeconfigurationfuzz

bool importAttributeConfiguration(std::string_view text) {
    using namespace attributeconfigurationfuzz;
    const impexp::SessionInformation session("PXI1Slot2", "0,1", "Simulate=1", {{"PXI1Slot2", 30938}}, 1, 1);
    impexp::JSONDocumentParser documentParser(session);
    documentParser.addAttributeValueRetargeter(4, boost::make_shared<BoundedRetargeter>());

    const Types types;
    const Session values;
    Waveforms waveforms;
    // The container works on this list, and the factory and parsers below are given the objects
    // declared before them, so this order lets each one outlive its users.
    impexp::JSONAttributeList attributes;
    impexp::JSONAttributeContainer container(attributes);
    impexp::JSONAttributeFacadeFactory factory(container);
    const impexp::EntityParsers parsers{
        boost::make_shared<impexp::AttributeJSONParser>(types, values, factory, container),
        boost::make_shared<qxFgenImportExport::ArbWaveformJSONParser>(waveforms)};
    const qxtest::Raised refused = qxtest::raisedBy([&] {
        // A string_view need not end in a zero, so the copy supplies one. Input containing a NUL
        // byte is parsed only up to that byte.
        const std::string document(text);
        documentParser.parse(impexp::JSONStringParser(fullSchema()).parse(document.c_str()), parsers);
    });
    // A refusal must carry an error code; zero or a positive code would read as success or a
    // warning to the caller.
    if (refused.raised)
        require(refused.code < 0);
    // True means that the document was accepted, false that it was refused in the regular way.
    return !refused.raised;
}

}  // namespace qxtest
