#pragma once

namespace atut {

// Makes objects by key and deletes what it made.
template <class Key, class Product>
class FactoryInterface {
public:
    using KeyType = Key;
    using ProductType = Product;

    virtual ~FactoryInterface() = default;
    // A new object, owned by the caller until it hands it to destroy.
    virtual Product* create(Key key) = 0;
    // Deletes an object made by create; null is ignored.
    virtual void destroy(Product* product) = 0;
};

}  // namespace atut
