/*
 * Answers attribute queries about the terminal under a cursor and sends resets of that terminal to
 * the routing device. A query first resolves the cursor through current(), then looks the name up
 * in the table for the requested type, so a known name asked for with the wrong type fails like an
 * unknown one. A bad name or position is reported in the caller's status. Only next() moves the
 * cursor. A reset carries the caller's status to the device as a platform status, and a nonzero
 * result is translated back.
 */
#include "qxarkra/ARKTerminalIterator.h"

#include <cstring>
#include <string_view>

#include "foundation/qxapal/ThrowingAPALStatus.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/json/JsonReader.h"
#include "qxarkra/ark/tInterfaceProxy_routing.h"

namespace qxark {
namespace {

// Pairs an attribute's name with a member pointer, so the one lookup in attribute() serves all
// three tables; a new attribute needs only a row in the table of its type.
template <class Field>
struct AttributeRow {
    const char* name;
    Field TerminalInfo::*field;
};

constexpr AttributeRow<const char*> kStringAttributes[] = {
    {"name", &TerminalInfo::name},
    {"visibility", &TerminalInfo::visibility},
    {"busType", &TerminalInfo::busType},
    {"busName", &TerminalInfo::busName},
    {"canonicalName", &TerminalInfo::canonicalName},
};
constexpr AttributeRow<bool> kBoolAttributes[] = {
    {"isExternal", &TerminalInfo::isExternal},
    {"isOwned", &TerminalInfo::isOwned},
    {"isAlias", &TerminalInfo::isAlias},
    {"isMaskedOut", &TerminalInfo::isMaskedOut},
};
constexpr AttributeRow<std::uint32_t> kU32Attributes[] = {
    {"busLine", &TerminalInfo::busLine},
    {"id", &TerminalInfo::id},
};

void raiseBadSelector(qxerr::Status& status) {
    qxerr::Status::setCodeWithConstant(status, qxerr::catalogue::qxpalerr_badSelector.code,
                                       QXERR_ENTRY_SITE(qxerr::catalogue::qxpalerr_badSelector));
}

// The named field of the terminal; the neutral value, with -50003 raised, for a name not in `rows`.
template <class Field, std::size_t count>
Field attribute(const AttributeRow<Field> (&rows)[count], const TerminalInfo* terminal, const char* name,
                qxerr::Status& status) {
    // For a null terminal current() has already raised the error, so only the neutral value is
    // left to return.
    if (!terminal)
        return Field{};
    for (const AttributeRow<Field>& row : rows) {
        // A null name matches no row and ends in the bad selector error below; strcmp must not be
        // given it.
        if (name && std::strcmp(row.name, name) == 0)
            return terminal->*row.field;
    }
    raiseBadSelector(status);
    return Field{};
}

// The caller's status as the platform status of a request made on its behalf: the code, and the
// component, file and line of its detail.
nQXAPALS100::tStatus platformStatusOf(const qxerr::Status& status) {
    nQXAPALS100::tStatus platform;
    // A zero code gives a default platform status, and no detail text is parsed.
    if (status.code == 0)
        return platform;
    const char* detail = status.detailText();
    std::size_t length = 0;
    const auto text = [&](const char* member, std::string& out) {
        const char* raw =
            qxerr::json::getString(qxerr::json::findMember(detail, member), "", &length, nullptr);
        // getString reports the length separately, so the text is copied by count and not up to a
        // NUL.
        out.assign(raw, length);
    };
    std::string component;
    std::string file;
    text("component", component);
    text("file", file);
    const std::int32_t line = qxerr::json::getInt32(qxerr::json::findMember(detail, "line"), 0, nullptr);
    // An overlong path loses its front, because its end holds the file name: with a limit of 10,
    // "src/routing.cpp" would become "outing.cpp". The component below keeps its start instead.
    if (file.size() > nQXAPALS100::tStatus::kFileLength)
        file.erase(0, file.size() - nQXAPALS100::tStatus::kFileLength);
    component.resize(std::min(component.size(), nQXAPALS100::tStatus::kComponentLength));
    nQXAPALS100::tStatus::setCode(platform, status.code, component.c_str(), file.c_str(), line);
    return platform;
}

}  // namespace

std::optional<std::uint32_t> floatingFlagOf(const char* resetType) {
    if (!resetType)
        return std::nullopt;
    if (std::strcmp(resetType, "default") == 0)
        return 0;
    if (std::strcmp(resetType, "floating") == 0)
        return 1;
    return std::nullopt;
}

ARKTerminalIterator::ARKTerminalIterator(const TopographyInfo& topography,
                                         qxVelmarQXFgenPlugin::iInterfaceProxy_routing& device)
    : topography_(topography), device_(device) {}

void ARKTerminalIterator::next(qxerr::Status&) {
    // Stopping at the end keeps index_ from passing terminalCount; further calls have no effect
    // and leave the status alone.
    if (!isEnd())
        ++index_;
}

bool ARKTerminalIterator::isEnd() const {
    return index_ >= topography_.terminalCount;
}

const TerminalInfo* ARKTerminalIterator::current(qxerr::Status& status) const {
    if (!isEnd())
        return &topography_.terminals[index_];
    raiseBadSelector(status);
    return nullptr;
}

const char* ARKTerminalIterator::getStringAttribute(const char* name, qxerr::Status& status) const {
    return attribute(kStringAttributes, current(status), name, status);
}

bool ARKTerminalIterator::getBoolAttribute(const char* name, qxerr::Status& status) const {
    return attribute(kBoolAttributes, current(status), name, status);
}

std::uint32_t ARKTerminalIterator::getU32Attribute(const char* name, qxerr::Status& status) const {
    return attribute(kU32Attributes, current(status), name, status);
}

void ARKTerminalIterator::resetTerminal(const char* resetType, qxerr::Status& status) {
    const std::optional<std::uint32_t> floating = floatingFlagOf(resetType);
    // The reset type is checked before the position, so a bad type is raised even after the end.
    if (!floating) {
        raiseBadSelector(status);
        return;
    }
    const TerminalInfo* terminal = current(status);
    // An error already in the caller's status stops the request here; a nonzero code that does not
    // count as an error travels on in the platform status.
    if (!terminal || status.isError())
        return;
    nQXAPALS100::tStatus platform = platformStatusOf(status);
    device_.resetTerminal(terminal->id, *floating, platform);
    // A zero platform code leaves the caller's status untouched.
    if (platform.code != 0)
        qxerr::ThrowingAPALStatus::toStatus(platform, status);
}

}  // namespace qxark
