# Shared helpers for the subsystem targets.

function(delver_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow
                           -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
                           -Woverloaded-virtual -Wnull-dereference)
endfunction()

# delver_library(<name> [DEPS <targets...>])
# One static library per subsystem folder, from every .cpp in it (sub-folders included).
# Headers are included as "<folder>/<file>.h" from the repository root.
function(delver_library name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    delver_warnings(${name})
endfunction()

# delver_add_test_folders()
# Adds the calling folder's support/ first, then every other folder in it that has a
# CMakeLists.txt: the suites of one layer, which link what support/ builds.
function(delver_add_test_folders)
    add_subdirectory(support)
    file(GLOB folders LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
    foreach(folder IN LISTS folders)
        get_filename_component(leaf ${folder} NAME)
        if(IS_DIRECTORY ${folder} AND EXISTS ${folder}/CMakeLists.txt
           AND NOT leaf STREQUAL "support")
            add_subdirectory(${folder})
        endif()
    endforeach()
endfunction()

# The sources of a test suite: SOURCES when given (relative to the calling folder), else every .cpp
# in the calling folder and below.
macro(delver_suite_sources out)
    if(ARG_SOURCES)
        list(TRANSFORM ARG_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ OUTPUT_VARIABLE ${out})
    else()
        file(GLOB_RECURSE ${out} CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    endif()
endmacro()

# delver_test_suite(<name> [DEPS <targets...>] [SOURCES <files...>])
# One GoogleTest binary from every .cpp in the calling folder (or the SOURCES named); each test is
# registered with ctest. Test suites alone define DELVER_TESTING, which opens test-only hooks such
# as L10n::ScopedLanguage.
function(delver_test_suite name)
    cmake_parse_arguments(ARG "" "" "DEPS;SOURCES" ${ARGN})
    find_package(GTest REQUIRED)
    delver_suite_sources(sources)
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} delver_test_time GTest::gtest GTest::gmock
                          GTest::gtest_main)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    target_compile_definitions(${name} PRIVATE
        DELVER_SOURCE_DIR="${PROJECT_SOURCE_DIR}" DELVER_BINARY_DIR="${PROJECT_BINARY_DIR}"
        DELVER_TESTING)
    delver_warnings(${name})
    delver_test_pch(${name} ${ARG_DEPS})
    include(GoogleTest)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()

# delver_test_suite_fonts(<name> <suffix> <fontconfig file>)
# Runs the suite <name> of delver_test_suite once more, whole, as the ctest test <name>.<suffix>,
# with FONTCONFIG_FILE naming the file: the windows' layout suites run with the system's fonts and
# again with other fonts, so that a layout that holds for one font only fails. One test per suite,
# not one per case: a second process per case would double the suite's start-up cost.
function(delver_test_suite_fonts name suffix config)
    add_test(NAME ${name}.${suffix} COMMAND $<TARGET_FILE:${name}>)
    # A whole suite is one of the longest tests: ctest starts it early (COST), and it may take as
    # long as the socket suites, stretched like the watchdogs inside it.
    math(EXPR timeout "300 * ${DELVER_TEST_TIME_SCALE}")
    set_tests_properties(${name}.${suffix} PROPERTIES ENVIRONMENT "FONTCONFIG_FILE=${config}"
                         TIMEOUT ${timeout} LABELS fonts COST 500)
endfunction()

# delver_netns_test_suite(<name> [LAB] [MEMBERS "<member> ..."] [DEPS <targets...>]
#                         [SOURCES <files...>])
# One GoogleTest binary from every .cpp in the calling folder (or the SOURCES named), for tests that
# open UDP sockets.
# It is registered as one ctest test that runs it only inside a network namespace made for it:
# loopback only through scripts/in-netns.sh, or, with LAB, in the first member of a bridged lab
# network (scripts/netns-lab.sh run; members default to "a b peer"). Its main refuses to run in a
# namespace with any other network. Where no namespace can be made the test is skipped (exit 77),
# and fails under CI=true.
function(delver_netns_test_suite name)
    cmake_parse_arguments(ARG "LAB" "MEMBERS" "DEPS;SOURCES" ${ARGN})
    find_package(GTest REQUIRED)
    delver_suite_sources(sources)
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} delver_netns_main delver_netns_testing
                          delver_test_time GTest::gtest GTest::gmock)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    target_compile_definitions(${name} PRIVATE
        DELVER_SOURCE_DIR="${PROJECT_SOURCE_DIR}" DELVER_BINARY_DIR="${PROJECT_BINARY_DIR}"
        DELVER_TESTING)
    delver_warnings(${name})
    delver_test_pch(${name} ${ARG_DEPS})
    if(ARG_LAB)
        set(runner ${PROJECT_SOURCE_DIR}/scripts/netns-lab.sh run)
        if(ARG_MEMBERS)
            list(APPEND runner --members "${ARG_MEMBERS}")
        endif()
    else()
        set(runner ${PROJECT_SOURCE_DIR}/scripts/in-netns.sh)
    endif()
    add_test(NAME ${name} COMMAND ${runner} $<TARGET_FILE:${name}>)
    # Five minutes for the whole binary, stretched like the watchdogs inside it. A whole binary is
    # one of the longest tests, so a parallel ctest starts it first (COST).
    math(EXPR timeout "300 * ${DELVER_TEST_TIME_SCALE}")
    set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT ${timeout} LABELS netns
                         COST 1000)
