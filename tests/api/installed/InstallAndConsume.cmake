# cmake -DBUILD=<build folder> -DWORK=<scratch folder> -DSOURCE=<consumer source> -DLIBDIR=<libdir>
# -DPLATFORMDIR=<platform stand-ins' folder> -DREADME=<README.md> [-DEXAMPLES=<examples source>]
# [-DFLAGS=<compile and link flags>] -P InstallAndConsume.cmake
# Installs the build as a packager would (into /usr and /opt/qx6634, below a DESTDIR) and checks where every
# file lands, then into a fresh prefix, and builds and runs the consumer, and the examples, against that
# prefix only: the examples' shared state stays inside the prefix, and the driver finds its
# error-explanation files and its version file there through the installed relocation library. Last, the
# build folder's own pkg-config file serves the consumer built against the build.
# The installs leave the build folder's install_manifest.txt, a user's record of their own install, as it
# was: they run the build's install script from a folder of the test's own, where it writes its manifest.
file(REMOVE_RECURSE ${WORK})
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${ARGN}\n${output}")
  endif()
  # Every error text the programs print opens with the description of its code.
  if(output MATCHES "Error description not found")
    message(FATAL_ERROR "${ARGN}: an error text without its description\n${output}")
  endif()
endfunction()

# The paths below `root`, as seen from it.
function(below_root root paths out)
  string(LENGTH "${root}" rootLength)
  set(result)
  foreach(path IN LISTS paths)
    string(SUBSTRING "${path}" ${rootLength} -1 path)
    list(APPEND result "${path}")
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# The build's install script, in a folder of its own that takes the manifest the build folder would.
set(installFolder ${WORK}/install)
file(READ ${BUILD}/cmake_install.cmake installScript)
set(buildManifest "file(WRITE \"${BUILD}/\${CMAKE_INSTALL_MANIFEST}\"")
string(FIND "${installScript}" "${buildManifest}" found)
if(found EQUAL -1)
  message(FATAL_ERROR "${BUILD}/cmake_install.cmake writes its manifest elsewhere than ${buildManifest}")
endif()
string(REPLACE "${buildManifest}" "file(WRITE \"${installFolder}/\${CMAKE_INSTALL_MANIFEST}\"" installScript
               "${installScript}")
file(WRITE ${installFolder}/cmake_install.cmake "${installScript}")

# When `file` was last written and what it holds, or "absent".
function(manifest_state file out)
  set(stamp "absent")
  if(EXISTS ${file})
    file(TIMESTAMP ${file} stamp "%Y-%m-%dT%H:%M:%S.%f" UTC)
    file(SHA256 ${file} hash)
    string(APPEND stamp " ${hash}")
  endif()
  set(${out} "${stamp}" PARENT_SCOPE)
endfunction()
manifest_state(${BUILD}/install_manifest.txt buildManifestBefore)

# `cmake --install <build> --prefix <prefix>` with DESTDIR `root` ("" for none).
function(install_into root prefix)
  run(${CMAKE_COMMAND} -E env DESTDIR=${root} ${CMAKE_COMMAND} "-DCMAKE_INSTALL_PREFIX=${prefix}"
      -P ${installFolder}/cmake_install.cmake)
endfunction()

# install_manifest.txt lists every file below `root` (a DESTDIR, or "" for none), and only those, so that
# the README's uninstall command removes them all (below `root`). It lists no folder (rm removes none).
function(check_manifest root folder)
  file(GLOB_RECURSE files LIST_DIRECTORIES false "${root}${folder}/*")
  below_root("${root}" "${files}" files)
  file(STRINGS ${installFolder}/install_manifest.txt manifest)
  list(REMOVE_DUPLICATES manifest)
  list(SORT files)
  list(SORT manifest)
  if(NOT files STREQUAL manifest)
    set(unlisted ${files})
    list(REMOVE_ITEM unlisted ${manifest})
    set(absent ${manifest})
    list(REMOVE_ITEM absent ${files})
    message(FATAL_ERROR "install_manifest.txt differs from what ${root}${folder} holds:\n"
                        "not listed: ${unlisted}\nlisted, not installed: ${absent}")
  endif()
endfunction()

