#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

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
        {0x1B, [](P p, std::uint32_t i, S s) { p.driverMethod1B(i, {}, s); }},
        {0x1C,
         [](P p, std::uint32_t i, S s) {
             AnalogFrontEndRecord r;
             p.driverMethod1C(i, r, s);
         }},
        {0x24, [](P p, std::uint32_t i, S s) { p.driverMethod24(i, 1, s); }},
        {0x25, [](P p, std::uint32_t i, S s) { p.driverMethod25(i, {}, s); }},
        {0x26, [](P p, std::uint32_t i, S s) { p.driverMethod26(i, {}, s); }},
        {0x27, [](P p, std::uint32_t i, S s) { p.writeNcoBuffer(i, nullptr, 0, s); }},
        {0x28, [](P p, std::uint32_t i, S s) { p.driverMethod28(i, s); }},
        {0x29, [](P p, std::uint32_t i, S s) { p.driverMethod29(i, s); }},
        {0x2A, [](P p, std::uint32_t i, S s) { p.sendSoftwareTrigger(i, 0, s); }},
        {0x2B, [](P p, std::uint32_t i, S s) { p.driverMethod2B(i, {}, s); }},
        {0x2C, [](P p, std::uint32_t i, S s) { p.driverMethod2C(i, 1, s); }},
        {0x32, [](P p, std::uint32_t i, S s) { p.prepareGenerationInstance(i, s); }},
        {0x33, [](P p, std::uint32_t i, S s) { p.driverMethod33(i, s); }},
        {0x48, [](P p, std::uint32_t i, S s) { p.driverMethod48(i, s); }},
        {0x34, [](P p, std::uint32_t i, S s) { p.startGenerationInstance(i, s); }},
        {0x35, [](P p, std::uint32_t i, S s) { p.stopGenerationInstance(i, s); }},
        {0x4D, [](P p, std::uint32_t i, S s) { p.driverMethod4D(i, 0, 0, s); }},
        {0x4E, [](P p, std::uint32_t i, S s) { p.driverMethod4E(i, s); }},
        {0x4F, [](P p, std::uint32_t i, S s) { p.driverMethod4F(i, s); }},
        {0x50, [](P p, std::uint32_t i, S s) { p.driverMethod50(i, s); }},
        {0x5C, [](P p, std::uint32_t i, S s) { p.driverMethod5C(i, 0, 0, s); }},
        {0x37, [](P p, std::uint32_t i, S s) { p.driverMethod37(i, {}, s); }},
        {0x38, [](P p, std::uint32_t i, S s) { p.driverMethod38(i, s, 0); }},
        {0x3D,
         [](P p, std::uint32_t i, S s) {
             bool f = false;
             p.driverMethod3D(i, f, s);
         }},
        {0x3E, [](P p, std::uint32_t i, S s) { p.driverMethod3E(i, {}, s); }},
        {0x60, [](P p, std::uint32_t i, S s) { p.driverMethod60(i, s); }},
        {0x40, [](P p, std::uint32_t i, S s) { p.driverMethod40(i, s); }},
        {0x42, [](P p, std::uint32_t i, S s) { p.driverMethod42(i, {}, s); }},
        {0x44, [](P p, std::uint32_t i, S s) { p.driverMethod44(i, 0, 0, 0, s); }},
        {0x47, [](P p, std::uint32_t i, S s) { p.driverMethod47(i, {}, s); }},
        {0x5E, [](P p, std::uint32_t i, S s) { EXPECT_EQ(p.driverMethod5E(i, s), 0u); }},
        {0x41, [](P p, std::uint32_t i, S s) { EXPECT_EQ(p.driverMethod41(i, s), 0u); }},
        {0x45, [](P p, std::uint32_t i, S s) { p.driverMethod45(i, s); }},
        {0x46, [](P p, std::uint32_t i, S s) { p.driverMethod46(i, s); }},
        {0x4B, [](P p, std::uint32_t i, S s) { p.driverMethod4B(i, s); }},
        {0x39, [](P p, std::uint32_t i, S s) { p.driverMethod39(i, s); }},
        {0x3A, [](P p, std::uint32_t i, S s) { p.driverMethod3A(i, s); }},
        {0x3B, [](P p, std::uint32_t i, S s) { p.driverMethod3B(i, s); }},
        {0x3C,
         [](P p, std::uint32_t i, S s) {
             bool f = false;
             p.driverMethod3C(i, f, s);
         }},
        {0x3F,
         [](P p, std::uint32_t i, S s) {
             bool f = false;
             p.driverMethod3F(i, f, s);
         }},
        {0x51,
         [](P p, std::uint32_t i, S s) {
             Method51Words a, b;
             std::uint64_t c = 0;
             p.driverMethod51(i, 0, a, b, c, s);
         }},
        {0x5D,
         [](P p, std::uint32_t i, S s) {
             Method5DRecord r;
             p.driverMethod5D(i, r, s);
         }},
        {0x36,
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
        {0x01, [](P p, std::uint32_t i, S s) { EXPECT_EQ(p.readTemperature(i, s), 33.0); }},
        {0x02, [](P p, std::uint32_t i, S s) { EXPECT_EQ(p.driverMethod02(i, s), 15.0); }},
        {0x17, [](P p, std::uint32_t i, S s) { EXPECT_EQ(p.driverMethod17(i, s), 0u); }},
        {0x18, [](P p, std::uint32_t i, S s) { p.driverMethod18(i, 1, s); }},
        {0x19, [](P p, std::uint32_t i, S s) { p.driverMethod19(i, nullptr, 0, s); }},
        {0x1A, [](P p, std::uint32_t i, S s) { p.driverMethod1A(i, nullptr, 0, s); }},
        {0x1D, [](P p, std::uint32_t i, S s) { p.driverMethod1D(i, s); }},
        {0x5B, [](P p, std::uint32_t i, S s) { p.driverMethod5B(i, {}, s); }},
        {0x43, [](P p, std::uint32_t i, S s) { p.driverMethod43(i, 0, s); }},
        {0x52, [](P p, std::uint32_t i, S s) { EXPECT_EQ(p.driverMethod52(i, s), 0u); }},
        {0x53,
         [](P p, std::uint32_t i, S s) {
             Method53Settings r;
             p.driverMethod53(i, r, s);
         }},
        {0x54, [](P p, std::uint32_t i, S s) { p.driverMethod54(i, {}, s); }},
        {0x59, [](P p, std::uint32_t i, S s) { p.driverMethod59(i, s); }},
    };
}

}  // namespace qxVelmarQXFgenPlugin::testing
