// Writes the seed corpus of the archive reader's fuzz target into the folder given as the only argument:
//   build/<folder>/tests/calbs/calbs-seed-corpus tests/calbs/corpus
// Seeds are blobs and store archives as the writer produces them, plus a byte-swapped variant.

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "calbs/portable_binary_oarchive.h"
#include "qxVelmarCalData/VelmarCalData.h"
#include "tests/qxVelmarCalData/CalDataSamples.h"

namespace {

template <class Record>
std::string archiveOf(const Record& record, unsigned int flags = 0) {
    std::ostringstream stream;
    {
        calbs::portable_binary_oarchive archive(stream, flags);
        archive << record;
    }
    return stream.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    using namespace qxvelmarcaldata;
    const VelmarCalData defaults;
    const VelmarCalData filled(defaults.manufacturingCalData, testing::filledExternalCalData(),
                               testing::filledSelfCalData());
    const struct {
        const char* name;
        std::string bytes;
    } seeds[] = {
        {"self-zero", archiveOf(testing::zeroedSelfCalData())},
        {"self-filled", archiveOf(testing::filledSelfCalData())},
        {"self-filled-big-endian", archiveOf(testing::filledSelfCalData(), calbs::kBigEndian)},
        {"external-zero", archiveOf(testing::zeroedExternalCalData())},
        {"external-filled", archiveOf(testing::filledExternalCalData())},
        {"store-default", archiveOf(defaults)},
        {"store-filled", archiveOf(filled)},
    };
    for (const auto& seed : seeds) {
        const std::string path = std::string(argv[1]) + "/" + seed.name;
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(seed.bytes.data(), static_cast<std::streamsize>(seed.bytes.size()));
        if (!file.flush()) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
