#pragma once

namespace iviengine {

// The one T of the process, made at its first use and never destroyed. The engine's tables are reached
// this way so that a driver whose static objects close sessions at exit finds them whole, whatever the
// order in which the libraries' static objects go.
template <class T>
T& processLifetime() {
    static T* const object = new T;
    return *object;
}

}  // namespace iviengine
