#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "hardware/driverProxy/KernelMethodList.h"
#include "hardware/driverProxy/VelmarDriverProxyInterface.h"

namespace qxVelmarQXFgenPlugin::testing {

struct IndexedOperation {
    int method;
    std::function<void(VelmarDriverProxyInterface&, std::uint32_t, nQXAPALS100::tStatus&)> call;
};

// Every operation whose first u32 argument names a channel or generation instance.
inline std::vector<IndexedOperation> indexedOperations() {
    using P = VelmarDriverProxyInterface&;
    using S = nQXAPALS100::tStatus&;
    return {
        {kernelMethods::driverMethod1B, [](P p, std::uint32_t i, S s) { p.driverMethod1B(i, {}, s); }},
        {kernelMethods::driverMethod1C,
         [](P p, std::uint32_t i, S s) {
             AnalogFrontEndRecord r;
             p.driverMethod1C(i, r, s);
         }},
        {kernelMethods::driverMethod24, [](P p, std::uint32_t i, S s) { p.driverMethod24(i, 1, s); }},
        {kernelMethods::driverMethod25, [](P p, std::uint32_t i, S s) { p.driverMethod25(i, {}, s); }},
        {kernelMethods::driverMethod26, [](P p, std::uint32_t i, S s) { p.driverMethod26(i, {}, s); }},
        {kernelMethods::writeNcoBuffer,
         [](P p, std::uint32_t i, S s) { p.writeNcoBuffer(i, nullptr, 0, s); }},
        {kernelMethods::driverMethod28, [](P p, std::uint32_t i, S s) { p.driverMethod28(i, s); }},
        {kernelMethods::driverMethod29, [](P p, std::uint32_t i, S s) { p.driverMethod29(i, s); }},
        {kernelMethods::sendSoftwareTrigger,
         [](P p, std::uint32_t i, S s) { p.sendSoftwareTrigger(i, 0, s); }},
        {kernelMethods::driverMethod2B, [](P p, std::uint32_t i, S s) { p.driverMethod2B(i, {}, s); }},
        {kernelMethods::driverMethod2C, [](P p, std::uint32_t i, S s) { p.driverMethod2C(i, 1, s); }},
        {kernelMethods::prepareGenerationInstance,
         [](P p, std::uint32_t i, S s) { p.prepareGenerationInstance(i, s); }},
        {kernelMethods::driverMethod33, [](P p, std::uint32_t i, S s) { p.driverMethod33(i, s); }},
        {kernelMethods::driverMethod48, [](P p, std::uint32_t i, S s) { p.driverMethod48(i, s); }},
        {kernelMethods::startGenerationInstance,
         [](P p, std::uint32_t i, S s) { p.startGenerationInstance(i, s); }},
        {kernelMethods::stopGenerationInstance,
         [](P p, std::uint32_t i, S s) { p.stopGenerationInstance(i, s); }},
        {kernelMethods::driverMethod4D, [](P p, std::uint32_t i, S s) { p.driverMethod4D(i, 0, 0, s); }},
        {kernelMethods::driverMethod4E, [](P p, std::uint32_t i, S s) { p.driverMethod4E(i, s); }},
        {kernelMethods::driverMethod4F, [](P p, std::uint32_t i, S s) { p.driverMethod4F(i, s); }},
        {kernelMethods::driverMethod50, [](P p, std::uint32_t i, S s) { p.driverMethod50(i, s); }},
        {kernelMethods::driverMethod5C, [](P p, std::uint32_t i, S s) { p.driverMethod5C(i, 0, 0, s); }},
        {kernelMethods::driverMethod37, [](P p, std::uint32_t i, S s) { p.driverMethod37(i, {}, s); }},
        {kernelMethods::driverMethod38, [](P p, std::uint32_t i, S s) { p.driverMethod38(i, s, 0); }},
        {kernelMethods::driverMethod3D,
         [](P p, std::uint32_t i, S s) {
             bool f = false;
             p.driverMethod3D(i, f, s);
         }},
        {kernelMethods::driverMethod3E, [](P p, std::uint32_t i, S s) { p.driverMethod3E(i, {}, s); }},
        {kernelMethods::driverMethod60, [](P p, std::uint32_t i, S s) { p.driverMethod60(i, s); }},
        {kernelMethods::driverMethod40, [](P p, std::uint32_t i, S s) { p.driverMethod40(i, s); }},
        {kernelMethods::driverMethod42, [](P p, std::uint32_t i, S s) { p.driverMethod42(i, {}, s); }},
        {kernelMethods::driverMethod44, [](P p, std::uint32_t i, S s) { p.driverMethod44(i, 0, 0, 0, s); }},
        {kernelMethods::driverMethod47, [](P p, std::uint32_t i, S s) { p.driverMethod47(i, {}, s); }},
        {kernelMethods::driverMethod5E,
         [](P p, std::uint32_t i, S s) { EXPECT_EQ(p.driverMethod5E(i, s), 0u); }},
        {kernelMethods::driverMethod41,
         [](P p, std::uint32_t i, S s) { EXPECT_EQ(p.driverMethod41(i, s), 0u); }},
        {kernelMethods::driverMethod45, [](P p, std::uint32_t i, S s) { p.driverMethod45(i, s); }},
        {kernelMethods::driverMethod46, [](P p, std::uint32_t i, S s) { p.driverMethod46(i, s); }},
        {kernelMethods::driverMethod4B, [](P p, std::uint32_t i, S s) { p.driverMethod4B(i, s); }},
        {kernelMethods::driverMethod39, [](P p, std::uint32_t i, S s) { p.driverMethod39(i, s); }},
        {kernelMethods::driverMethod3A, [](P p, std::uint32_t i, S s) { p.driverMethod3A(i, s); }},
        {kernelMethods::driverMethod3B, [](P p, std::uint32_t i, S s) { p.driverMethod3B(i, s); }},
        {kernelMethods::driverMethod3C,
         [](P p, std::uint32_t i, S s) {
             bool f = false;
             p.driverMethod3C(i, f, s);
         }},
        {kernelMethods::driverMethod3F,
         [](P p, std::uint32_t i, S s) {
             bool f = false;
             p.driverMethod3F(i, f, s);
         }},
        {kernelMethods::driverMethod51,
         [](P p, std::uint32_t i, S s) {
             Method51Words a, b;
             std::uint64_t c = 0;
             p.driverMethod51(i, 0, a, b, c, s);
         }},
        {kernelMethods::driverMethod5D,
         [](P p, std::uint32_t i, S s) {
             Method5DRecord r;
             p.driverMethod5D(i, r, s);
         }},
        {kernelMethods::driverMethod36,
         [](P p, std::uint32_t i, S s) {
             HWTraitsRecord t;
             p.driverMethod36(i, t, s, 0);
         }},
    };
}

// Operations with a u32 argument that is no channel index: they check nothing.
inline std::vector<IndexedOperation> unindexedOperations() {
    using P = VelmarDriverProxyInterface&;
    using S = nQXAPALS100::tStatus&;
    return {
        {kernelMethods::readTemperature,
         [](P p, std::uint32_t i, S s) { EXPECT_EQ(p.readTemperature(i, s), 33.0); }},
        {kernelMethods::driverMethod02,
         [](P p, std::uint32_t i, S s) { EXPECT_EQ(p.driverMethod02(i, s), 15.0); }},
        {kernelMethods::driverMethod17,
         [](P p, std::uint32_t i, S s) { EXPECT_EQ(p.driverMethod17(i, s), 0u); }},
        {kernelMethods::driverMethod18, [](P p, std::uint32_t i, S s) { p.driverMethod18(i, 1, s); }},
        {kernelMethods::driverMethod19,
         [](P p, std::uint32_t i, S s) { p.driverMethod19(i, nullptr, 0, s); }},
        {kernelMethods::driverMethod1A,
         [](P p, std::uint32_t i, S s) { p.driverMethod1A(i, nullptr, 0, s); }},
        {kernelMethods::driverMethod1D, [](P p, std::uint32_t i, S s) { p.driverMethod1D(i, s); }},
        {kernelMethods::driverMethod5B, [](P p, std::uint32_t i, S s) { p.driverMethod5B(i, {}, s); }},
        {kernelMethods::driverMethod43, [](P p, std::uint32_t i, S s) { p.driverMethod43(i, 0, s); }},
        {kernelMethods::driverMethod52,
         [](P p, std::uint32_t i, S s) { EXPECT_EQ(p.driverMethod52(i, s), 0u); }},
        {kernelMethods::driverMethod53,
         [](P p, std::uint32_t i, S s) {
             Method53Settings r;
             p.driverMethod53(i, r, s);
         }},
        {kernelMethods::driverMethod54, [](P p, std::uint32_t i, S s) { p.driverMethod54(i, {}, s); }},
        {kernelMethods::driverMethod59, [](P p, std::uint32_t i, S s) { p.driverMethod59(i, s); }},
    };
}

}  // namespace qxVelmarQXFgenPlugin::testing
