# Helpers with which each folder declares its targets.
#
#   idlefarm_library(NAME <target> [DEPS <targets or libraries>...])
#     a static library of every .cpp in the current folder; its include root is src/
#     (or the project root for server/ and tools/), so includes read "platform/engine/…".
#   idlefarm_game_sources([DEPS ...])
#     adds every .cpp of the current folder to the `game` library (and links DEPS to it).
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

function(idlefarm_game_sources)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  target_sources(game PRIVATE ${sources})
  if(ARG_DEPS)
    target_link_libraries(game PUBLIC ${ARG_DEPS})
  endif()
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
