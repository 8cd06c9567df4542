#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "miivi/errors/ZylWrapper.h"

namespace miivitest {

// A translator wrapper that renders each code with `render`, or fails every translation, and records
// what it was asked. The code mapping is the real one.
struct ScriptedTranslator : miivi::ZylWrapper {
    struct Request {
        std::int32_t code;
        std::uint32_t language;
        std::uint32_t flags;
        std::string detail;
    };

    std::function<std::string(std::int32_t code)> render = [](std::int32_t code) {
        return "message " + std::to_string(code);
    };
    bool fail = false;
    std::vector<Request> requests;

    void translate(const qxerr::Status& status, std::uint32_t language, std::uint32_t flags,
                   qxhtl::BasicString& text, qxerr::Status& outcome) override {
        requests.push_back({status.code, language, flags, status.detailText()});
        if (fail) {
            qxerr::Status::setCode(outcome, -52003);
            return;
        }
        text.assignCString(render(status.code).c_str(), outcome);
    }
};

}  // namespace miivitest
