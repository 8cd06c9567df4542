/*
 * Maps device paths to simulated boards and hands out open files that forward their requests to a
 * board. A file passes its own address as its identity, and the board uses that address to give
 * back what the file held once it is destroyed. The root and the files share ownership of a board.
 */
#include "hardware/simulatedDevice/SimulatedVelmarDeviceRoot.h"

#include <cerrno>

#include "hardware/simulatedDevice/SimulatedVelmarRouting.h"

namespace qxVelmarQXFgenPlugin {
namespace {

// One open file of a simulated board.
class SimulatedVelmarDeviceFile final : public nQXAPAL000::SimulatedDeviceInterface {
public:
    explicit SimulatedVelmarDeviceFile(std::shared_ptr<SimulatedVelmarBoard> board)
        : board_(std::move(board)) {}
    // The board pointer is a member, so the board is still alive while this body runs, even if the
    // root has dropped it.
    ~SimulatedVelmarDeviceFile() override { board_->releaseFile(this); }
    // A copy would have another address and so could not stand for the same open file.
    SimulatedVelmarDeviceFile(const SimulatedVelmarDeviceFile&) = delete;
    SimulatedVelmarDeviceFile& operator=(const SimulatedVelmarDeviceFile&) = delete;

    int request(std::uint32_t command, nQXAPAL000::tRequestDescriptor& descriptor,
                std::span<const std::byte> input, std::span<std::byte> output) override {
        descriptor.result = 0;
        return board_->request(this, command, input, output);
    }
    int requestWithArgument(std::uint32_t request, std::uintptr_t argument) override {
        return board_->routing().requestWithArgument(this, request, argument);
    }

private:
    std::shared_ptr<SimulatedVelmarBoard> board_;
};

}  // namespace

std::shared_ptr<SimulatedVelmarBoard> SimulatedVelmarDeviceRoot::addBoard(
    const std::string& path, const SimulatedBoardConfiguration& configuration) {
    auto board = std::make_shared<SimulatedVelmarBoard>(configuration);
    std::lock_guard lock(mutex_);
    // Replacing an entry drops just the root's reference to the former board; files open on it go
    // on using it.
    boards_[path] = board;
    return board;
}

void SimulatedVelmarDeviceRoot::removeBoard(const std::string& path) {
    std::lock_guard lock(mutex_);
    boards_.erase(path);
}

std::shared_ptr<SimulatedVelmarBoard> SimulatedVelmarDeviceRoot::board(const std::string& path) const {
    std::lock_guard lock(mutex_);
    const auto found = boards_.find(path);
    return found == boards_.end() ? nullptr : found->second;
}

void SimulatedVelmarDeviceRoot::setOpenError(const std::string& path, int error) {
    std::lock_guard lock(mutex_);
    // Erasing on 0 keeps zero out of the table, so an entry there means that the open fails.
    if (error == 0) {
        openErrors_.erase(path);
    } else {
        openErrors_[path] = error;
    }
}

std::shared_ptr<nQXAPAL000::SimulatedDeviceInterface> SimulatedVelmarDeviceRoot::open(const std::string& path,
                                                                                      int& error) {
    std::lock_guard lock(mutex_);
    const auto refused = openErrors_.find(path);
    const auto found = boards_.find(path);
    // An armed error wins over the lookup, even for a path without a board. An error of 0
    // therefore proves that the board was found, which the next line relies on.
    error = refused != openErrors_.end() ? refused->second : found == boards_.end() ? ENOENT : 0;
    return error == 0 ? std::make_shared<SimulatedVelmarDeviceFile>(found->second) : nullptr;
}

}  // namespace qxVelmarQXFgenPlugin
