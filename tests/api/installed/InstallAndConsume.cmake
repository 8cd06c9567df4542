# cmake -DBUILD=<build folder> -DWORK=<scratch folder> -DSOURCE=<consumer source> [-DEXAMPLES=<examples source>]
# [-DFLAGS=<compile and link flags>] -P InstallAndConsume.cmake
# Installs the build into a fresh prefix, then builds and runs the consumer, and the examples, against that
# prefix only: the examples' shared state stays inside the prefix, and the driver finds its error-explanation
# files there through the installed relocation library.
file(REMOVE_RECURSE ${WORK})
set(prefix ${WORK}/prefix)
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
run(${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix})
foreach(required include/qxFgenVelmar.h include/qxFgenVelmarAttributes.h include/platform/ivi/IviTypes.h lib/libqx6634qxfgenplugin.so
                 lib/cmake/qx6634/qx6634Config.cmake lib/pkgconfig/qx6634qxfgenplugin.pc var/lib/qx-fgen
                 hvsys/share/mierrors/qxFgen/English/qxFgen.err hvsys/share/errors/English/qx6634-platform.err
                 etc/hvsys/share/share.dir)
  if(NOT EXISTS ${prefix}/${required})
    message(FATAL_ERROR "not installed: ${required}")
  endif()
endforeach()
set(ENV{PKG_CONFIG_PATH} ${prefix}/lib/pkgconfig)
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
