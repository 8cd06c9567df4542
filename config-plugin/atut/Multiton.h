#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "foundation/qxapal/CqxCS.h"

namespace atut {

// One object per key, made on first demand by a factory (an atut::FactoryInterface keyed by a C string)
// and kept for the registry's life, so every caller of one key shares one object. The destructor gives
// every object, in key order, back to the factory's destroy.
//
// Threads: any thread may call get; one recursive lock guards the map, also while the factory creates.
template <class Factory>
class Multiton {
public:
    using Product = typename Factory::ProductType;

    // The factory is not owned and must outlive the registry.
    explicit Multiton(Factory& factory) : factory_(factory) {}
    Multiton(const Multiton&) = delete;
    Multiton& operator=(const Multiton&) = delete;

    virtual ~Multiton() {
        for (const auto& [key, product] : products_)
            factory_.destroy(product);
    }

    // A failure of create propagates and registers nothing.
    Product* get(const char* key) {
        const std::lock_guard<CodeMart::CqxCS> guard(lock_);
        if (const auto found = products_.find(key); found != products_.end())
            return found->second;
        std::unique_ptr<Product, DestroyThrough> made(factory_.create(key), DestroyThrough{factory_});
        products_.emplace(key, made.get());
        return made.release();
    }

private:
    struct DestroyThrough {
        Factory& factory;
        void operator()(Product* product) const { factory.destroy(product); }
    };

    std::map<std::string, Product*, std::less<>> products_;
    CodeMart::CqxCS lock_;
    Factory& factory_;
};

}  // namespace atut
