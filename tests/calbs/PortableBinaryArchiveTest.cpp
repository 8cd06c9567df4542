/*
 * Pins the byte format of the portable binary archives by comparing written streams with hex text
 * and by reading hand-made bytes back. A stream is a signature, a library version and a flags
 * byte, then the values; with kNoHeader only the flags byte precedes them. Integers, and with them
 * lengths and counts, are a signed size byte followed by that many magnitude bytes, whose order
 * the flags byte tells the reader. bodyOf and readBody strip and add the flags byte, so most cases
 * deal with the values alone, while archiveErrorOf turns a failed read into its Boost error code.
 */
#include <cstdint>
#include <limits>
#include <map>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <boost/archive/archive_exception.hpp>

#include "calbs/portable_binary_archive_exception.h"
#include "calbs/portable_binary_iarchive.h"
#include "calbs/portable_binary_oarchive.h"
#include "tests/calbs/HexBytes.h"

namespace calbs {
namespace {

using testing::archiveHeader;
using testing::hexBytes;
using testing::toHex;

// Writes one value without a header and returns what follows the flags byte: 7 is streamed as 00
// 01 07 and comes back as 01 07. The archive's scope ends before the stream is read, so anything
// it writes up to its destruction is included.
template <class T>
std::string bodyOf(const T& value, unsigned int flags = kNoHeader) {
    std::ostringstream stream;
    {
        portable_binary_oarchive archive(stream, flags);
        archive << value;
    }
    return stream.str().substr(1);  // past the flags byte
}

// The reverse of bodyOf. The byte order is given through flagsByte, as it would stand in a stream,
// and not through the reader's own flags, which say only that there is no header.
template <class T>
T readBody(const std::string& body, unsigned int flagsByte = 0) {
    const std::string bytes = std::string(1, static_cast<char>(flagsByte)) + body;
    portable_binary_iarchive archive(bytes, kNoHeader);
    T value{};
    archive >> value;
    return value;
}

// Returns the code of the Boost exception that read throws. The portable archive's own exception
// is caught ahead of it, because a handler for a base class placed first would also take the
// derived one. Where the wrong thing or nothing is thrown, the test is marked failed and
// no_exception is returned, which matches none of the expected codes.
boost::archive::archive_exception::exception_code archiveErrorOf(auto&& read) {
    try {
        read();
    } catch (const portable_binary_iarchive_exception&) {
        ADD_FAILURE() << "expected the library's archive exception";
        return boost::archive::archive_exception::no_exception;
    } catch (const boost::archive::archive_exception& e) {
        return e.code;
    }
    ADD_FAILURE() << "nothing thrown";
    return boost::archive::archive_exception::no_exception;
}

// A value and its whole body in both byte orders; the size byte comes first in either.
struct IntegerCase {
    std::int64_t value;
    const char* littleEndian;
    const char* bigEndian;
};

TEST(PortableBinaryArchiveTest, IntegersEncodeAsSizeByteAndMagnitudeAndReadBack) {
    // The size byte counts the magnitude bytes and is negative for a negative value: -256 has the
    // two-byte magnitude 0x0100, so its size is -2, written FE. Zero has no magnitude bytes at
    // all. The smallest 64-bit value has the magnitude 2^63, which still fits 8 bytes, hence F8.
    const IntegerCase cases[] = {
        {0, "00", "00"},
        {1, "01 01", "01 01"},
        {255, "01 FF", "01 FF"},
        {256, "02 00 01", "02 01 00"},
        {0xFFFF, "02 FF FF", "02 FF FF"},
        {-1, "FF 01", "FF 01"},
        {-256, "FE 00 01", "FE 01 00"},
        {4660, "02 34 12", "02 12 34"},
        {2082844800, "04 80 B0 25 7C", "04 7C 25 B0 80"},
        {std::numeric_limits<std::int64_t>::min(), "F8 00 00 00 00 00 00 00 80",
         "F8 80 00 00 00 00 00 00 00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(toHex(bodyOf(c.value)), c.littleEndian);
        EXPECT_EQ(toHex(bodyOf(c.value, kNoHeader | kBigEndian)), c.bigEndian);
        EXPECT_EQ(toHex(bodyOf(c.value, kNoHeader | kLittleEndian)), c.littleEndian);
        EXPECT_EQ(readBody<std::int64_t>(hexBytes(c.littleEndian)), c.value);
        // The writer takes the flag in its full position and the stream holds it shifted down into
        // one byte, so a hand-made stream needs the shift.
        EXPECT_EQ(readBody<std::int64_t>(hexBytes(c.bigEndian), kBigEndian >> kFlagsByteShift), c.value);
    }
}

// A 64-bit unsigned value is encoded by its signed reading: all ones is -1, so it takes two bytes
// instead of nine. Reading into an unsigned target turns it back, so the round trip loses nothing.
TEST(PortableBinaryArchiveTest, UnsignedValuesWithTheTopBitSetTravelAsNegativeNumbers) {
    EXPECT_EQ(toHex(bodyOf(std::uint64_t{0xFFFFFFFFFFFFFFFF})), "FF 01");
    EXPECT_EQ(toHex(bodyOf(std::uint64_t{0x8000000000000000})), "F8 00 00 00 00 00 00 00 80");
    EXPECT_EQ(readBody<std::uint64_t>(hexBytes("FF 01")), 0xFFFFFFFFFFFFFFFFu);
    EXPECT_EQ(readBody<std::uint64_t>(hexBytes("F8 00 00 00 00 00 00 00 80")), 0x8000000000000000u);
    EXPECT_EQ(toHex(bodyOf(std::uint32_t{2082844800})), "04 80 B0 25 7C");
}

TEST(PortableBinaryArchiveTest, BoolsAreIntegersOfWidthOne) {
    EXPECT_EQ(toHex(bodyOf(true)), "01 01");
    EXPECT_EQ(toHex(bodyOf(false)), "00");
    EXPECT_TRUE(readBody<bool>(hexBytes("01 01")));
    // A stored 7 also reads as true; the reader does not insist on 1.
    EXPECT_TRUE(readBody<bool>(hexBytes("01 07")));
    EXPECT_FALSE(readBody<bool>(hexBytes("00")));
}

TEST(PortableBinaryArchiveTest, IntegerWiderThanItsTargetCannotBeRepresented) {
    // Expects the portable archive's own exception and code, as opposed to the Boost codes that
    // archiveErrorOf collects.
    const auto expectUnrepresentable = [](auto read) {
        try {
            read();
            ADD_FAILURE() << "nothing thrown";
        } catch (const portable_binary_iarchive_exception& e) {
            EXPECT_STREQ(e.what(), "integer cannot be represented");
            EXPECT_EQ(e.portableCode, portable_binary_iarchive_exception::incompatible_integer_size);
        }
    };
    expectUnrepresentable([] { readBody<bool>(hexBytes("02 00 01")); });
    // The width decides, not the value: 1 would fit a 16-bit member.
    expectUnrepresentable([] { readBody<std::uint16_t>(hexBytes("04 01 00 00 00")); });
    // Nine magnitude bytes are one more than the widest integer holds. All nine are present, so
    // the error is about width and not about short input.
    expectUnrepresentable([] { readBody<std::int64_t>(hexBytes("09 01 02 03 04 05 06 07 08 09")); });
}

// The counterpart of the width rule: high zero bytes are harmless as long as the size byte does
// not exceed the target's width, so 02 05 00 is 5 in a 16-bit target.
TEST(PortableBinaryArchiveTest, LongerEncodingsThanNecessaryAreAccepted) {
    EXPECT_EQ(readBody<std::uint16_t>(hexBytes("02 05 00")), 5);
    EXPECT_EQ(readBody<std::uint32_t>(hexBytes("04 FF 00 00 00")), 255u);
}

// The byte order flags act on integers only. 1.0f is 0x3F800000 and comes out lowest byte first
// even with kBigEndian, so these expected bytes hold on a little-endian host.
TEST(PortableBinaryArchiveTest, FloatsAndCharactersAreRawBytesInHostOrderWhateverTheFlags) {
    EXPECT_EQ(toHex(bodyOf(1.0f)), "00 00 80 3F");
    EXPECT_EQ(toHex(bodyOf(1.0f, kNoHeader | kBigEndian)), "00 00 80 3F");
    EXPECT_EQ(toHex(bodyOf(-2.5)), "00 00 00 00 00 00 04 C0");
    EXPECT_EQ(toHex(bodyOf('A')), "41");
    EXPECT_EQ(readBody<float>(hexBytes("00 00 80 3F"), kBigEndian >> kFlagsByteShift), 1.0f);
    EXPECT_EQ(readBody<double>(hexBytes("00 00 00 00 00 00 04 C0")), -2.5);
}

TEST(PortableBinaryArchiveTest, TextIsItsLengthThenItsBytes) {
    EXPECT_EQ(toHex(bodyOf(std::string())), "00");
    // The length is itself an encoded integer, so 2 takes the two bytes 01 02 before the
    // characters.
    EXPECT_EQ(toHex(bodyOf(std::string("ab"))), "01 02 61 62");
    EXPECT_EQ(readBody<std::string>(hexBytes("01 02 61 62")), "ab");
}

TEST(PortableBinaryArchiveTest, HeaderIsSignatureLibraryVersionAndFlagsByte) {
    std::ostringstream plain;
    { portable_binary_oarchive archive(plain); }
    EXPECT_EQ(plain.str(), archiveHeader());
    // 2 bytes for the signature's length, 22 for its text, 2 for the library version and 1 for the
    // flags.
    EXPECT_EQ(plain.str().size(), 27u);

    std::ostringstream bigEndian;
    { portable_binary_oarchive archive(bigEndian, kBigEndian); }
    EXPECT_EQ(static_cast<unsigned char>(bigEndian.str().back()), 0x40);
    std::ostringstream littleEndian;
    { portable_binary_oarchive archive(littleEndian, kLittleEndian); }
    // The cast matters where char is signed: 0x80 would otherwise compare as -128.
    EXPECT_EQ(static_cast<unsigned char>(littleEndian.str().back()), 0x80);
}

TEST(PortableBinaryArchiveTest, ReaderTakesTheByteOrderFromTheStream) {
    std::ostringstream stream;
    {
        portable_binary_oarchive archive(stream, kBigEndian);
        archive << std::uint32_t{4660};
    }
    EXPECT_EQ(toHex(stream.str().substr(27)), "02 12 34");
    const std::string bytes = stream.str();
    // No flags are given to the reader, so reading 4660 correctly depends on the flags byte at the
    // end of the header.
    portable_binary_iarchive archive(bytes);
    std::uint32_t value = 0;
    archive >> value;
    EXPECT_EQ(value, 4660u);
}

TEST(PortableBinaryArchiveTest, BothEndianFlagsAreRefusedBeforeAnythingIsWritten) {
    std::ostringstream stream;
    try {
        portable_binary_oarchive archive(stream, kBigEndian | kLittleEndian);
        ADD_FAILURE() << "nothing thrown";
    } catch (const portable_binary_oarchive_exception& e) {
        EXPECT_STREQ(e.what(), "cannot be both big and little endian");
    }
    // The conflict is found before the header goes out, so a refused archive leaves the caller's
    // stream as it was.
    EXPECT_TRUE(stream.str().empty());
}

TEST(PortableBinaryArchiveTest, WrongSignatureIsRefused) {
    std::string bytes = archiveHeader();
    // Index 5 is the fourth letter of the text, after the two bytes of its length, so the length
    // stays right and only the content differs.
    bytes[5] = 'X';
    EXPECT_EQ(archiveErrorOf([&] { portable_binary_iarchive archive(bytes); }),
              boost::archive::archive_exception::invalid_signature);
    // Here length and text agree, at 21 characters each, so the string itself reads without
    // trouble and only the comparison can refuse it.
    const std::string wrongLength = hexBytes("01 15") + "serialization::archiv" + hexBytes("01 0A 00");
    EXPECT_EQ(archiveErrorOf([&] { portable_binary_iarchive archive(wrongLength); }),
              boost::archive::archive_exception::invalid_signature);
}

TEST(PortableBinaryArchiveTest, HeaderlessStreamStartsWithTheFlagsByte) {
    std::ostringstream stream;
    {
        portable_binary_oarchive archive(stream, kNoHeader);
        archive << 7;
    }
    EXPECT_EQ(toHex(stream.str()), "00 01 07");
    const std::string bytes = stream.str();
    // A reader that expects a header takes the leading 00 as the length of the signature, gets an
    // empty text and refuses that, rather than running out of input.
    EXPECT_EQ(archiveErrorOf([&] { portable_binary_iarchive archive(bytes); }),
              boost::archive::archive_exception::invalid_signature);
}

TEST(PortableBinaryArchiveTest, ShortInputIsAnInputStreamError) {
    // Each body ends too early: no size byte at all, a two-byte length with one byte there, a size
    // byte with nothing after it, and five bytes promised with two given. In the last, 80 is a
    // size of -128 with nothing behind it, and it must count as short input, not as an integer
    // that is too wide.
    const char* truncated[] = {"", "02 00", "01", "05 01 02", "80"};
    for (const char* body : truncated) {
        SCOPED_TRACE(body);
        EXPECT_EQ(archiveErrorOf([&] { readBody<std::string>(hexBytes(body)); }),
                  boost::archive::archive_exception::input_stream_error);
    }
    const std::string header = archiveHeader();
    // Twenty bytes end inside the signature text, after 18 of its 22 letters.
    EXPECT_EQ(archiveErrorOf([&] { portable_binary_iarchive archive(std::span(header.data(), 20)); }),
              boost::archive::archive_exception::input_stream_error);
}

TEST(PortableBinaryArchiveTest, CountsLargerThanTheBytesLeftFailBeforeAllocating) {
    // Seven bytes left would hold seven single-byte elements but not one double.
    EXPECT_EQ(
        archiveErrorOf([] { readBody<std::vector<double>>(hexBytes("01 01 00 00 00 00 00 00 00 00")); }),
        boost::archive::archive_exception::input_stream_error);
    // The count F8 .. 80 reads as 2^63 in an unsigned target. Reserving memory for it before
    // comparing it with the bytes left would fail in the allocator instead of with an archive
    // error.
    const char* absurd = "00 00 F8 00 00 00 00 00 00 00 80 00";
    EXPECT_EQ(archiveErrorOf([&] { readBody<std::vector<std::vector<double>>>(hexBytes(absurd)); }),
              boost::archive::archive_exception::input_stream_error);
    // A length of 2^63 - 1 with a single character behind it.
    EXPECT_EQ(archiveErrorOf([] { readBody<std::string>(hexBytes("08 FF FF FF FF FF FF FF 7F 61")); }),
              boost::archive::archive_exception::input_stream_error);
    // The boundary on the good side: one double is announced and exactly eight bytes are left.
    EXPECT_EQ(readBody<std::vector<double>>(hexBytes("01 01 00 00 00 00 00 00 00 F0 3F")),
              std::vector<double>{1.0});
}

// With no put area set, every byte written goes to overflow, which reports failure at once.
class RefusingBuffer : public std::streambuf {
protected:
    int_type overflow(int_type) override { return traits_type::eof(); }
};

TEST(PortableBinaryArchiveTest, StreamThatRefusesBytesIsAnOutputStreamError) {
    RefusingBuffer buffer;
    std::ostream stream(&buffer);
    try {
        // Construction is enough to fail, because the header is written there.
        portable_binary_oarchive archive(stream);
        ADD_FAILURE() << "nothing thrown";
    } catch (const boost::archive::archive_exception& e) {
        EXPECT_EQ(e.code, boost::archive::archive_exception::output_stream_error);
    }
}

TEST(PortableBinaryArchiveTest, ContainersWriteCountItemVersionAndPreamblesOfClassTypesOnce) {
    const std::vector<std::vector<double>> rows{{1.0}, {}};
    // 00 00 is the preamble of the outer vector, 01 02 its count and 00 the item version. The
    // first row follows as count 01 01, item version 00 and the eight bytes of 1.0, the empty
    // second row as 00 00. Rows of doubles carry no preamble of their own.
    EXPECT_EQ(toHex(bodyOf(rows)), "00 00 01 02 00 01 01 00 00 00 00 00 00 00 F0 3F 00 00");
    using Map = std::map<std::uint16_t, std::uint32_t>;
    const Map map{{7, 1}, {5, 2}};
    // The pair type's preamble 00 00 stands before the first entry only; the second starts
    // directly with its key. Entries go out in key order, so 5 comes before 7 although it was
    // inserted later.
    EXPECT_EQ(toHex(bodyOf(map)), "00 00 01 02 00 00 00 01 05 01 02 01 07 01 01");
    EXPECT_EQ(readBody<Map>(hexBytes("00 00 01 02 00 00 00 01 05 01 02 01 07 01 01")), map);
}

// The stream announces two entries, 5 to 2 and 5 to 9. The second is read in full but does not
// overwrite the first, so the map ends up smaller than the count.
TEST(PortableBinaryArchiveTest, RepeatedMapKeyKeepsTheFirstEntry) {
    const auto map = readBody<std::map<std::uint16_t, std::uint32_t>>(
        hexBytes("00 00 01 02 00 00 00 01 05 01 02 01 05 01 09"));
    EXPECT_EQ(map, (std::map<std::uint16_t, std::uint32_t>{{5, 2}}));
}

TEST(PortableBinaryArchiveTest, TrackedTypesReadAnObjectIdAndSkipReferences) {
    // Tracking 1 for the pair type: each pair carries an object id; id 0 again refers to the first pair.
    using Pairs = std::vector<std::pair<double, double>>;
    // After the vector's preamble, count and item version come tracking 01 01, version 00 and
    // object id 00 for the pair type, then 16 bytes for the two doubles. The second pair is
    // nothing but the id 00.
    const std::string body = hexBytes("00 00 01 02 00 01 01 00 00") + std::string(16, '\0') + hexBytes("00");
    const Pairs pairs = readBody<Pairs>(body);
    // Reading two more doubles for the second pair would run past the end of the body, so getting
    // here shows that a repeated id brings no data with it.
    ASSERT_EQ(pairs.size(), 2u);
}

}  // namespace
}  // namespace calbs
