/*
 * Pins operations of the binary interfaces to their positions in the virtual function table,
 * counted from 0. Code built separately reaches an operation by its position alone, so moving,
 * inserting or removing a virtual function would make it call the wrong one without a compile
 * error. Each test passes pairs of the computed slot and the expected number to expectSlots.
 * QueryInterface, AddRef and Release take slots 0 to 2, so the operations an interface adds start
 * at 3.
 */
#include <gtest/gtest.h>

#include <utility>

#include "platform/qxsysapi/qxsysapi.h"
#include "platform/qxsysapi/testing/VtableSlot.h"

namespace {

using qxsysapi::testing::vtableSlot;
using Slot = std::pair<std::size_t, std::size_t>;

// A pair carries no name, so the message gives the row, counted from 0: row 3 of the first test is
// findItems. The expectations do not stop at a mismatch, and a run of failing rows points to the
// place where a function was inserted or removed.
void expectSlots(std::initializer_list<Slot> slots) {
    std::size_t row = 0;
    for (const auto& [actual, expected] : slots) {
        EXPECT_EQ(actual, expected) << "row " << row;
        ++row;
    }
}

TEST(InterfaceLayout, FrameworkOperationsSitInTheirSlots) {
    // The operations are taken through IzySysFramework5, the end of the chain, so one table covers
    // the earlier versions as well. Slots 18 to 21 and 29 to 32 have no row, but they still count:
    // dropping one of those functions would move getItemDescription from 22 or createItem from 33.
    // The last row belongs to the extension, whose own table starts again from 0.
    expectSlots({
        {vtableSlot(&IzySysFramework5::QueryInterface), 0},
        {vtableSlot(&IzySysFramework5::Release), 2},
        {vtableSlot(&IzySysFramework5::enumItems), 3},
        {vtableSlot(&IzySysFramework5::findItems), 4},
        {vtableSlot(&IzySysFramework5::enumItemNames), 5},
        {vtableSlot(&IzySysFramework5::getItem), 6},
        {vtableSlot(&IzySysFramework5::enumExperts), 7},
        {vtableSlot(&IzySysFramework5::setNotificationHandler), 8},
        {vtableSlot(&IzySysFramework5::refreshItemProperties), 9},
        {vtableSlot(&IzySysFramework5::createPropertyBag), 10},
        {vtableSlot(&IzySysFramework5::setLocale), 11},
        {vtableSlot(&IzySysFramework5::request), 12},
        {vtableSlot(&IzySysFramework5::renameItem), 13},
        {vtableSlot(&IzySysFramework5::selfTest), 14},
        {vtableSlot(&IzySysFramework5::setItemAlias), 15},
        {vtableSlot(&IzySysFramework5::getItemName), 16},
        {vtableSlot(&IzySysFramework5::deleteItem), 17},
        {vtableSlot(&IzySysFramework5::getItemDescription), 22},
        {vtableSlot(&IzySysFramework5::copyItem), 23},
        {vtableSlot(&IzySysFramework5::addItem), 24},
        {vtableSlot(&IzySysFramework5::moveItem), 25},
        {vtableSlot(&IzySysFramework5::runItemAction), 26},
        {vtableSlot(&IzySysFramework5::requestWithFlag), 27},
        {vtableSlot(&IzySysFramework5::checkItem), 28},
        {vtableSlot(&IzySysFramework5::createItem), 33},
        {vtableSlot(&IzySysFramework5::resetItem), 34},
        {vtableSlot(&IzySysFramework5::enumExpertItems), 35},
        {vtableSlot(&IzySysFramework5::importItems), 36},
        {vtableSlot(&IzySysFramework5::exportItem), 37},
        {vtableSlot(&IzySysFramework5::sendItemRequest), 38},
        {vtableSlot(&IzySysFramework5::queryItemRequest), 39},
        {vtableSlot(&IzySysFrameworkExtension::queryExpertRequest), 4},
    });
}

TEST(InterfaceLayout, PropertyBagOperationsSitInTheirSlots) {
    // Setters and getters run in the same order, seven slots apart: setBool 8 and getBool 15,
    // setString 13 and getString 20, setDateTime 14 and getDateTime 21. A type added to one group
    // therefore shifts the whole of the other.
    expectSlots({
        {vtableSlot(&IzySysPropertyBag4::enumPropertyTags), 3},
        {vtableSlot(&IzySysPropertyBag4::hasProperty), 4},
        {vtableSlot(&IzySysPropertyBag4::clear), 7},
        {vtableSlot(&IzySysPropertyBag4::setBool), 8},
        {vtableSlot(&IzySysPropertyBag4::setString), 13},
        {vtableSlot(&IzySysPropertyBag4::setDateTime), 14},
        {vtableSlot(&IzySysPropertyBag4::getBool), 15},
        {vtableSlot(&IzySysPropertyBag4::getInt32), 16},
        {vtableSlot(&IzySysPropertyBag4::getUInt32), 17},
        {vtableSlot(&IzySysPropertyBag4::getGuid), 19},
        {vtableSlot(&IzySysPropertyBag4::getString), 20},
        {vtableSlot(&IzySysPropertyBag4::getDateTime), 21},
        {vtableSlot(&IzySysPropertyBag4::clone), 22},
        {vtableSlot(&IzySysPropertyBag4::enumModifiedTags), 24},
        {vtableSlot(&IzySysPropertyBag4::setTimestamp), 26},
        {vtableSlot(&IzySysPropertyBag4::lock), 27},
        {vtableSlot(&IzySysPropertyBag4::markModified), 30},
    });
}

TEST(InterfaceLayout, EnumeratorCollectionAndHandlerOperationsSitInTheirSlots) {
    // The enumerators share one layout: next at 3, skip at 4, reset at 5 and clone at 6. The rows
    // check different parts of it on different enumerators, so a change to one of them should keep
    // to the order of the others.
    expectSlots({
        {vtableSlot(&IzySysEnumUnknown::next), 3},
        {vtableSlot(&IzySysEnumUnknown::clone), 6},
        {vtableSlot(&IzySysEnumStringList::next), 3},
        {vtableSlot(&IzySysEnumStringList::skip), 4},
        {vtableSlot(&IzySysEnumStringList::reset), 5},
        {vtableSlot(&IzySysEnumPropertyTag::clone), 6},
        {vtableSlot(&IzySysPropertyBagCollection::addBag), 5},
        {vtableSlot(&IzySysNotificationHandler::notify), 3},
    });
}

TEST(InterfaceLayout, ExpertOperationsSitInTheirSlots) {
    // Each expert interface has its own table, so the numbering starts again with each name. In
    // the diagnostic interface reset2 sits at 6, behind reset at 3 and selfTest at 4: an operation
    // added at the end leaves the earlier slots where callers expect them. The firmware rows check
    // the first operation and firmwareRequest5 at 7, which also fixes how many functions lie
    // between them.
    expectSlots({
        {vtableSlot(&IzySysExpert2::getClassId), 3},
        {vtableSlot(&IzySysExpert2::getName), 6},
        {vtableSlot(&IzySysExpert2::initialize), 7},
        {vtableSlot(&IzySysExpert2::enumerateItems), 9},
        {vtableSlot(&IzySysExpert2::getItemProperties), 12},
        {vtableSlot(&IzySysExpert2::renameItem), 14},
        {vtableSlot(&IzySysExpert2::setItemProperties), 16},
        {vtableSlot(&IzySysExpertPlugPlay::setNotificationSink), 3},
        {vtableSlot(&IzySysExpertDiagnostic2::reset), 3},
        {vtableSlot(&IzySysExpertDiagnostic2::selfTest), 4},
        {vtableSlot(&IzySysExpertDiagnostic2::reset2), 6},
        {vtableSlot(&IzySysExpertCreateDelete::checkNewItem), 3},
        {vtableSlot(&IzySysExpertCreateDelete::deleteItem), 5},
        {vtableSlot(&IzySysExpertFirmware::updateFirmware), 3},
        {vtableSlot(&IzySysExpertFirmware::firmwareRequest5), 7},
        {vtableSlot(&IzySysExpertNotificationSink::notify), 3},
        {vtableSlot(&IzySysPropertyBagCollection::addBag), 5},
    });
}

}  // namespace
