# Turns folders into targets. Sources are found, never listed: adding a file edits nothing here.

# Lets a library exist before its folder has a source file.
set(EMPTY_SOURCE ${PROJECT_BINARY_DIR}/empty.cpp)
file(CONFIGURE OUTPUT ${EMPTY_SOURCE} CONTENT "")

set(STANDARD_HEADERS
    <algorithm> <array> <chrono> <cmath> <cstdint> <deque> <filesystem> <functional> <map> <memory> <mutex>
    <optional> <ranges> <set> <span> <string> <string_view> <unordered_map> <unordered_set> <variant> <vector>
    <fmt/format.h>)
set(QT_HEADERS
    <QApplication> <QBoxLayout> <QCheckBox> <QComboBox> <QDialog> <QKeyEvent> <QLabel> <QLineEdit> <QMenu>
    <QPainter> <QPointer> <QPushButton> <QTimer> <QWidget>)

# Declares a flavour of target: what it links, and the headers that are precompiled once for all of its kind.
function(penwick_flavour flavour)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LINKS;HEADERS")
    add_library(${flavour}_headers STATIC ${EMPTY_SOURCE})
    target_link_libraries(${flavour}_headers PUBLIC ${arg_LINKS})
    target_precompile_headers(${flavour}_headers PRIVATE ${arg_HEADERS})
endfunction()

function(penwick_use_flavour target flavour)
    target_link_libraries(${target} PUBLIC ${flavour}_headers)
    target_precompile_headers(${target} REUSE_FROM ${flavour}_headers)
endfunction()

# A module/ subfolder holds a module's sources, which its folder's libraries leave out.
set(MODULE_SOURCES "(^|/)module/")

# The sources below a folder, less those whose path within it matches the pattern that may follow.
function(penwick_sources result folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/${folder} ${folder}/*.cpp)
    if(ARGN)
        list(FILTER sources EXCLUDE REGEX "${ARGN}")
    endif()
    list(TRANSFORM sources PREPEND ${folder}/)
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

function(penwick_library name flavour sources)
    if(NOT sources)
        set(sources ${EMPTY_SOURCE})
    endif()
    add_library(${name} STATIC ${sources})
    penwick_use_flavour(${name} ${flavour})
endfunction()

# A folder free of Qt: the library FOLDER, and FOLDER_qt from its qt/ subfolder.
# USES names the folders that it stands on, LINKS the outside libraries that its own sources call.
function(penwick_folder folder)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "USES;LINKS")
    penwick_sources(sources ${folder} "^qt/|${MODULE_SOURCES}")
    penwick_library(${folder} plain "${sources}")
    target_link_libraries(${folder} PUBLIC ${arg_USES} PRIVATE ${arg_LINKS})

    penwick_sources(sources ${folder}/qt "${MODULE_SOURCES}")
    penwick_library(${folder}_qt qt "${sources}")
    list(TRANSFORM arg_USES APPEND _qt OUTPUT_VARIABLE qt_uses)
    target_link_libraries(${folder}_qt PUBLIC ${folder} ${qt_uses} PRIVATE ${arg_LINKS})

    set_target_properties(${folder} PROPERTIES PENWICK_USES "${arg_USES}")
    set_property(GLOBAL APPEND PROPERTY PENWICK_FOLDERS ${folder})
endfunction()

# A folder of windows, in which Qt may appear anywhere. FOLDER_qt is another name for its one library.
function(penwick_window_folder folder)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "USES")
    penwick_sources(sources ${folder} "^main\\.cpp$|${MODULE_SOURCES}")
    penwick_library(${folder} qt "${sources}")
    add_library(${folder}_qt ALIAS ${folder})
    list(TRANSFORM arg_USES APPEND _qt OUTPUT_VARIABLE qt_uses)
    target_link_libraries(${folder} PUBLIC ${qt_uses})

    set_target_properties(${folder} PROPERTIES PENWICK_USES "${arg_USES}" PENWICK_WINDOWS TRUE)
    set_property(GLOBAL APPEND PROPERTY PENWICK_FOLDERS ${folder})
endfunction()

penwick_flavour(plain LINKS base_dependencies HEADERS ${STANDARD_HEADERS})
penwick_flavour(qt LINKS qt_dependencies HEADERS ${STANDARD_HEADERS} ${QT_HEADERS})

# A module: the sources of the DIRECTORY (a module/ folder under src/), as a library that the programs load at its
# first use from lib/penwick beside their bin folder, so that what it LINKS is loaded only by the work that needs it.
# It sees only the headers of src/ and the standard library: nothing of the program's own libraries is linked into
# it. The library of the folder FOR, which loads it, depends on it, so that every program that may load it has it.
function(penwick_module name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "DIRECTORY;FOR" "LINKS")
    penwick_sources(sources ${arg_DIRECTORY})
    add_library(${name} MODULE ${sources})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PRIVATE ${arg_LINKS})
    set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib/penwick
        CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    add_dependencies(${arg_FOR} ${name})
    install(TARGETS ${name} LIBRARY DESTINATION lib/penwick)
endfunction()
