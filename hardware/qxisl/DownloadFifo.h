// The FPGA-side download FIFO of a generation instance (qxisl::makeDownloadFifo); the generation library's
// wrapper of it is qxwgen/download/DownloadFifo.h.
#pragma once

#include <cstdint>
#include <memory>

#include "boardInterface/Fifo.h"

namespace qxisl {

// The download FIFO of a generation instance on an open FPGA session: looked up by the name
// "wfm gen.download fifo <instance>" as a FIFO of kind 47. Throws qxerr::Exception when the session's
// handle is invalid or its personality has no such FIFO.
std::unique_ptr<Fifo<unsigned char>> makeDownloadFifo(std::uint32_t session, std::uint32_t instance);

}  // namespace qxisl
