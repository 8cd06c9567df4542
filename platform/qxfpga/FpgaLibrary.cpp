/*
 * Holds the state behind the entry points: sessions, known names, signature, armed faults and the
 * call log, and sums drained bytes with SIMD. The lookups, `open` and `close` take no lock,
 * because `call` already holds the mutex when they run. The test controls lock it themselves, so
 * calling one from inside a body would deadlock on the non-recursive mutex.
 */
#include "platform/qxfpga/FpgaLibrary.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include <immintrin.h>

namespace qxfpga::detail {
namespace {

// Handles with this bit are not session handles to the driver; the stand-in never gives one out.
constexpr QxFpga_Session kReservedHandleBit = 0x2000;

// 65536 records; later calls are not logged.
constexpr std::size_t kCallLogCapacity = 1 << 16;

constexpr std::array<std::uint32_t, QxFpga_SignatureWords> kDefaultSignature = {0x5156a3c1, 0x0f6634d2,
                                                                                0x7a11be03, 0x00c0ffee};

// Sums whole blocks of 16 and reports in `summed` how far it got; the caller adds the rest. Of 300
// bytes it sums 288 and leaves 12.
std::uint64_t byteSumSse2(const std::uint8_t* first, std::size_t count, std::size_t& summed) {
    __m128i sums = _mm_setzero_si128();
    std::size_t k = 0;
    for (; k + 16 <= count; k += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(first + k));
        // The absolute difference from zero is the byte itself, so this yields two sums of eight
        // bytes, each in a 64-bit half where it cannot spill into the other.
        sums = _mm_add_epi64(sums, _mm_sad_epu8(bytes, _mm_setzero_si128()));
    }
    summed = k;
    return static_cast<std::uint64_t>(_mm_cvtsi128_si64(sums)) +
           static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums)));
}

// Four independent sums of 32 bytes per step, so that the adds do not wait on each other: the sink
// should cost the host as little as a board's DMA would.
__attribute__((target("avx2"))) std::uint64_t byteSumAvx2(const std::uint8_t* first, std::size_t count,
                                                          std::size_t& summed) {
    // May run only where the CPU has AVX2, as the target attribute lets the compiler use it here
    // whatever the build flags. Of 300 bytes it sums 256 and leaves 44.
    const __m256i zero = _mm256_setzero_si256();
    __m256i sums[4] = {zero, zero, zero, zero};
    std::size_t k = 0;
    for (; k + 128 <= count; k += 128) {
        for (int lane = 0; lane < 4; ++lane) {
            const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(first + k + 32 * lane));
            sums[lane] = _mm256_add_epi64(sums[lane], _mm256_sad_epu8(bytes, zero));
        }
    }
    summed = k;
    const __m256i total =
        _mm256_add_epi64(_mm256_add_epi64(sums[0], sums[1]), _mm256_add_epi64(sums[2], sums[3]));
    alignas(32) std::uint64_t words[4];
    _mm256_store_si256(reinterpret_cast<__m256i*>(words), total);
    return words[0] + words[1] + words[2] + words[3];
}

const bool sumsWithAvx2 = [] {
    // Static initialization can run early, so the CPU data is set up before it is queried.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}();

}  // namespace

std::uint64_t byteSum(const std::uint8_t* first, std::size_t count) {
    std::size_t summed = 0;
    std::uint64_t sum = sumsWithAvx2 ? byteSumAvx2(first, count, summed) : byteSumSse2(first, count, summed);
    // Adds the tail the SIMD loop left, which is the whole input when it is shorter than one
    // block.
    for (; summed < count; ++summed)
        sum += first[summed];
    return sum;
}

FpgaLibrary& FpgaLibrary::instance() {
    static FpgaLibrary& library = *new FpgaLibrary;
    return library;
}

FpgaLibrary::FpgaLibrary() {
    restoreDefaults();
}

void FpgaLibrary::restoreDefaults() {
    // `lastSession_` is left out on purpose of handle reuse: new sessions go on from the last
    // number, so a handle from before a reset is not handed out again at once.
    sessions_.clear();
    addedBitfiles_.clear();
    signature_ = kDefaultSignature;
    fifos_ = {{"wfm gen.download fifo 0", 0}, {"wfm gen.download fifo 1", 1}};
    fifoNumbers_ = {0, 1};
    registers_.clear();
    faults_.clear();
    recording_ = false;
    log_ = {};
}

void FpgaLibrary::record(const CallRecord& entry) {
    // Staying below the capacity keeps push_back from allocating; further entries are dropped.
    if (recording_ && log_.size() < log_.capacity())
        log_.push_back(entry);
}

