# Installation and packaging on Windows: one folder holding the program, the DLLs it loads (Qt's,
# the compiler's runtime, libjpeg), Qt's windows platform and Vista style plugins and Qt's Russian
# translation, where the program looks for them; a 64-bit NSIS setup program of that folder, with a
# Start-menu entry and an uninstaller registered with the system, and a zip of the same files.
set(MIRDEX_START_MENU_NAME "Расчет логопериодической антенны")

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

# The runtime's DLLs come with their debugging sections, three quarters of their size; the packages
# carry them without, as they carry the program (CPACK_STRIP_FILES strips only what was built).
set(installed_dlls)
foreach(dll IN LISTS MIRDEX_WINDOWS_DLLS)
  get_filename_component(name "${dll}" NAME)
  list(APPEND installed_dlls "${name}")
endforeach()
install(CODE "
  foreach(dll ${installed_dlls})
    execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-debug \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${dll}\"
      COMMAND_ERROR_IS_FATAL ANY)
  endforeach()")

set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_NAME mirdex)
set(CPACK_PACKAGE_VENDOR Mirdex)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME mirdex-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "twin-boom log-periodic dipole antenna calculator")
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Mirdex)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Mirdex)
set(CPACK_STRIP_FILES ON)
# The Start-menu folder holds the one entry, the program with its own icon (its first icon group).
set(CPACK_PACKAGE_EXECUTABLES mirdex "${MIRDEX_START_MENU_NAME}")
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_PACKAGE_NAME "${MIRDEX_START_MENU_NAME}")
set(CPACK_NSIS_DISPLAY_NAME "${MIRDEX_START_MENU_NAME}")
set(CPACK_NSIS_INSTALLED_ICON_NAME mirdex.exe)
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/resources/mainicon.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/resources/mainicon.ico)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_IGNORE_LICENSE_PAGE ON)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MODIFY_PATH OFF)
# A 64-bit setup program: it writes the 64-bit registry and Program Files, and needs no 32-bit
# part of the system.
set(CPACK_NSIS_DEFINES "  Target amd64-unicode")
include(CPack)
