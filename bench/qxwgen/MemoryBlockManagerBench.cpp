// One allocate and free on a fragmented onboard memory: `holes` free blocks of one quantum, each between
// two allocated blocks, and one large free block at the end. A one-quantum request takes a hole (best
// fit among many equal blocks); a two-quantum request takes the end block, which is the tracked largest
// and must be found again. Read the time from 1,500 to 150,000 holes: logarithmic growth, not linear.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "qxwgen/hwControl/MemoryBlockManager.h"

namespace {

constexpr std::uint32_t kQuantum = 64;

qxwgen::MemoryBlockManager fragmentedMemory(std::int64_t holes) {
    const std::uint64_t blocks = 2 * static_cast<std::uint64_t>(holes);
    qxwgen::MemoryBlockManager manager((blocks + 1024) * kQuantum, kQuantum);
    for (std::uint64_t i = 0; i < blocks; ++i)
        manager.allocate(kQuantum);
    for (std::uint64_t i = 0; i < blocks; i += 2)
        manager.free(i * kQuantum);
    return manager;
}

void allocateAndFree(benchmark::State& state, std::uint64_t size) {
    qxwgen::MemoryBlockManager manager = fragmentedMemory(state.range(0));
    for (auto _ : state) {
        const std::uint64_t address = manager.allocate(size);
        manager.free(address);
        benchmark::DoNotOptimize(address);
    }
    state.SetComplexityN(state.range(0));
}

void BM_AllocateFreeHole(benchmark::State& state) {
    allocateAndFree(state, kQuantum);
}
void BM_AllocateFreeLargest(benchmark::State& state) {
    allocateAndFree(state, 2 * kQuantum);
}

BENCHMARK(BM_AllocateFreeHole)->Arg(1500)->Arg(15000)->Arg(150000)->Complexity();
BENCHMARK(BM_AllocateFreeLargest)->Arg(1500)->Arg(15000)->Arg(150000)->Complexity();

}  // namespace
