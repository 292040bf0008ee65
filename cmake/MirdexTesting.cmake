# mirdex_add_test(name SOURCES a.cpp ... LIBS lib ... [LABELS l ...] [ENVIRONMENT K=V ...])
# One GoogleTest executable, registered with CTest test by test.
find_package(GTest REQUIRED)
include(GoogleTest)

function(mirdex_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS;ENVIRONMENT" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE mirdex_options ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS "${ARG_LABELS}" ENVIRONMENT "${ARG_ENVIRONMENT}")
endfunction()
