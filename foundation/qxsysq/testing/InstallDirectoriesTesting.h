#pragma once

#include "foundation/qxsysq/InstallDirectories.h"

// Test control of the install-directory table. Only tests include this header, and call it while no
// other thread queries directories.
namespace qxsysq::testing {

// Builds the table again through `relocationLibrary`, after the test has set the relocation stand-in's
// answers; a name that cannot be loaded gives the defaults, as on a system without the library.
void rebuildRelocationTable(const char* relocationLibrary = kRelocationLibrary);

}  // namespace qxsysq::testing
