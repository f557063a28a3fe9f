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

# delver_test_suite(<name> [DEPS <targets...>] [PROPERTIES <ctest properties...>])
# One GoogleTest binary from every .cpp in the calling folder; each test is registered with ctest.
function(delver_test_suite name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    find_package(GTest REQUIRED)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    target_compile_definitions(${name} PRIVATE
        DELVER_SOURCE_DIR="${PROJECT_SOURCE_DIR}" DELVER_BINARY_DIR="${PROJECT_BINARY_DIR}")
    delver_warnings(${name})
    include(GoogleTest)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()
