# mirdex_add_test(name [GUI] SOURCES a.cpp ... LIBS lib ... [LABELS l ...] [ENVIRONMENT K=V ...]
#                 [PROPERTIES p v ...] [LINUX_ONLY Suite.Test ...])
# One GoogleTest executable, registered with CTest test by test. GUI tests run inside a
# QApplication on Qt's offscreen platform, which their main (tests/support/QtTestMain.cpp) picks
# whatever the environment says. The tests named after LINUX_ONLY carry the label linux-only as
# well, by which the windows test preset leaves them out.
find_package(GTest REQUIRED)
include(GoogleTest)
if(MIRDEX_BUILD_GUI)
  find_package(Qt6 REQUIRED COMPONENTS Test)
endif()

function(mirdex_add_test name)
  cmake_parse_arguments(ARG "GUI" "" "SOURCES;LIBS;LABELS;ENVIRONMENT;PROPERTIES;LINUX_ONLY" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE mirdex_options ${ARG_LIBS} GTest::gtest)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(environment ${ARG_ENVIRONMENT})
  if(ARG_GUI)
    target_link_libraries(${name} PRIVATE mirdex_qt_test_main Qt6::Test)
    if(WIN32)
      # The windows load the icon from the program's own resources, which a test carries too.
      target_link_libraries(${name} PRIVATE mirdex_app_resources)
    endif()
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS "${ARG_LABELS}" ENVIRONMENT "${environment}" ${ARG_PROPERTIES})
  if(ARG_LINUX_ONLY)
    # Labelled by a script that CTest reads after the discovered tests (the discovery's own
    # PROPERTIES cannot carry a list); a name that the executable does not have stops CTest.
    list(JOIN ARG_LINUX_ONLY " " tests)
    set(script ${CMAKE_CURRENT_BINARY_DIR}/${name}_linux_only.cmake)
    file(WRITE ${script}
      "if(DEFINED ${name}_TESTS)\n"
      "  foreach(test ${tests})\n"
      "    list(FIND ${name}_TESTS \${test} at)\n"
      "    if(at EQUAL -1)\n"
      "      message(FATAL_ERROR \"${name} has no test \${test} to label linux-only\")\n"
      "    endif()\n"
      "  endforeach()\n"
      "  set_tests_properties(${tests} PROPERTIES LABELS \"${ARG_LABELS};linux-only\")\n"
      "endif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
  endif()
endfunction()
