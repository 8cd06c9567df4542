/*
 * Times two operations of an item cache over a factory of made-up slot names: looking up one item
 * and announcing a change. Each benchmark declares the factory before the cache built on it, so
 * the factory is destroyed last, and refreshes the cache once before the timed loop.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/sysapicpp/ItemCache.h"

namespace {

class NamedItem final : public sysapicpp::Item {
public:
    explicit NamedItem(std::string name) : name_(std::move(name)) {}
    std::string getName() const override { return name_; }
    void invalidate() override {}

private:
    std::string name_;
};

class Factory final : public sysapicpp::ItemFactory {
public:
    explicit Factory(int count) {
        for (int i = 0; i < count; ++i)
            names.push_back("PXI1Slot" + std::to_string(i));
    }
    sysapicpp::NameList getItemNames() override { return names; }
    // Makes one holder per requested name, in request order, without consulting the list, so a
    // repeated or unlisted name gets an item too.
    std::vector<sysapicpp::ItemHolder> createItems(const sysapicpp::NameList& requested) override {
        std::vector<sysapicpp::ItemHolder> holders;
        for (const std::string& name : requested)
            holders.push_back(
                sysapicpp::SharedPtrHelper<sysapicpp::Item>::create(std::make_shared<NamedItem>(name)));
        return holders;
    }

    sysapicpp::NameList names;
};

// A lookup grows with the logarithm of the number of items.
void BM_GetItem(benchmark::State& state) {
    Factory factory(static_cast<int>(state.range(0)));
    sysapicpp::ItemCache cache(factory);
    cache.refresh();
    // The middle entry exists at every size: with 8 items it is PXI1Slot4.
    const std::string name = factory.names[factory.names.size() / 2];
    for (auto _ : state)
        benchmark::DoNotOptimize(cache.getItem(name));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_GetItem)->RangeMultiplier(8)->Range(8, 32768)->Complexity(benchmark::oLogN);

// A notification is one append under the pending lock; the next refresh drains the list.
void BM_NotifyChange(benchmark::State& state) {
    Factory factory(64);
    sysapicpp::ItemCache cache(factory);
    cache.refresh();
    const std::string name = "PXI1Slot3";
    int appended = 0;
    for (auto _ : state) {
        cache.notifyChange(3, name);
        // After 4096 appends a refresh runs with the clock stopped, which bounds the pending list
        // and spreads the cost of pausing.
        if (++appended == 4096) {
            state.PauseTiming();
            cache.refresh();
            appended = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_NotifyChange);

}  // namespace
