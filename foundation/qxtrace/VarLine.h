#pragma once

#include <cstdarg>
#include <cstddef>

#include "foundation/qxtrace/Sdbg.h"

// Holds the context of a prefixed line so that a call site can print several messages for it.
class qxsdbg_VarLine {
public:
    explicit qxsdbg_VarLine(const qxsdbg::LineContext& context) : context_(context) {}
    virtual ~qxsdbg_VarLine() = default;

    void print(const char* format, ...) __attribute__((format(printf, 2, 3)));

protected:
    // printLine with the held context.
    virtual void vprint(const char* format, va_list arguments);
    const qxsdbg::LineContext& context() const { return context_; }

private:
    qxsdbg::LineContext context_;
};

// Keeps the last formatted line in its own buffer instead of writing it.
class qxsdbg_VarLineToBuffer : public qxsdbg_VarLine {
public:
    using qxsdbg_VarLine::qxsdbg_VarLine;

    const char* text() const { return buffer_; }
    std::size_t length() const { return length_; }

protected:
    void vprint(const char* format, va_list arguments) override;

private:
    char buffer_[qxsdbg::kLineBufferSize] = {};
    std::size_t length_ = 0;
};
