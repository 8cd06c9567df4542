# `cmake --install`: the deliverable libraries with the platform libraries they load, their public C
# headers, a CMake package config (find_package(qx6634)) and a pkg-config file (qx6634qxfgenplugin).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# The shared libraries that the folders under dir (recursively) define, less the test variants that a
# folder builds into a folder of their own under the same file name.
function(qx_shared_libraries_in dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirectories DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  set(found)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(ownFolder ${target} LIBRARY_OUTPUT_DIRECTORY)
    if(type STREQUAL "SHARED_LIBRARY" AND NOT ownFolder)
      list(APPEND found ${target})
    endif()
  endforeach()
  foreach(subdirectory IN LISTS subdirectories)
    qx_shared_libraries_in(${subdirectory} more)
    list(APPEND found ${more})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

set(QX_DELIVERABLES)
foreach(deliverable qx6634qxfgenplugin qx6634_sae qx6634selfcal)
  if(TARGET ${deliverable})
    list(APPEND QX_DELIVERABLES ${deliverable})
  endif()
endforeach()
qx_shared_libraries_in(${CMAKE_SOURCE_DIR}/platform QX_PLATFORM_LIBRARIES)

# Where the real platform is installed, its own libraries serve the deliverables.
option(QX_INSTALL_PLATFORM_STANDINS "Install the platform stand-ins beside the deliverables" ON)

# Installed, the deliverables find each other (also those they load by name) beside themselves, and the
# platform stand-ins (linked, or loaded by name) in their own folder. In the build folder they find the
# relocation stand-in, which points a program run against the build at the build's data; the other
# stand-ins they load by name are the program's to provide (tests link them, or leave them out).
install(TARGETS ${QX_DELIVERABLES} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime)
set_target_properties(${QX_DELIVERABLES} PROPERTIES INSTALL_RPATH "$ORIGIN")
set_property(TARGET ${QX_DELIVERABLES} APPEND PROPERTY BUILD_RPATH "$<TARGET_FILE_DIR:qxrelocations>")
if(QX_INSTALL_PLATFORM_STANDINS)
  file(RELATIVE_PATH qxPlatformFromLibdir /${CMAKE_INSTALL_LIBDIR} /${QX_INSTALL_PLATFORMDIR})
  set_property(TARGET ${QX_DELIVERABLES} APPEND PROPERTY INSTALL_RPATH "$ORIGIN/${qxPlatformFromLibdir}")
  set_target_properties(${QX_PLATFORM_LIBRARIES} PROPERTIES INSTALL_RPATH "$ORIGIN")
  install(TARGETS ${QX_PLATFORM_LIBRARIES} LIBRARY DESTINATION ${QX_INSTALL_PLATFORMDIR} COMPONENT runtime)
endif()

# The shared-state folders (the session table's, and the configuration plug-in's, whose expert expects
# its folder to exist) go where the installed relocation stand-in answers the shared-state directory:
# <localstatedir>/lib, with GNUInstallDirs' rule applied to the prefix given at install time (--prefix may
# differ from the configured one); the stand-in answers <sysconfdir> by the same rule. An install into a
# user's prefix stays inside it. Folders are not listed in install_manifest.txt (it lists files, one a
# line, for `xargs rm`); the state folders also keep the session table, which outlives an install.
set(QX_STATE_FOLDERS qx-fgen)
if(TARGET qx6634_sae)
  list(APPEND QX_STATE_FOLDERS qx-6634)
endif()
install(CODE "set(qxStateFolders ${QX_STATE_FOLDERS})" COMPONENT runtime)
install(CODE [[
  function(qx_installed_root root result)
    if(CMAKE_INSTALL_PREFIX MATCHES "^/(usr)?/*$")
      set(${result} "/${root}" PARENT_SCOPE)
    elseif(CMAKE_INSTALL_PREFIX MATCHES "^/opt/")
      set(${result} "/${root}${CMAKE_INSTALL_PREFIX}" PARENT_SCOPE)
    else()
      set(${result} "${CMAKE_INSTALL_PREFIX}/${root}" PARENT_SCOPE)
    endif()
  endfunction()
  qx_installed_root(var qxLocalState)
  qx_installed_root(etc qxSysconf)
  foreach(qxFolder IN LISTS qxStateFolders)
    message(STATUS "Installing: $ENV{DESTDIR}${qxLocalState}/lib/${qxFolder}")
    file(MAKE_DIRECTORY "$ENV{DESTDIR}${qxLocalState}/lib/${qxFolder}")
  endforeach()]] COMPONENT runtime)

# The public headers, and the IVI types they are written in.
set(QX_PUBLIC_HEADERS ${CMAKE_SOURCE_DIR}/api/include/qxFgenVelmar.h
                      ${CMAKE_SOURCE_DIR}/api/include/qxFgenVelmarAttributes.h
                      ${CMAKE_SOURCE_DIR}/api/include/qxVelmarCal.h)
if(TARGET qx6634selfcal)
  list(APPEND QX_PUBLIC_HEADERS ${CMAKE_SOURCE_DIR}/selfcal/qx6634SelfCal.h)
endif()
if(TARGET qx6634_sae)
  list(APPEND QX_PUBLIC_HEADERS ${CMAKE_SOURCE_DIR}/config-plugin/qx6634_sae/qx6634_sae.h)
endif()
install(FILES ${QX_PUBLIC_HEADERS} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT development)
# The public header includes the IVI types as "platform/ivi/IviTypes.h": that folder lies in one of the
# package's own, which the CMake package and the pkg-config file add to the include path.
set(QX_INSTALL_PACKAGE_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/${PROJECT_NAME})
install(FILES ${CMAKE_SOURCE_DIR}/platform/ivi/IviTypes.h DESTINATION ${QX_INSTALL_PACKAGE_INCLUDEDIR}/platform/ivi
        COMPONENT development)

# The package files of the installed tree are written into a folder of their own: their paths hold only
# where they are installed, and nothing in the build folder's top level may point at what is not there.
set(QX_INSTALL_PACKAGE_FILES ${CMAKE_BINARY_DIR}/install-package)
set(QX_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/qx6634)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/install/qx6634Config.cmake.in
                              ${QX_INSTALL_PACKAGE_FILES}/qx6634Config.cmake
                              INSTALL_DESTINATION ${QX_PACKAGE_DIR}
                              PATH_VARS CMAKE_INSTALL_INCLUDEDIR QX_INSTALL_PACKAGE_INCLUDEDIR CMAKE_INSTALL_LIBDIR)
