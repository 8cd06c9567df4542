#pragma once

#include "foundation/qxxlator/Xlator.h"

namespace qxxlator {

class Session;

// How a session releases a translator it created: by the translator's own destroy, or through the
// manager library that made it.
class DestroyXlator {
public:
    virtual ~DestroyXlator() = default;
    virtual void destroy(Xlator* xlator) = 0;
};

class DestroyLocalXlator final : public DestroyXlator {
public:
    void destroy(Xlator* xlator) override { xlator->destroy(xlator); }
};

class DestroyExportedXlator final : public DestroyXlator {
public:
    explicit DestroyExportedXlator(Session& session) : session_(session) {}
    void destroy(Xlator* xlator) override;

private:
    Session& session_;
};

}  // namespace qxxlator
