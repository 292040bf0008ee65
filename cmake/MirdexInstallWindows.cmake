# Installation and packaging on Windows: one folder holding the program, the DLLs it loads (Qt's,
# the compiler's runtime, libjpeg), Qt's windows platform and Vista style plugins, Qt's Russian
# translation and the NEC-2 engine nec2c.exe, where the program looks for them; a 64-bit NSIS setup
# program of that folder, with a Start-menu entry and an uninstaller registered with the system, for
# the current user or for all users, and a zip of the same files.

install(TARGETS mirdex RUNTIME DESTINATION .)
install(FILES ${MIRDEX_WINDOWS_DLLS}
  $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets>
  $<TARGET_FILE:Qt6::PrintSupport>
  DESTINATION .)
# Qt looks for plugins in their kinds' folders beside the program.
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)
install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION styles)

# Qt's own texts in Russian («Да», «Нет», «Отмена», the print dialog), found by MirdexWindows.cmake.
# The program loads it from translations/ beside itself.
install(FILES ${MIRDEX_QTBASE_RU} DESTINATION translations)
# Qt's folders are the program's own folder, not those of the machine Qt was built on (kept out of
# the build folder, where the tests find Qt's plugins from its DLLs).
file(WRITE ${PROJECT_BINARY_DIR}/deploy/qt.conf "[Paths]\nPrefix = .\n")
install(FILES ${PROJECT_BINARY_DIR}/deploy/qt.conf DESTINATION .)

# The NEC-2 engine that the simulation window starts, beside the program, where it looks for it:
# scripts/windows builds it from Debian's nec2c source with packaging/nec2c-windows.patch and
# keeps beside it its licence (Debian's statement and the text of nec2c's source) and a note of
# where its source is, which go with it.
set(MIRDEX_NEC2C_EXE "" CACHE FILEPATH "nec2c.exe built for Windows, with nec2c-COPYING.txt, \
nec2c-copyright.txt and nec2c-source.txt beside it (scripts/windows builds it)")
get_filename_component(nec2c_dir "${MIRDEX_NEC2C_EXE}" DIRECTORY)
set(nec2c_texts "${nec2c_dir}/nec2c-COPYING.txt" "${nec2c_dir}/nec2c-copyright.txt"
  "${nec2c_dir}/nec2c-source.txt")
if(NOT MIRDEX_NEC2C_EXE)
  message(FATAL_ERROR "A Windows build needs the NEC-2 engine: -DMIRDEX_NEC2C_EXE=<folder>/nec2c.exe "
    "(scripts/windows builds it and names it)")
endif()
foreach(file IN ITEMS "${MIRDEX_NEC2C_EXE}" LISTS nec2c_texts)
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "MIRDEX_NEC2C_EXE: ${file} is missing (scripts/windows builds nec2c.exe "
      "and puts its licence and the note of its source beside it)")
  endif()
endforeach()
install(PROGRAMS ${MIRDEX_NEC2C_EXE} DESTINATION .)
# In the build folder too, beside mirdex.exe, the benchmarks and the test programs (Qt's project
# setup puts every program there), which start it as the installed program starts its own.
configure_file(${MIRDEX_NEC2C_EXE} ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/nec2c.exe COPYONLY)
install(FILES ${nec2c_texts} DESTINATION .)

# The packages carry every program and DLL stripped of its symbols and debugging sections, a third
# of Qt's DLLs and half of the C++ runtime; the build folder and Qt's cache keep theirs. Then
# mirdex.exe is signed when the environment names a certificate (packaging/sign_windows.sh): after
# the stripping, which would break the signature. This runs last, on every .exe and .dll the rules
# above installed and on nothing else the folder may hold; CPack stages a folder for each of its
# two generators, so the stripping and the signing run once for the setup and once for the zip.
set(MIRDEX_SIGN_SCRIPT ${PROJECT_SOURCE_DIR}/packaging/sign_windows.sh)
install(CODE "
  foreach(installed IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
    if(installed MATCHES \"[.](exe|dll)\$\")
      execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-all \"\$ENV{DESTDIR}\${installed}\"
        COMMAND_ERROR_IS_FATAL ANY)
    endif()
  endforeach()
  execute_process(COMMAND \"${MIRDEX_SIGN_SCRIPT}\"
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/mirdex.exe\" \"${MIRDEX_PRODUCT_NAME}\" COMMAND_ERROR_IS_FATAL ANY)")

set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_NAME mirdex)
set(CPACK_PACKAGE_VENDOR ${MIRDEX_VENDOR})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME mirdex-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "twin-boom log-periodic dipole antenna calculator")
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Mirdex)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Mirdex)
# The Start-menu folder holds the one entry, the program with its own icon (its first icon group).
set(CPACK_PACKAGE_EXECUTABLES mirdex "${MIRDEX_PRODUCT_NAME}")
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_PACKAGE_NAME "${MIRDEX_PRODUCT_NAME}")
set(CPACK_NSIS_DISPLAY_NAME "${MIRDEX_PRODUCT_NAME}")
set(CPACK_NSIS_INSTALLED_ICON_NAME mirdex.exe)
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/resources/mainicon.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/resources/mainicon.ico)
set(CPACK_NSIS_IGNORE_LICENSE_PAGE ON)
# Room for the long name in the titles of the first and the last page.
set(CPACK_NSIS_WELCOME_TITLE_3LINES ON)
set(CPACK_NSIS_FINISH_TITLE_3LINES ON)
set(CPACK_NSIS_MODIFY_PATH OFF)
# A 64-bit setup program: it writes the 64-bit registry and Program Files, and needs no 32-bit
# part of the system.
set(CPACK_NSIS_DEFINES "  Target amd64-unicode")
# One LZMA stream over all files, whose dictionary spans most of them.
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma\n  SetCompressorDictSize 32")
# The setup's own template (packaging/NSIS.template.in): the install mode pages, the setup's
# version resource, the signing of the uninstaller and the setup. CPack looks for templates in
# CPACK_MODULE_PATH before its own.
set(CPACK_MODULE_PATH ${PROJECT_SOURCE_DIR}/packaging ${CMAKE_MODULE_PATH})
set(CPACK_MIRDEX_BRANDING_TEXT "${MIRDEX_PRODUCT_NAME}, вер. ${PROJECT_VERSION}")
set(CPACK_MIRDEX_SETUP_DESCRIPTION "Установка: ${MIRDEX_PRODUCT_NAME}")
set(CPACK_MIRDEX_COPYRIGHT "${MIRDEX_COPYRIGHT}")
set(CPACK_MIRDEX_VERSION_QUAD ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
set(CPACK_MIRDEX_SIGN_SCRIPT ${MIRDEX_SIGN_SCRIPT})
include(CPack)
