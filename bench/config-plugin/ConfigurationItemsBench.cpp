// The system-configuration expert of the board family over stores of 100, 1,000 and 2,000 simulated
// boards: the first list of a new expert, a create (the board is deleted again outside the timing), and a
// property read of one board. Each should cost at 2,000 boards a few times what it costs at 100.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "config-plugin/qx6634_sae/SystemAPIExpertObjects.h"
#include "foundation/qxsysq/testing/InstallDirectoriesTesting.h"
#include "foundation/sysapicpp/CzyDynamicPropertyBag.h"
#include "foundation/sysapicpp/DelayedExpert.h"
#include "foundation/sysapicpp/ExpertAdapter.h"
#include "platform/qxrelocations/testing/RelocationsTesting.h"
#include "platform/qxsysapi/testing/ExpertHarness.h"
#include "tests/config-plugin/support/DeviceTreeFixture.h"

namespace {

namespace harness = qxsysapi::testing;
using ExpertObject = CQXComObject<sysapicpp::ExpertAdapter<sysapicpp::DelayedExpert<
    qxjsonconfig_sae::Expert<qx6634_sae::SystemAPIExpertObjects>, qx6634_sae::SystemAPIExpertInfo>>>;

constexpr std::uint32_t kUserAliasTag = 0x101F000;
constexpr std::uint32_t kItemNameTag = 0x101D000;

// A store file of `boards` simulated boards, in a shared-state folder the expert is pointed at.
class StoreOfBoards {
public:
    // Writes the whole store before any expert exists; the benchmarks build it ahead of their
    // loops, so its cost is not timed.
    explicit StoreOfBoards(int boards) {
        const std::filesystem::path folder = tree_.root() / "state" / "qx-6634";
        std::filesystem::create_directories(folder);
        std::ofstream file(folder / "qxfgen6634.config");
        file << R"({"version":1,"oldest_compatible_version":1,"devices":{)";
        for (int board = 0; board < boards; ++board) {
            // Sixteen boards fill a chassis, in slots 2 to 17, so no two boards share a position:
            // board 15 lands in chassis 1, slot 17, and board 16 in chassis 2, slot 2.
            const int chassis = 1 + board / 16;
            const int slot = 2 + board % 16;
            file << (board ? "," : "") << R"("SIM:board)" << board << R"(":{"alias":"B)" << board
                 << R"(","simulated":true,"serial_number":"","device_id":50372,"subsystem_id":30938,)"
                 << R"("pxi_chassis_number":)" << chassis << R"(,"pxi_slot_number":)" << slot << "}";
        }
        file << "}}";
        // Closing flushes the buffered text, so that an expert opened next reads the complete
        // document.
        file.close();
        // The relocation has to be set before the table is rebuilt from it; the path is the parent
        // of the folder written above.
        qxrelocations::testing::relocate("sharedstatedir", (tree_.root() / "state").string());
        qxsysq::testing::rebuildRelocationTable();
    }
    // Runs before the members are destroyed, so the shared-state path no longer points into the
    // tree when the tree goes.
    ~StoreOfBoards() {
        qxrelocations_testing_reset();
        qxsysq::testing::rebuildRelocationTable();
    }

private:
    qxrelocations::testing::ScopedRelocations relocations_;
    qxtest::DeviceTreeFixture tree_;
};

// An initialised expert that has listed its items once.
class ListedExpert {
public:
    // The initialize call comes before the first list, and that list is done here so that later
    // calls meet an expert that has already listed.
    ListedExpert() : object_(ExpertObject::createInstance(nullptr)) {
        object_->initialize();
        list();
    }
    // Shuts the expert down while object_ still holds its reference, which is released only after
    // this body.
    ~ListedExpert() { object_->shutdown(); }

    ExpertObject& object() { return *object_.get(); }
    std::size_t list() {
        IzySysEnumStringList* names = nullptr;
        object_->getItemNames(&names);
        return harness::takeNames(names).size();
    }

private:
    CQXComPtr<ExpertObject> object_;
};

// The handle writes into the bag it wraps, so the returned bag carries the values set through it.
CQXComPtr<IzySysPropertyBag4> simulatedBoardBag() {
    CQXComPtr<IzySysPropertyBag4> bag = CzyDynamicPropertyBag::create();
    const sysapicpp::PropertyBagHandle handle(bag.get());
    handle.setBool(0x1009000, true);
    handle.setString(0x1004000, "HALVARD");
    handle.setString(0x1006000, "qx zedo-6634 (2ch)");
    handle.setString(0x100A000, "pxi200");
    handle.setInt32(0x100B000, 5);
    return bag;
}

void BM_FirstList(benchmark::State& state) {
    const StoreOfBoards store(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Built and destroyed in each iteration, so the time covers creation, initialisation, the
        // list and the shutdown.
        const ListedExpert expert;
        benchmark::DoNotOptimize(&expert);
    }
}

void BM_Create(benchmark::State& state) {
    const StoreOfBoards store(static_cast<int>(state.range(0)));
    // Declared after the store, so it is shut down before the store's relocation is reset.
    ListedExpert expert;
    for (auto _ : state) {
        IzySysPropertyBag4* item = nullptr;
        // The bag is built inside the timed part and lives until the call returns. A success code
        // without an item also ends the case.
        if (expert.object().createItem(simulatedBoardBag().get(), nullptr, &item) != S_OK || !item) {
            state.SkipWithError("create failed");
            break;
        }
        state.PauseTiming();
        // The name is read before the release, since the item is its source, and then widened
        // character by character for deleteItem, which suits plain ASCII names.
        const std::string made = sysapicpp::PropertyBagHandle(item).getString(kItemNameTag);
        const std::wstring name(made.begin(), made.end());
        item->Release();
        std::int32_t result = 0;
        // Deleting the new board keeps the boards from piling up over the iterations, so each
        // create meets a store of about the size under test.
        expert.object().deleteItem(name.c_str(), 0, &result, nullptr);
        state.ResumeTiming();
    }
}

void BM_PropertyRead(benchmark::State& state) {
    const StoreOfBoards store(static_cast<int>(state.range(0)));
    ListedExpert expert;
    const std::uint32_t tags[] = {kUserAliasTag};
    for (auto _ : state) {
        IzySysPropertyBag4* bag = nullptr;
        // Board 0 exists at every store size, so the same item is read in each case; the count of
        // 1 matches the length of tags.
        if (expert.object().getItemProperties(L"SIM:board0", 1, tags, 0, &bag) != S_OK) {
            state.SkipWithError("read failed");
            break;
        }
        // Each read hands out a bag that the caller releases, and the release is part of the time.
        bag->Release();
    }
}

// The argument is the number of boards, read back through state.range(0).
BENCHMARK(BM_FirstList)->Arg(100)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Create)->Arg(100)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PropertyRead)->Arg(100)->Arg(1000)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