# Installs into `prefix` below the DESTDIR `root` as a packager would, and checks that the install writes
# only into the folders a package may own: bin, lib, include, share, etc and var of the prefix, and
# `outside` (the prefix's state and configuration folders where they lie outside it); that no platform
# stand-in lands in the library folder itself; and that the manifest lists every file.
function(install_and_check root prefix outside)
  install_into(${root} ${prefix})
  set(allowed ${outside})
  foreach(folder bin lib include share etc var)
    list(APPEND allowed ${prefix}/${folder})
  endforeach()
  file(GLOB_RECURSE installed LIST_DIRECTORIES true "${root}/*")
  below_root("${root}" "${installed}" installed)
  foreach(path IN LISTS installed)
    set(inside FALSE)
    foreach(folder IN LISTS allowed)
      cmake_path(IS_PREFIX folder "${path}" isInside)
      cmake_path(IS_PREFIX path "${folder}" isAbove)
      if(isInside OR isAbove)
        set(inside TRUE)
      endif()
    endforeach()
    if(NOT inside)
      message(FATAL_ERROR "installed outside the package's folders (${allowed}): ${path}")
    endif()
  endforeach()

  file(GLOB inLibdir LIST_DIRECTORIES false RELATIVE ${root}${prefix}/${LIBDIR} "${root}${prefix}/${LIBDIR}/*")
  list(FILTER inLibdir EXCLUDE REGEX "^libqx6634(qxfgenplugin|_sae|selfcal)\\.so$")
  if(inLibdir)
    message(FATAL_ERROR "not a deliverable, in ${prefix}/${LIBDIR}: ${inLibdir}")
  endif()
  check_manifest(${root} "")
endfunction()

# The shared-data folder that the installed share.dir in `sysconfdir` names is `expected`.
function(check_shared_data sysconfdir expected)
  file(STRINGS ${sysconfdir}/hvsys/share/share.dir named)
  if(NOT named STREQUAL expected)
    message(FATAL_ERROR "share.dir in ${sysconfdir} names \"${named}\", not ${expected}")
  endif()
endfunction()

# The pkg-config file below `prefix` gives its library folder as run path (`expected` TRUE) or not: a system
# folder, where the loader looks anyway, is none.
function(check_run_path prefix expected)
  file(READ ${prefix}/${LIBDIR}/pkgconfig/qx6634qxfgenplugin.pc pc)
  string(FIND "${pc}" "-Wl,-rpath," found)
  if((found GREATER -1) AND NOT expected)
    message(FATAL_ERROR "a run path for a system library folder, in ${prefix}:\n${pc}")
  elseif((found EQUAL -1) AND expected)
    message(FATAL_ERROR "no run path for a library folder of its own, in ${prefix}:\n${pc}")
  endif()
endfunction()