write_basic_package_version_file(${QX_INSTALL_PACKAGE_FILES}/qx6634ConfigVersion.cmake VERSION ${PROJECT_VERSION}
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${QX_INSTALL_PACKAGE_FILES}/qx6634Config.cmake ${QX_INSTALL_PACKAGE_FILES}/qx6634ConfigVersion.cmake
        DESTINATION ${QX_PACKAGE_DIR} COMPONENT development)

# The pkg-config file, from one template three times. The installed one finds its prefix relative to
# where it is found, so that an install under another prefix (--prefix) still points at itself; it gives
# its library folder as run path only where the loader would not look anyway (packagers' checks reject a
# run path of a system folder), decided for the prefix given at install time.
file(RELATIVE_PATH qxPrefixFromPcfiledir /root/${CMAKE_INSTALL_LIBDIR}/pkgconfig /root)
set(QX_PC_PREFIX "\${pcfiledir}/${qxPrefixFromPcfiledir}")
set(QX_PC_LIBDIR "\${prefix}/${CMAKE_INSTALL_LIBDIR}")
set(QX_PC_INCLUDEDIR "\${prefix}/${CMAKE_INSTALL_INCLUDEDIR}")
set(QX_PC_PLATFORM_INCLUDEDIR "\${prefix}/${QX_INSTALL_PACKAGE_INCLUDEDIR}")
set(QX_PC_RUNPATH_FLAG "")
configure_file(${CMAKE_CURRENT_LIST_DIR}/install/qx6634qxfgenplugin.pc.in
               ${QX_INSTALL_PACKAGE_FILES}/system/qx6634qxfgenplugin.pc @ONLY)
