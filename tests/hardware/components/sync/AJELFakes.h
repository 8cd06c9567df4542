/*
 * Provides an attribute controller for tests that turns each call into one line of text in a log
 * owned by the test. Getters with an output pointer also write a fixed value, so a test can follow
 * both the arguments going in and the answer coming out.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hardware/components/sync/ajel/LockstepCallbackInterfaces.h"

// Callback objects that record each call as "<operation> <arguments>" and answer fixed values.
namespace ajelch::test {

using CallLog = std::vector<std::string>;

// Makes a null pointer visible in the log; building a std::string from null would be undefined
// behaviour.
inline std::string text(const char* value) {
    return value ? value : "(null)";
}

// Ignores the status it is given: it neither checks it for an earlier error nor sets one. A
// refusal seen in a test therefore comes from the code that sits between the test and this object.
class RecordingAttributeController : public LockstepAttributeController {
public:
    // Keeps a reference, so the log must outlive the controller. Several controllers may share one
    // log, which then shows their calls in order.
    explicit RecordingAttributeController(CallLog& log) : log(log) {}

    void hasAttribute(const char* ch, std::int32_t id, bool* exists, qxerr::Status*) override {
        record("hasAttribute", ch, id, "");
        *exists = true;
    }
    void setAttributeViBoolean(const char* ch, std::int32_t id, bool v, qxerr::Status*) override {
        // A bool is converted as an integer, so true is logged as "1".
        record("setViBoolean", ch, id, std::to_string(v));
    }
    void setAttributeViReal64(const char* ch, std::int32_t id, double v, qxerr::Status*) override {
        // std::to_string prints six decimals, so 0.5 is logged as "0.500000".
        record("setViReal64", ch, id, std::to_string(v));
    }
    void setAttributeViInt32(const char* ch, std::int32_t id, std::int32_t v, qxerr::Status*) override {
        record("setViInt32", ch, id, std::to_string(v));
    }
    void setAttributeViUInt32(const char* ch, std::int32_t id, std::uint32_t v, qxerr::Status*) override {
        record("setViUInt32", ch, id, std::to_string(v));
    }
    void setAttributeViUInt64(const char* ch, std::int32_t id, std::uint64_t v, qxerr::Status*) override {
        record("setViUInt64", ch, id, std::to_string(v));
    }
    void setAttributeViString(const char* ch, std::int32_t id, const char* v, qxerr::Status*) override {
        record("setViString", ch, id, text(v));
    }
    void setAttributeViStringArray(const char* ch, std::int32_t id, const char* const* v, std::size_t n,
                                   qxerr::Status*) override {
        // Logs the first element and the count, for example "a/2". With a count of 0 the array is
        // not read, so it may be null, and the value becomes "/0".
        record("setViStringArray", ch, id, (n > 0 ? text(v[0]) : "") + "/" + std::to_string(n));
    }
    void getAttributeViBoolean(const char* ch, std::int32_t id, bool* v, qxerr::Status*) override {
        record("getViBoolean", ch, id, "");
        *v = true;
    }
    void getAttributeViReal64(const char* ch, std::int32_t id, double* v, qxerr::Status*) override {
        record("getViReal64", ch, id, "");
        *v = 2.5;
    }
    void getAttributeViInt32(const char* ch, std::int32_t id, std::int32_t* v, qxerr::Status*) override {
        record("getViInt32", ch, id, "");
        *v = -3;
    }
    void getAttributeViUInt32(const char* ch, std::int32_t id, std::uint32_t* v, qxerr::Status*) override {
        record("getViUInt32", ch, id, "");
        *v = 4;
    }
    void getAttributeViUInt64(const char* ch, std::int32_t id, std::uint64_t* v, qxerr::Status*) override {
        // Too large for 32 bits, so a truncated answer would not compare equal.
        record("getViUInt64", ch, id, "");
        *v = 1ull << 40;
    }
    // Only records the request. The callback is not called, so the caller receives no text.
    void getAttributeViString(const char* ch, std::int32_t id, void*, AJELTextCallback,
                              qxerr::Status*) override {
        record("getViString", ch, id, "");
    }
    // Likewise never calls the list callback, so null is accepted for it.
    void getAttributeViStringArray(const char* ch, std::int32_t id, void*, AJELListCallback,
                                   qxerr::Status*) override {
        record("getViStringArray", ch, id, "");
    }

    CallLog& log;

private:
    // Joins the parts with single spaces and leaves out the last space when there is no value. An
    // empty channel still keeps both of its separators, so "setViReal64" with channel "" and id 13
    // gives two spaces before the 13.
    void record(const char* operation, const char* channel, std::int32_t id, const std::string& value) {
        log.push_back(std::string(operation) + " " + text(channel) + " " + std::to_string(id) +
                      (value.empty() ? "" : " " + value));
    }
};

}  // namespace ajelch::test
