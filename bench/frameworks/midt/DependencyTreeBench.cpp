// A verify after one attribute change against a full resolve of the same tree: synthetic trees of
// 100, 1,000 and 10,000 attributes and 500, 5,000 and 50,000 builders in five layers, each builder
// blending two neighbours of the layer below, every builder an input of one root. One change marks a
// cone of 20 builders whatever the width. BM_OneChangeThenResolve times a full resolve of its own tree
// before its loop and prints it (full_resolve_us) with the ratio of the two (change_vs_full_pct): a verify
// costs in proportion to what a change marks, so its time stays flat while the tree grows.
#include <benchmark/benchmark.h>

#include <ctime>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "frameworks/atat/attributes/AttributeRegistry.h"
#include "frameworks/midt/accessors/CoercedReaderAccessor.h"
#include "frameworks/midt/accessors/CoercedWriterAccessor.h"
#include "frameworks/midt/attributes/DependencyAttribute.h"
#include "frameworks/midt/builders/BuilderBase.h"
#include "frameworks/midt/nodes/IntermediateNode.h"

namespace {

constexpr int kLayers = 5;

long buildersRun = 0;

class BlendBuilder : public midt::BuilderBase {
public:
    BlendBuilder(midt::Dependency& parent, midt::CoercedReaderRecruiterInterface<double>& left,
                 midt::CoercedReaderRecruiterInterface<double>& right,
                 midt::CoercedWriterRecruiterInterface<double>& out)
        : BuilderBase(parent, "Blend Builder"),
          left_(getDependencyEnabled(), left),
          right_(getDependencyEnabled(), right),
          out_(getDependencyEnabled(), out) {}

    void resolve() override {
        ++buildersRun;
        out_.set(0.5 * (left_.get() + right_.get()));
    }

private:
    midt::CoercedReaderAccessor<double> left_;
    midt::CoercedReaderAccessor<double> right_;
    midt::CoercedWriterAccessor<double> out_;
};

class SyntheticTree {
public:
    explicit SyntheticTree(int width) : width_(width) {
        for (int i = 0; i < width; ++i)
            attributes_.emplace_back(1150000u + i, "0", registry_, 1.0, nullptr, nullptr);
        std::vector<midt::CoercedReaderRecruiterInterface<double>*> below;
        for (auto& attribute : attributes_)
            below.push_back(&attribute);
        for (int layer = 0; layer < kLayers; ++layer) {
            std::vector<midt::CoercedReaderRecruiterInterface<double>*> above;
            for (int i = 0; i < width; ++i) {
                auto& node = nodes_.emplace_back("layer " + std::to_string(layer));
                builders_.push_back(
                    std::make_unique<BlendBuilder>(root_, *below[i], *below[(i + 1) % width], node));
                above.push_back(&node);
            }
            below = above;
        }
        root_.resolve();
    }

    void changeOne(long iteration) {
        const int index = static_cast<int>(iteration % width_);
        attributes_[index].recruitErrorInfo().setDesired(static_cast<double>(iteration));
    }
    void markEverything() { registry_.setDirty(true); }
    void verify() { root_.resolve(); }

private:
    int width_;
    atat::AttributeRegistry registry_{qxerr::catalogue::ERR_ATTRIBUTE_NOT_SUPPORTED.code,
                                      qxerr::catalogue::ERR_TYPES_DO_NOT_MATCH.code,
                                      qxerr::catalogue::kErrorSoftwareFault.code};
    midt::Dependency root_{"Common data verification root node."};
    std::deque<midt::DependencyAttribute<double>> attributes_;
    std::deque<midt::IntermediateNode<double>> nodes_;
    std::vector<std::unique_ptr<BlendBuilder>> builders_;
};

// Processor time, as the benchmark library reports it, so that other load on the machine does not count.
double microsecondsSince(std::clock_t start, long repetitions) {
    return 1e6 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC /
           static_cast<double>(repetitions);
}

// Enough repetitions for a steady mean at every width.
double fullResolveMicroseconds(SyntheticTree& tree, int width) {
    const long repetitions = 1 + 20000 / width;
    const std::clock_t start = std::clock();
    for (long i = 0; i < repetitions; ++i) {
        tree.markEverything();
        tree.verify();
    }
    return microsecondsSince(start, repetitions);
}

void reportBuildersRun(benchmark::State& state, long before) {
    state.counters["builders_run"] =
        benchmark::Counter(static_cast<double>(buildersRun - before), benchmark::Counter::kAvgIterations);
}

int widthOf(const benchmark::State& state) {
    return static_cast<int>(state.range(0)) / kLayers;
}

void BM_FullResolve(benchmark::State& state) {
    SyntheticTree tree(widthOf(state));
    const long before = buildersRun;
    for (auto _ : state) {
        tree.markEverything();
        tree.verify();
    }
    reportBuildersRun(state, before);
}
BENCHMARK(BM_FullResolve)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMicrosecond);

void BM_OneChangeThenResolve(benchmark::State& state) {
    const int width = widthOf(state);
    SyntheticTree tree(width);
    const double fullMicroseconds = fullResolveMicroseconds(tree, width);
    const long before = buildersRun;
    long iteration = 0;
    const std::clock_t start = std::clock();
    for (auto _ : state) {
        tree.changeOne(iteration);
        tree.verify();
        ++iteration;
    }
    const double changeMicroseconds = microsecondsSince(start, iteration);
    reportBuildersRun(state, before);
    state.counters["full_resolve_us"] = fullMicroseconds;
    state.counters["change_vs_full_pct"] = 100.0 * changeMicroseconds / fullMicroseconds;
}
BENCHMARK(BM_OneChangeThenResolve)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMicrosecond);

}  // namespace