# The README names every public header installed below `prefix`.
function(check_headers_named prefix)
  file(READ ${README} readme)
  file(GLOB headers RELATIVE ${prefix}/include ${prefix}/include/*.h)
  foreach(header IN LISTS headers)
    string(FIND "${readme}" "`${header}`" found)
    if(found EQUAL -1)
      message(FATAL_ERROR "${README} does not name the installed header ${header}")
    endif()
  endforeach()
endfunction()

# The README's uninstall command, run from another folder, removes every file of an install into a prefix
# that holds a space and nothing else.
function(check_uninstall)
  file(READ ${README} readme)
  if(NOT readme MATCHES "\n    (xargs [^\n]*<build folder>/install_manifest\\.txt)\n")
    message(FATAL_ERROR "${README} gives no uninstall command (xargs ... <build folder>/install_manifest.txt)")
  endif()
  string(REPLACE "<build folder>" "${installFolder}" uninstall "${CMAKE_MATCH_1}")
  set(prefix "${WORK}/uninstall me")
  set(elsewhere ${WORK}/uninstall-elsewhere)
  # What a split at the space would name, relative to the folder the command runs in.
  set(namesake ${elsewhere}/me/${LIBDIR}/libqx6634qxfgenplugin.so)
  file(WRITE ${namesake} "")
  install_into("" "${prefix}")
  execute_process(COMMAND sh -c "${uninstall}" WORKING_DIRECTORY ${elsewhere} RESULT_VARIABLE result
                  ERROR_VARIABLE output)
  file(GLOB_RECURSE left LIST_DIRECTORIES false "${prefix}/*")
  set(removedElsewhere NO)
  if(NOT EXISTS ${namesake})
    set(removedElsewhere YES)
  endif()
  if(NOT result EQUAL 0 OR left OR removedElsewhere)
    message(FATAL_ERROR "${uninstall} (exit ${result}: ${output}) left behind: ${left}; "
                        "removed what it does not name (${namesake}): ${removedElsewhere}")
  endif()
endfunction()

set(prefix ${WORK}/prefix)
install_and_check(${WORK}/packager-usr /usr "/var;/etc")
check_shared_data(${WORK}/packager-usr/etc /usr/share/qx-fgen)
check_run_path(${WORK}/packager-usr/usr FALSE)
install_and_check(${WORK}/packager-opt /opt/qx6634 "/var/opt/qx6634;/etc/opt/qx6634")
check_shared_data(${WORK}/packager-opt/etc/opt/qx6634 /opt/qx6634/share/qx-fgen)
check_run_path(${WORK}/packager-opt/opt/qx6634 TRUE)
install_and_check(${WORK}/packager-own ${prefix} "")
check_uninstall()

install_into("" ${prefix})
check_manifest("" ${prefix})
check_shared_data(${prefix}/etc ${prefix}/share/qx-fgen)
check_run_path(${prefix} TRUE)
check_headers_named(${prefix})
foreach(required include/qxFgenVelmar.h include/qxFgenVelmarAttributes.h include/qxVelmarCal.h
                 include/qx6634/platform/ivi/IviTypes.h
                 ${LIBDIR}/libqx6634qxfgenplugin.so ${PLATFORMDIR}/libivi.so ${PLATFORMDIR}/libqxrelocations.so.0
                 ${LIBDIR}/cmake/qx6634/qx6634Config.cmake ${LIBDIR}/pkgconfig/qx6634qxfgenplugin.pc var/lib/qx-fgen
                 share/qx-fgen/mierrors/qxFgen/English/qxFgen.err share/qx-fgen/errors/English/qx6634-platform.err
                 share/qx-fgen/version/qxFgen6634.txt)
  if(NOT EXISTS ${prefix}/${required})
    message(FATAL_ERROR "not installed: ${required}")
  endif()
endforeach()
set(ENV{PKG_CONFIG_PATH} ${prefix}/${LIBDIR}/pkgconfig)
run(${CMAKE_COMMAND} -S ${SOURCE} -B ${WORK}/consumer -G Ninja -DCMAKE_PREFIX_PATH=${prefix}
    "-DCMAKE_C_FLAGS=${FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${FLAGS}")
run(${CMAKE_COMMAND} --build ${WORK}/consumer)
run(${WORK}/consumer/consumer-cmake)
run(${WORK}/consumer/consumer-pkgconfig)

if(EXAMPLES)
  run(${CMAKE_COMMAND} -S ${EXAMPLES} -B ${WORK}/examples -G Ninja -DCMAKE_PREFIX_PATH=${prefix}
      "-DCMAKE_C_FLAGS=${FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${FLAGS}")
  run(${CMAKE_COMMAND} --build ${WORK}/examples --target run-examples)
  # The installed tree keeps its session table inside its prefix.
  if(NOT EXISTS ${prefix}/var/lib/qx-fgen/lock/qxVelmarQXFgenPluginSessionInformationMutex)
    message(FATAL_ERROR "the examples' session table is not under ${prefix}/var/lib/qx-fgen")
  endif()
endif()

set(ENV{PKG_CONFIG_PATH} ${BUILD})
# A program built against the build folder sees the public headers and the IVI types, not the source tree.
file(STRINGS ${BUILD}/qx6634qxfgenplugin.pc buildCflags REGEX "^Cflags:")
get_filename_component(sourceTop ${README} DIRECTORY)
if(buildCflags MATCHES "-I${sourceTop}/?( |$)")
  message(FATAL_ERROR "the build folder's pkg-config file puts the source tree on the include path: ${buildCflags}")
endif()
run(${CMAKE_COMMAND} -S ${SOURCE} -B ${WORK}/build-tree-consumer -G Ninja -DQX_PKG_CONFIG_ONLY=ON
    "-DCMAKE_C_FLAGS=${FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${FLAGS}")
run(${CMAKE_COMMAND} --build ${WORK}/build-tree-consumer)
run(${WORK}/build-tree-consumer/consumer-pkgconfig)

manifest_state(${BUILD}/install_manifest.txt buildManifestAfter)
if(NOT buildManifestAfter STREQUAL buildManifestBefore)
  message(FATAL_ERROR "the installs wrote ${BUILD}/install_manifest.txt "
                      "(${buildManifestBefore}, now ${buildManifestAfter})")
endif()
