# Installing PDKS like any desktop program (cmake --install) and its Debian package (cpack -G DEB).
include(GNUInstallDirs)

# Only the files that use these get them, so a version change rebuilds three files, not the tree.
set_property(SOURCE src/app/main.cpp src/app/cli.cpp APPEND PROPERTY COMPILE_DEFINITIONS
             PDKS_VERSION="${PROJECT_VERSION}")
# An installed executable finds its desktop entry through this path; a build tree has none.
file(RELATIVE_PATH PDKS_DESKTOP_ENTRY_FROM_BIN "${CMAKE_INSTALL_FULL_BINDIR}"
     "${CMAKE_INSTALL_FULL_DATADIR}/applications/pdks.desktop")
set_property(SOURCE src/shell/Installation.cpp APPEND PROPERTY COMPILE_DEFINITIONS
             PDKS_DESKTOP_ENTRY_FROM_BIN="${PDKS_DESKTOP_ENTRY_FROM_BIN}")

install(TARGETS pdks pdks-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES packaging/pdks.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

string(TIMESTAMP PDKS_RELEASE_DATE "%Y-%m-%d" UTC)
configure_file(packaging/pdks.metainfo.xml ${CMAKE_BINARY_DIR}/packaging/pdks.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/pdks.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Icons: the SVG, and PNGs rendered from it for desktops that want fixed sizes.
install(FILES packaging/pdks.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
find_program(RSVG_CONVERT rsvg-convert)
if(RSVG_CONVERT)
    set(icon_files)
    foreach(size 16 22 24 32 48 64 128 256)
        set(icon ${CMAKE_BINARY_DIR}/packaging/icons/${size}x${size}/pdks.png)
        add_custom_command(OUTPUT ${icon}
                           COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging/icons/${size}x${size}
                           COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${icon} ${CMAKE_SOURCE_DIR}/packaging/pdks.svg
                           DEPENDS packaging/pdks.svg VERBATIM)
        install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
        list(APPEND icon_files ${icon})
    endforeach()
    add_custom_target(icons ALL DEPENDS ${icon_files})
else()
    message(WARNING "rsvg-convert (librsvg2-bin) not found: only the SVG icon is installed")
endif()

# Man pages from the programs' own --help texts.
set(man_pages)
foreach(page IN ITEMS "pdks-cli|Personel Devam Kontrol Sistemi, komut satırı|ON"
                      "pdks|Personel Devam Kontrol Sistemi|OFF")
    string(REPLACE "|" ";" page "${page}")
    list(GET page 0 program)
    list(GET page 1 summary)
    list(GET page 2 commands)
    set(man ${CMAKE_BINARY_DIR}/packaging/man/${program}.1.gz)
    add_custom_command(OUTPUT ${man}
                       COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${program}> -DNAME=${program}
                               -DSUMMARY=${summary} -DVERSION=${PROJECT_VERSION} -DOUTPUT=${man}
                               -DCOMMANDS=${commands} -DEXTRA=${CMAKE_SOURCE_DIR}/packaging/pdks.roff
                               -P ${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake
                       DEPENDS ${program} cmake/ManPage.cmake packaging/pdks.roff VERBATIM)
    install(FILES ${man} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    list(APPEND man_pages ${man})
endforeach()
add_custom_target(manpages ALL DEPENDS ${man_pages})

install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

if(BUILD_TESTING)
    add_test(NAME packaging_installed
             COMMAND ${CMAKE_SOURCE_DIR}/tests/packaging/installed.sh ${CMAKE_BINARY_DIR} ${PROJECT_VERSION})
    set_tests_properties(packaging_installed PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300
                                                    ENVIRONMENT "${PDKS_SANITIZER_ENV}")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pdks)
set(CPACK_PACKAGE_VENDOR "PDKS")
set(CPACK_PACKAGE_CONTACT "PDKS <pdks@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Personel devam kontrol, puantaj ve bordro programı")
set(CPACK_PACKAGE_DESCRIPTION "PDKS tek bir işyeri için personel devam kontrolü ve puantaj programıdır:
terminal dosyalarını aktarır, giriş ve çıkışları eşleştirir, günlük puantajı ve
dönem ücretlerini hesaplar, bordro ve raporları hazırlar. Veriler gömülü Firebird
veri tabanında tutulur. pdks-cli aynı işleri pencere olmadan yapar.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so invisible to shlibdeps: the embedded Firebird engine and Qt's Firebird driver.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "firebird3.0-server-core, libqt6sql6-ibase")
include(CPack)
