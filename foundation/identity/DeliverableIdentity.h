#pragma once

// What differs between the deliverables that build in the shared code. Each deliverable (and the unit
// tests) defines these once in its own source; the shared code is compiled once and only reads them.
// Being arrays, their addresses are constant expressions, so static error-site records can name them.
namespace qx::identity {

// Library name reported in statuses: "qx6634qxfgenplugin" or "qx6634_sae".
extern const char kComponentName[];
// Message translator that renders this library's errors: "zylator_qxFgen" or "zylator_qxFGEN".
extern const char kTranslatorName[];
// Name given to the threads the library starts (the kernel keeps the first 15 characters).
extern const char kThreadName[];

}  // namespace qx::identity
