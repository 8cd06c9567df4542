// A verify after one attribute change against the first, full resolve of the same tree: a synthetic tree of
// 100 attributes and 500 builders in five layers, each builder blending two neighbours of the layer below.
// One change marks a cone of 20 builders; the ratio of the two times, and the builders-run counters, show
// that a verify costs in proportion to what a change marks, not to the size of the tree.
#include <benchmark/benchmark.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "frameworks/atat/attributes/AttributeRegistry.h"
#include "frameworks/midt/accessors/CoercedReaderAccessor.h"
#include "frameworks/midt/accessors/CoercedWriterAccessor.h"
#include "frameworks/midt/attributes/DependencyAttribute.h"
#include "frameworks/midt/builders/BuilderBase.h"
#include "frameworks/midt/nodes/IntermediateNode.h"

namespace {

constexpr int kWidth = 100;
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
    SyntheticTree() {
        for (int i = 0; i < kWidth; ++i)
            attributes_.emplace_back(1150000u + i, "0", registry_, 1.0, nullptr, nullptr);
        std::vector<midt::CoercedReaderRecruiterInterface<double>*> below;
        for (auto& attribute : attributes_)
            below.push_back(&attribute);
        for (int layer = 0; layer < kLayers; ++layer) {
            std::vector<midt::CoercedReaderRecruiterInterface<double>*> above;
            for (int i = 0; i < kWidth; ++i) {
                auto& node = nodes_.emplace_back("layer " + std::to_string(layer));
                builders_.push_back(
                    std::make_unique<BlendBuilder>(root_, *below[i], *below[(i + 1) % kWidth], node));
                above.push_back(&node);
            }
            below = above;
        }
        root_.resolve();
    }

    void changeOne(int index, double value) { attributes_[index].recruitErrorInfo().setDesired(value); }
    void markEverything() { registry_.setDirty(true); }
    void verify() { root_.resolve(); }

private:
    atat::AttributeRegistry registry_{static_cast<std::int32_t>(0xBFFA0012),
                                      static_cast<std::int32_t>(0xBFFA0015),
                                      static_cast<std::int32_t>(0xBFFA9178)};
    midt::Dependency root_{"Common data verification root node."};
    std::deque<midt::DependencyAttribute<double>> attributes_;
    std::deque<midt::IntermediateNode<double>> nodes_;
    std::vector<std::unique_ptr<BlendBuilder>> builders_;
};

void reportBuildersRun(benchmark::State& state, long before) {
    state.counters["builders_run"] =
        benchmark::Counter(static_cast<double>(buildersRun - before), benchmark::Counter::kAvgIterations);
}

void BM_FullResolve(benchmark::State& state) {
    SyntheticTree tree;
    const long before = buildersRun;
    for (auto _ : state) {
        tree.markEverything();
        tree.verify();
    }
    reportBuildersRun(state, before);
}
BENCHMARK(BM_FullResolve);

void BM_OneChangeThenResolve(benchmark::State& state) {
    SyntheticTree tree;
    const long before = buildersRun;
    long iteration = 0;
    for (auto _ : state) {
        tree.changeOne(static_cast<int>(iteration % kWidth), static_cast<double>(iteration));
        tree.verify();
        ++iteration;
    }
    reportBuildersRun(state, before);
}
BENCHMARK(BM_OneChangeThenResolve);

}  // namespace