endfunction()

# delver_small_disk_test_suite(<name> [DEPS <targets...>])
# One GoogleTest binary from every .cpp in the calling folder, for tests of what a full disk does.
# It is registered as one ctest test that runs it inside a mount namespace of its own with a small,
# empty tmpfs whose path is in DELVER_SMALL_DISK (scripts/with-small-disk.sh). Where no namespace
# can be made the test is skipped (exit 77), and fails under CI=true. DEPS must bring a main.
function(delver_small_disk_test_suite name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    find_package(GTest REQUIRED)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} delver_test_time GTest::gtest GTest::gmock)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    target_compile_definitions(${name} PRIVATE
        DELVER_SOURCE_DIR="${PROJECT_SOURCE_DIR}" DELVER_BINARY_DIR="${PROJECT_BINARY_DIR}"
        DELVER_TESTING)
    delver_warnings(${name})
    delver_test_pch(${name} ${ARG_DEPS})
    add_test(NAME ${name} COMMAND ${PROJECT_SOURCE_DIR}/scripts/with-small-disk.sh
             $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77 LABELS mountns)
endfunction()

# The Qt Widgets headers most of the windows' files include. Parsing them was a third to a half of
# the compile time of such a file in the sanitizer build; delver_ui and the windows' test suites
# each parse them once, into a precompiled header (delver_widgets_pch, delver_test_pch). Only Qt's
# and the standard library's headers: a file still includes what it uses.
set(DELVER_WIDGETS_PCH_HEADERS
    <QAction> <QApplication> <QColor> <QCoreApplication> <QDateTime> <QEvent> <QFont> <QFrame>
    <QHBoxLayout> <QImage> <QLabel> <QLineEdit> <QMenu> <QMessageBox> <QObject> <QPainter>
    <QPainterPath> <QPalette> <QPointer> <QPushButton> <QScrollArea> <QScrollBar> <QString>
    <QTableView> <QTimer> <QToolButton> <QUrl> <QVBoxLayout> <QWidget>
    <algorithm> <functional> <memory> <optional> <string> <string_view> <vector>)

# delver_widgets_pch(<target>)
# A target of the windows compiles its files with the Qt Widgets headers precompiled.
function(delver_widgets_pch target)
    target_precompile_headers(${target} PRIVATE ${DELVER_WIDGETS_PCH_HEADERS})
endfunction()

# delver_test_pch(<target> <deps...>)
# Parsing GoogleTest, and Asio for suites on the link or the engine, was a quarter of the compile
# time of a test file; the windows' suites also parse Qt Widgets. Every suite reuses one of three
# precompiled headers (GoogleTest alone, with Asio, or with Qt Widgets), built once: one per suite
# made the sanitizer build folder 6 GB, a third of it precompiled headers. A reused header must be
# built with the suites' own flags: hosts and suites alike take the warnings (-Wpedantic changes
# the predefined macros) and -fPIC (Qt needs it anyway); -Winvalid-pch says so should a flag ever
# make GCC refuse the shared header.
function(delver_test_pch name)
    set(kind gtest)
    foreach(dep IN LISTS ARGN)
        if(dep MATCHES "^delver_(link|engine|reader_testing)$")
            set(kind asio)
            break()
        elseif(dep MATCHES "^delver_ui(_drivers)?$")
            set(kind widgets)
        endif()
    endforeach()
    delver_test_pch_host(${kind})
    target_compile_options(${name} PRIVATE -fPIC -Winvalid-pch)
    target_precompile_headers(${name} REUSE_FROM delver_test_pch_${kind})
endfunction()

# The target that builds the precompiled header of one kind, made on first use.
function(delver_test_pch_host kind)
    set(host delver_test_pch_${kind})
    if(TARGET ${host})
        return()
    endif()
    find_package(GTest REQUIRED)
    add_library(${host} OBJECT ${PROJECT_SOURCE_DIR}/cmake/PrecompiledHeaders.cpp)
    target_link_libraries(${host} PRIVATE delver_test_time GTest::gtest GTest::gmock)
    target_include_directories(${host} PRIVATE ${PROJECT_SOURCE_DIR})
    target_compile_definitions(${host} PRIVATE DELVER_TESTING)
    target_compile_options(${host} PRIVATE -fPIC -Winvalid-pch)
    delver_warnings(${host})
    set(headers <gtest/gtest.h> <gmock/gmock.h> <optional> <string> <variant> <vector>)
    if(kind STREQUAL "asio")
        target_link_libraries(${host} PRIVATE delver_link)
        list(APPEND headers "${PROJECT_SOURCE_DIR}/link/Asio.h")
    elseif(kind STREQUAL "widgets")
        # The windows' suites: Qt's definitions and include folders as delver_ui gives them.
        target_link_libraries(${host} PRIVATE delver_ui)
        list(APPEND headers ${DELVER_WIDGETS_PCH_HEADERS})
    endif()
    target_precompile_headers(${host} PRIVATE ${headers})
endfunction()
