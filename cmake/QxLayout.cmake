# Where the driver's files lie, installed and in the build folder. The build folder is laid out like an
# installed tree, so that a program run against the build finds the same files as one run against an
# install (the relocation stand-in answers these folders in the build folder).
include(GNUInstallDirs)

# The folder below the data-root directory where the driver reads its version file and bitfiles, and
# where its error-explanation files lie.
set(QX_DATA_NAME qx-fgen)
# The version file the revision query reads, below the folder above.
set(QX_VERSION_FILE version/qxFgen6634.txt)
# The platform stand-ins' own folder, so that they never take the place of a system's platform libraries.
set(QX_INSTALL_PLATFORMDIR ${CMAKE_INSTALL_LIBDIR}/${PROJECT_NAME}/platform)

set(QX_BUILD_DATAROOTDIR ${CMAKE_BINARY_DIR}/share)
set(QX_SHARED_DATA_DIR ${QX_BUILD_DATAROOTDIR}/${QX_DATA_NAME})
set(QX_BUILD_SYSCONFDIR ${CMAKE_BINARY_DIR}/etc)
# A program run against the build keeps its shared state inside the build folder too, as one run against
# an install into a user's prefix keeps it inside that prefix; the driver makes its folders below.
set(QX_BUILD_LOCALSTATEDIR ${CMAKE_BINARY_DIR}/var)
file(MAKE_DIRECTORY ${QX_BUILD_LOCALSTATEDIR}/lib)

# The version text is the package's version, with no line end: the revision query answers the file's
# whole content.
file(CONFIGURE OUTPUT ${QX_SHARED_DATA_DIR}/${QX_VERSION_FILE} CONTENT "${PROJECT_VERSION}")
# The file that names the shared-data folder, below the system-configuration folder.
file(CONFIGURE OUTPUT ${QX_BUILD_SYSCONFDIR}/hvsys/share/share.dir CONTENT "${QX_SHARED_DATA_DIR}\n")
