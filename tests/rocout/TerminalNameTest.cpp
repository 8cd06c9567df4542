/*
 * Checks the text helpers for terminal names: adding the device, trimming blanks, and folding a
 * name to a key that ignores case.
 */
#include <string>

#include <gtest/gtest.h>

#include "rocout/TerminalName.h"

namespace rocout {
namespace {

TEST(TerminalName, NamesWithoutADeviceAreQualified) {
    struct Case {
        const char* name;
        const char* qualified;
    };
    // A leading slash alone does not mark a device; a second one must follow. "/a/b" therefore
    // stays, while "/ab" gets the prefix and keeps its own slash.
    for (const Case& c :
         {Case{"PFI0", "/Dev1/PFI0"}, Case{"/Dev2/PXI_Trig0", "/Dev2/PXI_Trig0"}, Case{"/ab", "/Dev1//ab"},
          Case{"/a/b", "/a/b"}, Case{"/abc", "/Dev1//abc"}, Case{"0/StartTrigger", "/Dev1/0/StartTrigger"}}) {
        EXPECT_EQ(qualifyTerminalName(c.name, "Dev1"), c.qualified) << c.name;
    }
}

TEST(TerminalName, TrimmingRemovesEveryKindOfBlank) {
    EXPECT_EQ(trimLeft(trimRight(" \t\n\v\f\rPFI 0 \r\n")), "PFI 0");
    EXPECT_EQ(trimLeft(trimRight(" \t ")), "");
}

TEST(TerminalName, KeysIgnoreCaseAndNeverReadPastTheName) {
    EXPECT_EQ(foldedKey("/Dev1/PFI0"), foldedKey("/dev1/pfi0"));
    // Sharp s folds to "ss". The literal is split because the "e" would otherwise be read as part
    // of the hex escape.
    EXPECT_EQ(foldedKey("STRASSE"), foldedKey("stra\xC3\x9F"
                                              "e"));
    EXPECT_NE(foldedKey("/Dev1/PFI0"), foldedKey("/Dev1/PFI1"));
    // The last two bytes begin a three-byte UTF-8 character whose third byte is absent.
    const std::string cutShort = "ab\xE2\x82";
    EXPECT_EQ(foldedKey(std::string_view(cutShort.data(), cutShort.size())).substr(0, 2), "ab");
}

}  // namespace
}  // namespace rocout
