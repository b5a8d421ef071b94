# Every library comes from a Debian package that scripts/setup-deps installs.
find_package(PkgConfig REQUIRED)
find_package(OpenSSL 3 REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc i18n)
find_package(Threads REQUIRED)
pkg_check_modules(PLIST REQUIRED IMPORTED_TARGET libplist-2.0)
pkg_check_modules(PUGIXML REQUIRED IMPORTED_TARGET pugixml)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
pkg_check_modules(PANGO REQUIRED IMPORTED_TARGET pangocairo)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
# The desktop backend: the window, the web engine and sound.
pkg_check_modules(GTK REQUIRED IMPORTED_TARGET gtk+-3.0)
pkg_check_modules(WEBKIT REQUIRED IMPORTED_TARGET webkit2gtk-4.1)
pkg_check_modules(GSTREAMER REQUIRED IMPORTED_TARGET gstreamer-1.0)
# GModule's flags export every symbol of the program, for GtkBuilder's signal lookup, which
# nothing here uses. Exported, the program's own copies of inline library code stand in for
# the web engine's, and in the sanitizer build their checks then fail on the engine's objects.
foreach(target IN ITEMS PkgConfig::GTK PkgConfig::WEBKIT PkgConfig::GSTREAMER)
    get_target_property(link_options ${target} INTERFACE_LINK_OPTIONS)
    if(link_options)
        list(REMOVE_ITEM link_options "-Wl,--export-dynamic")
        set_target_properties(${target} PROPERTIES INTERFACE_LINK_OPTIONS "${link_options}")
    endif()
endforeach()
if(DIZUVODOVA_TESTS)
    find_package(GTest REQUIRED)
    include(GoogleTest)
endif()
# Debian builds cpp-httplib as a shared library; its header alone does not link.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
