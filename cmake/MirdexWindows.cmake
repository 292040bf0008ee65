# The Windows build, cross-compiled with mingw-w64 (cmake/mingw-w64-x86_64.cmake): the DLLs the
# program needs beside it, and wine as the emulator that runs the tests and lists their cases.
# Sets the program's names (MIRDEX_PRODUCT_NAME, MIRDEX_VENDOR, MIRDEX_COPYRIGHT) for its version
# resource and its setup program, MIRDEX_WINDOWS_DLLS (the runtime and libjpeg, which every program
# of the build needs) for the install rules, and the emulator for every executable target made
# after it.

# Who the program is, in its version resource and its setup program: the About window's title and
# copyright notice, read from the program's strings (resources/Strings.h); program_resources_tests
# checks that the linked program's version resource says what the About window says.
file(STRINGS ${PROJECT_SOURCE_DIR}/resources/Strings.h program_strings ENCODING UTF-8
  REGEX "^inline constexpr std::string_view (ProgramTitle|CopyrightNotice) = \"[^\"]*\";$")
foreach(line IN LISTS program_strings)
  if(line MATCHES "string_view ([A-Za-z]+) = \"([^\"]*)\";")
    set(program_string_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
  endif()
endforeach()
if(NOT program_string_ProgramTitle OR NOT program_string_CopyrightNotice)
  message(FATAL_ERROR "resources/Strings.h names no ProgramTitle or CopyrightNotice on one line")
endif()
set(MIRDEX_PRODUCT_NAME "${program_string_ProgramTitle}")
set(MIRDEX_VENDOR Mirdex)
set(MIRDEX_COPYRIGHT "${program_string_CopyrightNotice}")

# The compiler's own runtime: Qt's DLLs are linked against these very files.
set(MIRDEX_WINDOWS_DLLS)
foreach(dll libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
  get_filename_component(path "${path}" REALPATH)
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not know where ${dll} is")
  endif()
  list(APPEND MIRDEX_WINDOWS_DLLS "${path}")
endforeach()

# libjpeg's DLL lies in the bin folder beside the import library's lib folder.
find_package(JPEG REQUIRED)
get_filename_component(jpeg_lib_dir "${JPEG_LIBRARY_RELEASE}" DIRECTORY)
find_file(MIRDEX_JPEG_DLL NAMES libjpeg-62.dll libjpeg-8.dll
  HINTS "${jpeg_lib_dir}/../bin" NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT MIRDEX_JPEG_DLL)
  message(FATAL_ERROR "libjpeg's DLL is not in ${jpeg_lib_dir}/../bin")
endif()
list(APPEND MIRDEX_WINDOWS_DLLS "${MIRDEX_JPEG_DLL}")

if(CMAKE_CROSSCOMPILING)
  find_program(MIRDEX_WINE64 NAMES wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
  if(NOT MIRDEX_WINE64)
    message(FATAL_ERROR "wine64 is needed to run the Windows tests (apt-get install wine64)")
  endif()
  # Windows finds DLLs on its PATH, which wine takes from WINEPATH; Qt's own folders are found
  # from where Qt6Core.dll lies.
  get_target_property(qt_core_dll Qt6::Core IMPORTED_LOCATION_RELEASE)
  get_filename_component(qt_bin_dir "${qt_core_dll}" DIRECTORY)
  set(folders "${qt_bin_dir}")
  foreach(dll IN LISTS MIRDEX_WINDOWS_DLLS)
    get_filename_component(folder "${dll}" DIRECTORY)
    list(APPEND folders "${folder}")
  endforeach()
  list(REMOVE_DUPLICATES folders)
  set(MIRDEX_WINEPATH)
  foreach(folder IN LISTS folders)
    string(REPLACE "/" "\\" folder "Z:${folder}")
    string(APPEND MIRDEX_WINEPATH "${folder};")
  endforeach()
  set(MIRDEX_WINEPREFIX "${PROJECT_BINARY_DIR}/wineprefix" CACHE PATH
    "The wine prefix the tests run in (made on first use)")
  configure_file(${PROJECT_SOURCE_DIR}/cmake/wine-run.in ${PROJECT_BINARY_DIR}/wine-run @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_BINARY_DIR}/wine-run)
  # Listing the cases when CTest starts rather than after each link: the build then needs no wine.
  set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
endif()

# Qt's Russian translation, beside the programs of the build as beside the installed one, so that
# the tests see the same «Да» and «Нет» as the user (the platform-independent .qm of the host's Qt
# of the same version).
find_file(MIRDEX_QTBASE_RU qtbase_ru.qm
  PATHS /usr/share/qt6/translations NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT MIRDEX_QTBASE_RU)
  message(FATAL_ERROR "Qt's Russian translation is missing (apt-get install qt6-translations-l10n)")
endif()
file(COPY ${MIRDEX_QTBASE_RU} DESTINATION ${PROJECT_BINARY_DIR}/translations)
