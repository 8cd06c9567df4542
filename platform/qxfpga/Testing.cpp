/*
 * Gives tests control of the one library model that FpgaLibrary::instance() returns, and a view
 * into it. The setup and call-log functions forward straight to the model. The functions that look
 * at sessions pass a lambda to inspect(), which hands them the session map, and they build their
 * result inside that lambda, so no pointer into the map leaves it. A query for an unknown session
 * or FIFO gives an empty, zero, false or nullopt result rather than an error.
 */
#include "platform/qxfpga/testing/QxFpgaTesting.h"

#include "platform/qxfpga/FpgaLibrary.h"

namespace qxfpga::testing {
namespace {

detail::FpgaLibrary& library() {
    return detail::FpgaLibrary::instance();
}

// Answers the FIFO's model, or null.
const detail::FifoModel* findFifo(const std::map<QxFpga_Session, detail::SessionModel>& sessions,
                                  QxFpga_Session session, std::uint32_t fifo) {
    // Uses find at both levels, so a query adds no session or FIFO. The answer points into the
    // map, so use it only inside the inspect() lambda that supplied the map.
    const auto foundSession = sessions.find(session);
    if (foundSession == sessions.end())
        return nullptr;
    const auto foundFifo = foundSession->second.fifos.find(fifo);
    return foundFifo == foundSession->second.fifos.end() ? nullptr : &foundFifo->second;
}

}  // namespace

void reset() {
    library().reset();
}
void addBitfile(const std::string& path) {
    library().addBitfile(path);
}
void setSignature(const std::array<std::uint32_t, QxFpga_SignatureWords>& signature) {
    library().setSignature(signature);
}
void addFifo(const std::string& name, std::uint32_t fifo) {
    // The last argument tells the two kinds of resource apart: true for a FIFO, false for a
    // register.
    library().addResource(name, fifo, true);
}
void addRegister(const std::string& name, std::uint32_t reg) {
    library().addResource(name, reg, false);
}
void failCall(const std::string& function, QxFpga_Status code, int times) {
    library().failCall(function, code, times);
}

void recordCalls(bool on) {
    library().recordCalls(on);
}

std::vector<Call> calls() {
    return library().calls();
}

std::vector<std::string> callNames() {
    std::vector<std::string> names;
    for (const Call& call : calls())
        names.push_back(call.function);
    return names;
}

bool isOpen(QxFpga_Session session) {
    return library().inspect([&](const auto& sessions) { return sessions.contains(session); });
}

bool isDownloaded(QxFpga_Session session) {
    return library().inspect([&](const auto& sessions) {
        const auto found = sessions.find(session);
        return found != sessions.end() && found->second.downloaded;
    });
}

std::size_t openSessionCount() {
    return library().inspect([](const auto& sessions) { return sessions.size(); });
}

std::vector<std::uint8_t> writtenBytes(QxFpga_Session session, std::uint32_t fifo) {
    return library().inspect([&](const auto& sessions) {
        const detail::FifoModel* model = findFifo(sessions, session, fifo);
        // Both arms give a vector by value, so the sink is copied before the lambda ends.
        return model ? model->sink : std::vector<std::uint8_t>{};
    });
}

std::uint64_t writtenByteCount(QxFpga_Session session, std::uint32_t fifo) {
    return library().inspect([&](const auto& sessions) {
        const detail::FifoModel* model = findFifo(sessions, session, fifo);
        // Reads the running count rather than the size of the sink, so the answer also holds when
        // the bytes are not kept.
        return model ? model->writtenCount : 0;
    });
}

std::uint64_t writtenByteSum(QxFpga_Session session, std::uint32_t fifo) {
    return library().inspect([&](const auto& sessions) {
        const detail::FifoModel* model = findFifo(sessions, session, fifo);
        return model ? model->writtenSum : 0;
    });
}

bool keepWrittenBytes(QxFpga_Session session, std::uint32_t fifo, bool keep) {
    return library().inspect([&](auto& sessions) {
        const auto found = sessions.find(session);
        if (found == sessions.end())
            return false;
        // operator[] creates the FIFO's model if it is not there yet, so a test may choose this
        // before the first write. The session itself must already exist.
        found->second.fifos[fifo].keepsWrittenBytes = keep;
        return true;
    });
}

void supplyReadBytes(QxFpga_Session session, std::uint32_t fifo, const std::vector<std::uint8_t>& bytes) {
    library().inspect([&](auto& sessions) {
        const auto found = sessions.find(session);
        // Bytes for an unknown session are dropped and the caller is not told.
        if (found == sessions.end())
            return false;
        auto& source = found->second.fifos[fifo].readSource;
        // Appends behind what is already there: supplying {1, 2} and then {3} to an empty source
        // gives 1, 2, 3.
        source.insert(source.end(), bytes.begin(), bytes.end());
        return true;
    });
}

std::optional<FifoState> fifoState(QxFpga_Session session, std::uint32_t fifo) {
    // The return type is spelled out because the two returns below have different types, which a
    // lambda cannot deduce.
    return library().inspect([&](const auto& sessions) -> std::optional<FifoState> {
        const detail::FifoModel* model = findFifo(sessions, session, fifo);
        if (!model)
            return std::nullopt;
        // The values are matched by position, so they must keep the order in which FifoState
        // declares its fields.
        return FifoState{model->configured, model->started, model->depth, model->writeAcquired,
                         model->properties};
    });
}

}  // namespace qxfpga::testing