set(QX_PC_RUNPATH_FLAG " -Wl,-rpath,\${libdir}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/install/qx6634qxfgenplugin.pc.in
               ${QX_INSTALL_PACKAGE_FILES}/runpath/qx6634qxfgenplugin.pc @ONLY)
set(qxSystemLibraryFolders)
foreach(qxFolder IN LISTS CMAKE_C_IMPLICIT_LINK_DIRECTORIES CMAKE_PLATFORM_IMPLICIT_LINK_DIRECTORIES)
  cmake_path(NORMAL_PATH qxFolder)
  list(APPEND qxSystemLibraryFolders ${qxFolder})
endforeach()
list(REMOVE_DUPLICATES qxSystemLibraryFolders)
install(CODE "set(qxPcFiles ${QX_INSTALL_PACKAGE_FILES})
              set(qxLibdir ${CMAKE_INSTALL_LIBDIR})
              set(qxSystemLibraryFolders \"${qxSystemLibraryFolders}\")" COMPONENT development)
install(CODE [[
  cmake_path(ABSOLUTE_PATH qxLibdir BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" NORMALIZE)
  list(FIND qxSystemLibraryFolders "${qxLibdir}" qxSystemIndex)
  set(qxPc system)
  if(qxSystemIndex EQUAL -1)
    set(qxPc runpath)
  endif()
  file(INSTALL DESTINATION "${qxLibdir}/pkgconfig" TYPE FILE FILES "${qxPcFiles}/${qxPc}/qx6634qxfgenplugin.pc")]]
        COMPONENT development)
# The build folder's serves a program built against the build (PKG_CONFIG_PATH=<build folder>): the public
# headers where they lie in the source tree, the IVI types copied into a folder of the build's own that
# holds nothing else (so the program sees none of the driver's own headers), and the library where the
# build puts it, with its run path.
if(TARGET qx6634qxfgenplugin)
  set(QX_PC_PREFIX ${CMAKE_BINARY_DIR})
  set(QX_PC_LIBDIR "$<TARGET_FILE_DIR:qx6634qxfgenplugin>")
  set(QX_PC_INCLUDEDIR ${CMAKE_SOURCE_DIR}/api/include)
  set(QX_PC_PLATFORM_INCLUDEDIR ${CMAKE_BINARY_DIR}/pkgconfig-include)
  configure_file(${CMAKE_SOURCE_DIR}/platform/ivi/IviTypes.h ${QX_PC_PLATFORM_INCLUDEDIR}/platform/ivi/IviTypes.h
                 COPYONLY)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/install/qx6634qxfgenplugin.pc.in
                 ${CMAKE_BINARY_DIR}/CMakeFiles/qx6634qxfgenplugin.pc.in @ONLY)
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/qx6634qxfgenplugin.pc
                INPUT ${CMAKE_BINARY_DIR}/CMakeFiles/qx6634qxfgenplugin.pc.in)
endif()

# The error-explanation files and the version file, in the installed shared-data folder (the installed
# relocation stand-in answers <prefix>/<datarootdir> as the data-root directory).
install(DIRECTORY ${QX_SHARED_DATA_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/${QX_DATA_NAME} COMPONENT runtime)
# With the stand-ins, the share.dir file that names that folder, in the installed tree's
# system-configuration folder (qxSysconf, above), where the installed relocation stand-in points the
# driver. A real platform's share.dir is its own: it names the folder of every driver's explanations.
if(QX_INSTALL_PLATFORM_STANDINS)
  # Written in place, as file(INSTALL) would list it, so that an install writes nothing into the build folder
  # but its manifest.
  install(CODE "set(qxSharedData ${CMAKE_INSTALL_DATADIR}/${QX_DATA_NAME})" COMPONENT runtime)
  install(CODE [[
    cmake_path(ABSOLUTE_PATH qxSharedData BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" NORMALIZE)
    set(qxShareDir "${qxSysconf}/hvsys/share/share.dir")
    message(STATUS "Installing: $ENV{DESTDIR}${qxShareDir}")
    file(WRITE "$ENV{DESTDIR}${qxShareDir}" "${qxSharedData}\n")
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${qxShareDir}")]]
          COMPONENT runtime)
endif()
