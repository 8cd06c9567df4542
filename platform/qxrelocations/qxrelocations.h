#pragma once

// The entry point of the relocation library, as the code that binds it at run time expects it. No
// function throws.

#define QXRELOCATIONS_EXPORT __attribute__((visibility("default")))

extern "C" {

// Writes the relocated path of the installation directory `name` into `buffer` (zero-terminated, at
// most `size` bytes). Answers more than 0 when the directory is relocated, 0 when it is not, and a
// negative value on failure.
int get_relocated_dir(const char* name, char* buffer, int size);
}
