# Targets of the tree: one library per top folder, one GoogleTest program per tests/ folder.

# Windows libraries that core and the folders above it call into. GDI+ is not among them: the toolkit, linked in
# statically, defines its flat functions itself and loads gdiplus.dll when it starts.
set(ROLLCAST_WINDOWS_LIBS kernel32 user32 gdi32 advapi32 shell32 shlwapi ole32 oleaut32 uuid rpcrt4 version winmm
    comctl32 setupapi cfgmgr32 iphlpapi secur32)

# rollcast_library(NAME DIR [LINK target...] [INCLUDE dir...])
# Builds every .cpp under DIR into the static library NAME (an interface library while DIR has none yet).
# Includes are written from the repository root; INCLUDE adds further roots, relative to it.
function(rollcast_library name dir)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "LINK;INCLUDE")
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${dir}/*.cpp")
    list(TRANSFORM arg_INCLUDE PREPEND "${PROJECT_SOURCE_DIR}/")
    if(sources)
        add_library(${name} STATIC ${sources})
        set(scope PUBLIC)
    else()
        add_library(${name} INTERFACE)
        set(scope INTERFACE)
    endif()
    target_include_directories(${name} ${scope} "${PROJECT_SOURCE_DIR}" ${arg_INCLUDE})
    target_link_libraries(${name} ${scope} ${arg_LINK})
    set_property(GLOBAL APPEND PROPERTY ROLLCAST_LIBRARIES ${name})
endfunction()

# rollcast_tests(NAME DIR)
# Builds tests/DIR/**/*.cpp (and the resource scripts beside them) with tests/support/*.cpp into the console program
# NAME.exe, linked with every library,
# and registers it as one CTest test run under Wine by scripts/wine-run.sh, in the tests/ folder.
function(rollcast_tests name dir)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/${dir}/*.cpp"
        "${PROJECT_SOURCE_DIR}/tests/${dir}/*.rc")
    add_executable(${name} ${sources})
    get_property(libraries GLOBAL PROPERTY ROLLCAST_LIBRARIES)
    if(TARGET rollcast_test_support)
        target_link_libraries(${name} PRIVATE rollcast_test_support)
    endif()
    target_link_libraries(${name} PRIVATE ${libraries} wx::wx FreeImage::FreeImage TinyXML::TinyXML
        GTest::gmock GTest::gtest_main ${ROLLCAST_WINDOWS_LIBS})
    rollcast_wine_test(${name} ${name})
endfunction()

# rollcast_wine_test(NAME PROGRAM [ARGS arg...] [ENVIRONMENT VAR=value...])
# Registers a CTest test that runs the GoogleTest program target PROGRAM under Wine by scripts/gtest-run.sh, in the
# tests/ folder: it passes only when the program's final report names every test it selects and none failed.
function(rollcast_wine_test name program)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "ARGS;ENVIRONMENT")
    add_test(NAME ${name} COMMAND "${PROJECT_SOURCE_DIR}/scripts/gtest-run.sh" "$<TARGET_FILE:${program}>" ${arg_ARGS}
        WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}/tests")
    set_tests_properties(${name} PROPERTIES
        TIMEOUT 600 # scripts/wine-run.sh stops each of the listing and the run first, at 280 s, and cleans up
        RESOURCE_LOCK wineprefix
        ENVIRONMENT "ROLLCAST_WINEPREFIX=${ROLLCAST_WINEPREFIX};ROLLCAST_DLL_PATH=${ROLLCAST_DEPS}/bin:${CMAKE_RUNTIME_OUTPUT_DIRECTORY};${arg_ENVIRONMENT}")
endfunction()

# Shared test support code, compiled once; an object library so that self-registering parts are kept.
function(rollcast_test_support)
    file(GLOB sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/support/*.cpp")
    if(sources)
        add_library(rollcast_test_support OBJECT ${sources})
        get_property(libraries GLOBAL PROPERTY ROLLCAST_LIBRARIES)
        target_include_directories(rollcast_test_support PUBLIC "${PROJECT_SOURCE_DIR}")
        target_link_libraries(rollcast_test_support PUBLIC ${libraries} wx::wx FreeImage::FreeImage TinyXML::TinyXML
            GTest::gmock)
    endif()
endfunction()

# rollcast_isolated_test(TEST [FILES path...])
# Runs the registered test TEST where a fault reaches no file of this machine: in a prefix of its own that maps no
# drive but C:, with the program, its DLLs and FILES copied under drive C: (ROLLCAST_ISOLATED, see
# scripts/wine-isolate.sh).
function(rollcast_isolated_test test)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FILES")
    list(JOIN arg_FILES ":" files)
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT "ROLLCAST_ISOLATED=1"
        "ROLLCAST_WINEPREFIX=${ROLLCAST_WINEPREFIX}-isolated" "ROLLCAST_ISOLATED_FILES=${files}")
    set_property(TEST ${test} PROPERTY RESOURCE_LOCK wineprefix-isolated)
endfunction()
