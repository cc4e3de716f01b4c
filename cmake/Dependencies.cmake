# Imported targets for the third-party libraries that scripts/deps.sh installs under ROLLCAST_DEPS:
#   wx::wx                 wxWidgets 3.2, MSW port, unicode, static and monolithic (console-safe: no -mwindows)
#   FreeImage::FreeImage   FreeImage, static, with its image codecs; its users start it with FreeImage_Initialise
#   TinyXML::TinyXML       TinyXML, static, with TIXML_USE_STL
#   Expat::Expat           expat, static: the parser under the toolkit's XML documents
#   GTest::gtest GTest::gmock GTest::gtest_main

if(NOT EXISTS "${ROLLCAST_DEPS}/bin/wx-config")
    message(FATAL_ERROR "No third-party prefix at ROLLCAST_DEPS='${ROLLCAST_DEPS}': run scripts/deps.sh (or make deps)")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${ROLLCAST_DEPS}")

function(_rollcast_wx_config out)
    execute_process(COMMAND sh "${ROLLCAST_DEPS}/bin/wx-config" --unicode=yes --static=yes ${ARGN}
        OUTPUT_VARIABLE text OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "wx-config ${ARGN} failed")
    endif()
    separate_arguments(words UNIX_COMMAND "${text}")
    set(${out} "${words}" PARENT_SCOPE)
endfunction()

_rollcast_wx_config(wx_cxxflags --cxxflags)
_rollcast_wx_config(wx_libs --libs std,richtext,html,xml)
set(wx_includes "")
set(wx_definitions "")
set(wx_options "")
foreach(flag IN LISTS wx_cxxflags)
    if(flag MATCHES "^-I(.+)")
        list(APPEND wx_includes "${CMAKE_MATCH_1}")
    elseif(flag MATCHES "^-D(.+)")
        list(APPEND wx_definitions "${CMAKE_MATCH_1}")
    else()
        list(APPEND wx_options "${flag}")
    endif()
endforeach()
# wx-config asks for a GUI subsystem; console programs (the tests) must keep their console entry point.
list(REMOVE_ITEM wx_libs -mwindows -Wl,--subsystem,windows)
add_library(wx::wx INTERFACE IMPORTED)
set_target_properties(wx::wx PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${wx_includes}"
    INTERFACE_COMPILE_DEFINITIONS "${wx_definitions}"
    INTERFACE_COMPILE_OPTIONS "${wx_options}"
    INTERFACE_LINK_OPTIONS "${wx_options}"
    INTERFACE_LINK_LIBRARIES "${wx_libs}")

add_library(FreeImage::FreeImage STATIC IMPORTED)
set(freeimage_codecs tiff jpeg png webpmux webp openjp2 OpenEXR-3_1 IlmThread-3_1 Iex-3_1 Imath-3_1 raw z)
list(TRANSFORM freeimage_codecs PREPEND "${ROLLCAST_DEPS}/lib/lib")
list(TRANSFORM freeimage_codecs APPEND ".a")
set_target_properties(FreeImage::FreeImage PROPERTIES
    IMPORTED_LOCATION "${ROLLCAST_DEPS}/lib/libFreeImage.a"
    INTERFACE_INCLUDE_DIRECTORIES "${ROLLCAST_DEPS}/include"
    INTERFACE_LINK_LIBRARIES "${freeimage_codecs};ws2_32")

add_library(TinyXML::TinyXML STATIC IMPORTED)
set_target_properties(TinyXML::TinyXML PROPERTIES
    IMPORTED_LOCATION "${ROLLCAST_DEPS}/lib/libtinyxml.a"
    INTERFACE_INCLUDE_DIRECTORIES "${ROLLCAST_DEPS}/include"
    INTERFACE_COMPILE_DEFINITIONS TIXML_USE_STL)

add_library(Expat::Expat STATIC IMPORTED)
set_target_properties(Expat::Expat PROPERTIES
    IMPORTED_LOCATION "${ROLLCAST_DEPS}/lib/libexpat.a"
    INTERFACE_INCLUDE_DIRECTORIES "${ROLLCAST_DEPS}/include"
    INTERFACE_COMPILE_DEFINITIONS XML_STATIC)

find_package(GTest CONFIG REQUIRED)
