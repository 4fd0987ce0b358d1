# tarnic_add_test_folder(<folder> [LABELS l...] [LIBS lib...] [EXCLUDE subfolder...] [GUI])
# Builds every tests/<folder>/*.cpp into one GoogleTest program "tests_<folder>"
# (leaving out the EXCLUDE subfolders, which have programs of their own)
# and registers each test case with CTest. GUI programs get the offscreen
# Qt platform and a Qt Test function time-out.
function(tarnic_add_test_folder folder)
  cmake_parse_arguments(ARG "GUI" "" "LABELS;LIBS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp")
  foreach(excluded IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${folder}/${excluded}/")
  endforeach()
  if(NOT sources)
    return()
  endif()
  string(REPLACE "/" "_" name "tests_${folder}")
  add_executable(${name} ${sources} ${CMAKE_CURRENT_SOURCE_DIR}/support/TestMain.cpp)
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE tarnic_shading GTest::gtest GTest::gmock Qt6::Test ${ARG_LIBS})
  target_compile_definitions(${name} PRIVATE
    TARNIC_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data"
    TARNIC_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    TARNIC_BINARY_DIR="${PROJECT_BINARY_DIR}")
  set(labels unit)
  if(ARG_LABELS)
    set(labels ${ARG_LABELS})
  endif()
  set(env "QT_QPA_PLATFORM=offscreen;QTEST_FUNCTION_TIMEOUT=60000")
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS "${labels}" ENVIRONMENT "${env}" TIMEOUT 300)
endfunction()