std::optional<QxFpga_Status> FpgaLibrary::takeFault(const char* function) {
    // Every FIFO block passes here: a library without armed faults answers before measuring the name.
    if (faults_.empty())
        return std::nullopt;
    const auto found = faults_.find(std::string_view(function));
    if (found == faults_.end())
        return std::nullopt;
    // Copied first, since the erase below destroys the entry.
    const QxFpga_Status code = found->second.code;
    // A fault armed for 2 calls counts 2, 1, 0 and is then removed; a negative count is not
    // decremented and stays.
    if (found->second.remaining > 0 && --found->second.remaining == 0)
        faults_.erase(found);
    return code;
}

SessionModel* FpgaLibrary::findSession(QxFpga_Session session) {
    const auto found = sessions_.find(session);
    return found == sessions_.end() ? nullptr : &found->second;
}

bool FpgaLibrary::bitfileExists(const char* path) const {
    // A path added by a test counts as present without touching the disk.
    if (addedBitfiles_.contains(path))
        return true;
    struct stat info {};
    return ::stat(path, &info) == 0 && S_ISREG(info.st_mode) && ::access(path, R_OK) == 0;
}

std::string FpgaLibrary::signatureText() const {
    std::string text;
    // Eight hex digits and the terminating null.
    char word[9];
    for (const std::uint32_t value : signature_) {
        std::snprintf(word, sizeof word, "%08x", value);
        text += word;
    }
    return text;
}

QxFpga_Status FpgaLibrary::open(const char* bitfile, const char* signature, const char* resource,
                                QxFpga_Session& session) {
    if (!bitfile || !resource)
        return QxFpga_ErrorNullArgument;
    if (!bitfileExists(bitfile))
        return QxFpga_ErrorBitfileNotFound;
    // A null signature skips the check. The comparison is exact, so the text must be lower-case
    // hex with leading zeros.
    if (signature && signatureText() != signature)
        return QxFpga_ErrorSignatureMismatch;
    // Skips 0, handles still open and those with the reserved bit: after 0x1fff comes 0x4000.
    do {
        ++lastSession_;
    } while (lastSession_ == 0 || (lastSession_ & kReservedHandleBit) != 0 ||
             sessions_.contains(lastSession_));
    SessionModel& model = sessions_[lastSession_];
    model.bitfile = bitfile;
    model.resource = resource;
    session = lastSession_;
    return QxFpga_Success;
}

QxFpga_Status FpgaLibrary::close(QxFpga_Session session) {
    return sessions_.erase(session) == 1 ? QxFpga_Success : QxFpga_ErrorInvalidSession;
}

QxFpga_Status FpgaLibrary::signature(std::uint32_t* words, std::size_t& count) const {
    // Too little room leaves both `words` and `count` unchanged.
    if (count < signature_.size())
        return QxFpga_ErrorBufferTooSmall;
    for (std::size_t i = 0; i < signature_.size(); ++i)
        words[i] = signature_[i];
    count = signature_.size();
    return QxFpga_Success;
}

QxFpga_Status FpgaLibrary::findResource(const char* name, bool isFifo, std::uint32_t& number) const {
    const auto& table = isFifo ? fifos_ : registers_;
    const auto found = table.find(name);
    if (found == table.end())
        return QxFpga_ErrorResourceNotFound;
    number = found->second;
    return QxFpga_Success;
}

void FpgaLibrary::reset() {
    std::lock_guard lock(mutex_);
    restoreDefaults();
}

void FpgaLibrary::addBitfile(const std::string& path) {
    std::lock_guard lock(mutex_);
    addedBitfiles_.insert(path);
}

void FpgaLibrary::setSignature(const std::array<std::uint32_t, QxFpga_SignatureWords>& words) {
    std::lock_guard lock(mutex_);
    signature_ = words;
}

void FpgaLibrary::addResource(const std::string& name, std::uint32_t number, bool isFifo) {
    std::lock_guard lock(mutex_);
    (isFifo ? fifos_ : registers_)[name] = number;
    // `withFifo` checks numbers, not names, so without this the new FIFO could be found but not
    // used.
    if (isFifo)
        fifoNumbers_.insert(number);
}

void FpgaLibrary::failCall(const std::string& function, QxFpga_Status code, int times) {
    std::lock_guard lock(mutex_);
    // Arms nothing and leaves an earlier fault for this function in place.
    if (times == 0)
        return;
    faults_[function] = Fault{code, times};
}

void FpgaLibrary::recordCalls(bool on) {
    std::lock_guard lock(mutex_);
    recording_ = on;
    // `record` logs only within this capacity, so without the reserve a fresh log would stay
    // empty.
    log_.reserve(kCallLogCapacity);
}

std::vector<testing::Call> FpgaLibrary::calls() {
    std::lock_guard lock(mutex_);
    // Built as a copy under the lock, so the caller can read it while other threads go on logging.
    std::vector<testing::Call> calls;
    for (const CallRecord& entry : log_)
        calls.push_back(testing::Call{entry.function, entry.session, entry.fifo, entry.count});
    return calls;
}

}  // namespace qxfpga::detail
