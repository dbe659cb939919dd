# Everything here comes from the packages in scripts/packages.txt.

find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc i18n)
find_package(XercesC REQUIRED)
# Xerces is linked from its static archive. Its shared library binds each of the 8,600 symbols that it calls of its
# own through the dynamic loader's search at every start, as Debian builds it; linked in, those calls are settled
# when the program is linked. Of what its shared library brings, ICU is for its transcoders; libcurl, for fetching
# remote entities, the program loads when Xerces first fetches one (see xml/tree/XercesCurl.cpp).
find_library(XercesC_ARCHIVE libxerces-c.a HINTS ${XercesC_INCLUDE_DIRS}/../lib REQUIRED)
add_library(xerces_archive STATIC IMPORTED)
set_target_properties(xerces_archive PROPERTIES IMPORTED_LOCATION "${XercesC_ARCHIVE}"
    INTERFACE_INCLUDE_DIRECTORIES "${XercesC_INCLUDE_DIRS}" INTERFACE_LINK_LIBRARIES "ICU::uc;Threads::Threads")
find_package(SQLite3 REQUIRED)
# SQLite's library is loaded when the first database opens; the program uses its header only.
add_library(sqlite_headers INTERFACE)
target_include_directories(sqlite_headers INTERFACE ${SQLite3_INCLUDE_DIRS})
find_package(OpenSSL REQUIRED)
# Boost is headers only but for Thread, whose futures the WAMP session of collaboration runs on.
find_package(Boost 1.74 REQUIRED CONFIG COMPONENTS thread)
find_package(PkgConfig REQUIRED)
pkg_check_modules(LibSecret REQUIRED IMPORTED_TARGET libsecret-1)
pkg_check_modules(Gio REQUIRED IMPORTED_TARGET gio-2.0)
# GIO's own library is loaded where it is first called; its headers, and the GLib beneath it, are used as usual.
pkg_check_modules(GObject REQUIRED IMPORTED_TARGET gobject-2.0)
add_library(gio_headers INTERFACE)
target_include_directories(gio_headers INTERFACE ${Gio_INCLUDE_DIRS})
target_link_libraries(gio_headers INTERFACE PkgConfig::GObject)
pkg_check_modules(Poppler REQUIRED IMPORTED_TARGET poppler)
# libharu ships neither a CMake package nor a pkg-config file.
find_library(HPDF_LIBRARY hpdf REQUIRED)
find_path(HPDF_INCLUDE_DIR hpdf.h REQUIRED)
add_library(Haru::hpdf UNKNOWN IMPORTED)
set_target_properties(Haru::hpdf PROPERTIES IMPORTED_LOCATION "${HPDF_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${HPDF_INCLUDE_DIR}")
# The program loads it when it first makes a PDF of pictures, and uses its header only.
add_library(haru_headers INTERFACE)
target_include_directories(haru_headers INTERFACE ${HPDF_INCLUDE_DIR})
pkg_check_modules(Hunspell REQUIRED IMPORTED_TARGET hunspell)
pkg_check_modules(MyThes REQUIRED IMPORTED_TARGET mythes)
# The table read loads espeak-ng's and libmpg123's libraries when it first needs them; their headers are used as usual.
pkg_check_modules(EspeakNG REQUIRED IMPORTED_TARGET espeak-ng)
pkg_check_modules(Mpg123 REQUIRED IMPORTED_TARGET libmpg123)
pkg_check_modules(Canberra REQUIRED IMPORTED_TARGET libcanberra)
find_package(Qt6 REQUIRED COMPONENTS Widgets PrintSupport Network WebSockets DBus Test Multimedia)

# What every folder may use. Boost and RapidJSON are headers only.
add_library(base_dependencies INTERFACE)
target_include_directories(base_dependencies INTERFACE ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(base_dependencies INTERFACE fmt::fmt Threads::Threads ${CMAKE_DL_LIBS})

# What qt/ subfolders and the window layers may use besides.
add_library(qt_dependencies INTERFACE)
target_compile_definitions(qt_dependencies INTERFACE QT_NO_KEYWORDS)
target_link_libraries(qt_dependencies INTERFACE
    base_dependencies Qt6::Widgets Qt6::PrintSupport Qt6::Network Qt6::WebSockets Qt6::DBus)
