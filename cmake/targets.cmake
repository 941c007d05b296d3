# popolo_engine_module(NAME [DEPS targets...])
#   Static library engine_NAME from every .cpp under the calling folder.
function(popolo_engine_module name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(engine_${name} STATIC ${sources})
    target_include_directories(engine_${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(engine_${name} PUBLIC ${ARG_DEPS})
  else()
    # Header-only (or not yet written) module.
    add_library(engine_${name} INTERFACE)
    target_include_directories(engine_${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(engine_${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# popolo_test(NAME [DEPS targets...] [LABELS labels...])
#   GoogleTest executable test_NAME from every .cpp in the calling folder,
#   run from the source root so fixtures resolve as tests/... and res/...
function(popolo_test name)
  cmake_parse_arguments(ARG "" "" "DEPS;LABELS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(test_${name} ${sources})
  target_link_libraries(test_${name} PRIVATE ${ARG_DEPS} GTest::gtest_main GTest::gmock)
  target_compile_definitions(test_${name} PRIVATE POPOLO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  # Tests are named by their case (name generators), never by printed values.
  gtest_discover_tests(test_${name} NO_PRETTY_VALUES
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS "${ARG_LABELS}" TIMEOUT 120)
endfunction()

include(GoogleTest)
