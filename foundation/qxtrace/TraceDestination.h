#pragma once

#include <cstddef>

namespace qxVelmarQXFgenPlugin::nQXAPAL000 {

// A place where trace text goes.
class iTraceDestination {
public:
    virtual ~iTraceDestination() = default;
    virtual void write(const char* text) = 0;
    // The first count characters of text (fewer when it ends before).
    virtual void writeCounted(const char* text, std::size_t count) = 0;
    virtual void flush() = 0;
    // Copies the destination's description into buffer (cut to size, terminated when size is not 0)
    // and reports the room the whole description needs, terminator included.
    virtual void describe(char* buffer, std::size_t size, std::size_t& needed) const = 0;
    virtual bool isOpen() const = 0;
    virtual void reset() = 0;
    virtual const char* name() const = 0;
};

// Writes trace text to standard error through qxsdbg. No state; any thread.
class tConsoleTraceDestination final : public iTraceDestination {
public:
    void write(const char* text) override;
    void writeCounted(const char* text, std::size_t count) override;
    void flush() override {}
    void describe(char* buffer, std::size_t size, std::size_t& needed) const override;
    bool isOpen() const override { return true; }
    void reset() override {}
    const char* name() const override { return "qxsdbg_printf"; }
};

}  // namespace qxVelmarQXFgenPlugin::nQXAPAL000
