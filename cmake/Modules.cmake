# Helpers with which each folder declares its targets.
#
#   idlefarm_library(NAME <target> [DEPS <targets or libraries>...])
#     a static library of every .cpp in the current folder; its include root is src/
#     (or the project root for server/ and tools/), so includes read "platform/engine/…".
#   idlefarm_game_layer([DEPS <targets or libraries>...])
#     the static library `game_<layer>` of one layer of the game (src/layers.txt names the
#     layer of the current folder): every .cpp of the folder and of its subfolders that have no
#     CMakeLists.txt of their own; it links the layer below it in src/layers.txt and DEPS.
#   idlefarm_test(NAME <target> [DEPS ...] [PROPERTIES <CTest properties>...])
#     one GoogleTest program of every .cpp in the current folder, registered with CTest; the
#     properties are set on each of its tests.

function(idlefarm_library)
  cmake_parse_arguments(ARG "" "NAME" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_library(${ARG_NAME} STATIC ${sources})
  target_include_directories(${ARG_NAME} PUBLIC "${CMAKE_SOURCE_DIR}/src" "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${ARG_NAME} PUBLIC ${ARG_DEPS})
endfunction()

# The game's layers as src/layers.txt orders them: IDLEFARM_LAYER_<folder> is the layer of a
# folder, IDLEFARM_LAYER_BELOW_<layer> the chained layer under it (none for the lowest).
function(idlefarm_read_layers)
  file(STRINGS "${CMAKE_SOURCE_DIR}/src/layers.txt" lines REGEX "^[a-z]")
  set(previous "")
  foreach(line IN LISTS lines)
    string(REGEX MATCH "^([a-z_]+)[ \t]+([^:]*)(:?)" _ "${line}")
    set(layer "${CMAKE_MATCH_1}")
    string(STRIP "${CMAKE_MATCH_2}" folders)
    separate_arguments(folders)
    foreach(folder IN LISTS folders)
      set(IDLEFARM_LAYER_${folder} "${layer}" PARENT_SCOPE)
    endforeach()
    if(NOT CMAKE_MATCH_3)
      set(IDLEFARM_LAYER_BELOW_${layer} "${previous}" PARENT_SCOPE)
      set(previous "${layer}")
    endif()
  endforeach()
endfunction()
idlefarm_read_layers()
set_property(DIRECTORY "${CMAKE_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  "${CMAKE_SOURCE_DIR}/src/layers.txt")

function(idlefarm_game_layer)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(RELATIVE_PATH folder "${CMAKE_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
  set(layer "${IDLEFARM_LAYER_${folder}}")
  if(NOT layer)
    message(FATAL_ERROR "${folder} is no layer of src/layers.txt")
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  # A subfolder with a CMakeLists.txt of its own (src/data/records) builds its own target.
  file(GLOB_RECURSE own_lists "${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt")
  foreach(list_file IN LISTS own_lists)
    get_filename_component(own_dir "${list_file}" DIRECTORY)
    list(FILTER sources EXCLUDE REGEX "^${own_dir}/")
  endforeach()
  add_library(game_${layer} STATIC ${sources})
  target_include_directories(game_${layer} PUBLIC "${CMAKE_SOURCE_DIR}/src")
  target_compile_definitions(game_${layer} PRIVATE
    IDLEFARM_SOURCE_ASSETS="${IDLEFARM_SOURCE_ASSETS}"
    IDLEFARM_SOURCE_CONFIG="${CMAKE_SOURCE_DIR}/config")
  set(below "${IDLEFARM_LAYER_BELOW_${layer}}")
  if(below)
    target_link_libraries(game_${layer} PUBLIC game_${below})
  endif()
  target_link_libraries(game_${layer} PUBLIC ${ARG_DEPS})
endfunction()

function(idlefarm_test)
  cmake_parse_arguments(ARG "" "NAME" "DEPS;PROPERTIES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_executable(${ARG_NAME} ${sources})
  target_include_directories(${ARG_NAME} PRIVATE "${CMAKE_SOURCE_DIR}/src" "${CMAKE_SOURCE_DIR}"
    "${CMAKE_SOURCE_DIR}/tests")
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${ARG_NAME} PRIVATE
    IDLEFARM_SOURCE_ASSETS="${IDLEFARM_SOURCE_ASSETS}"
    IDLEFARM_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}"
    IDLEFARM_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  include(GoogleTest)
  if(ARG_PROPERTIES)
    gtest_discover_tests(${ARG_NAME} DISCOVERY_TIMEOUT 60 PROPERTIES ${ARG_PROPERTIES})
  else()
    gtest_discover_tests(${ARG_NAME} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
