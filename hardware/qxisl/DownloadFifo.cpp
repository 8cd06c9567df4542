// The FPGA-side download FIFO of a generation instance (qxisl::makeDownloadFifo).
#include "hardware/qxisl/DownloadFifo.h"

#include <string>

#include "hardware/qxisl/BitfileVantorShared.h"
#include "hardware/qxisl/FifoFpgaHw.h"
#include "hardware/qxisl/ResourceKinds.h"

namespace qxisl {

std::unique_ptr<Fifo<unsigned char>> makeDownloadFifo(std::uint32_t session, std::uint32_t instance) {
    const std::string name = "wfm gen.download fifo " + std::to_string(instance);
    // The lookup object is a temporary that ends with this statement; only the number is kept. A
    // bad session or unknown name throws here, before a FIFO object is made.
    const std::uint32_t fifo =
        BitfileVantorShared(session).findResource(name.c_str(), resourceKinds::kDownloadFifo);
    return std::make_unique<FifoFpgaHw<unsigned char>>(session, fifo);
}

}  // namespace qxisl
